# Frame-sized blit costs of the drawing half of the platform layer.
puzzle_add_bench(platform_gfx_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/gfx/BlitBench.cpp
    LIBS puzzle_platform)
