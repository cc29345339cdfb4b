# Window and message tests run under SDL's dummy video driver.
puzzle_add_gtest(platform_system_test
    SOURCES
        system/ClockTest.cpp
        system/CursorFileTest.cpp
        system/InputScriptTest.cpp
        system/MessageBoxTest.cpp
        system/MessageQueueTest.cpp
        system/WindowTest.cpp
    LIBS puzzle_platform)


# The smoke test starts a real X server of its own (Xvfb) and clicks with
# xdotool; it skips only where Xvfb is not installed.
puzzle_add_gtest(platform_system_xvfb_test
    SOURCES system/XvfbSmokeTest.cpp
    LIBS puzzle_platform)
