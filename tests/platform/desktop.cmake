# Tests of the desktop part of the platform layer (GTK, no SDL).
puzzle_add_gtest(platform_desktop_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/desktop/FileChooserTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/desktop/GtkTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/desktop/ShellOpenTest.cpp
    LIBS puzzle_platform_desktop)
