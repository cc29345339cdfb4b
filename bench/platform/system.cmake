# What showing a frame costs the render thread and the window thread.
puzzle_add_bench(platform_system_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/system/FrameShowBench.cpp
    LIBS puzzle_platform)
