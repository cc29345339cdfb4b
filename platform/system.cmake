# Window and messages, timers, input, cursor files, message boxes, clock,
# showing frames and the input script; on SDL2.
if(NOT TARGET PkgConfig::SDL2)
    pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
endif()
target_sources(puzzle_platform_window PRIVATE
    src/system/Accelerators.cpp
    src/system/Clipboard.cpp
    src/system/Clock.cpp
    src/system/Cursor.cpp
    src/system/CursorFile.cpp
    src/system/DisplayLoss.cpp
    src/system/EventPump.cpp
    src/system/FrameShow.cpp
    src/system/InputScript.cpp
    src/system/KeyTable.cpp
    src/system/MessageBox.cpp
    src/system/MessageQueue.cpp
    src/system/NativeWindow.cpp
    src/system/ThreadName.cpp
    src/system/Window.cpp)
# PRIVATE: the rest of the game never sees SDL.
target_link_libraries(puzzle_platform_window PRIVATE PkgConfig::SDL2)
# The X connection's loss is caught through Xlib (SDL opens it).
find_package(X11 REQUIRED)
target_link_libraries(puzzle_platform_window PRIVATE X11::X11)
