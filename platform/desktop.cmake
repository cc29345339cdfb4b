# Desktop services on GTK3: dialog pages, message boxes on X, file and
# folder choosers, shell services, special folders, desktop entries and the
# registry file. No SDL here: setup and uninstall link this part alone.
pkg_check_modules(PUZZLE_GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
file(GLOB puzzle_desktop_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/src/desktop/*.cpp)
target_sources(puzzle_platform_desktop PRIVATE ${puzzle_desktop_sources})
# PRIVATE: GTK's headers stay inside the platform layer.
target_link_libraries(puzzle_platform_desktop PRIVATE PkgConfig::PUZZLE_GTK)
# GTK's own handler of a broken X connection must not replace the window
# system's: the desktop part puts that one back (Xlib).
find_package(X11 REQUIRED)
target_link_libraries(puzzle_platform_desktop PRIVATE X11::X11)
