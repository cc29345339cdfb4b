# Tests of the files part of the platform layer (POSIX and the standard
# library only).
puzzle_add_gtest(platform_files_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/files/FoldersTest.cpp
    LIBS puzzle_platform_files)
