# Tests of the drawing half of the platform layer.
pkg_check_modules(PUZZLE_GFX_TEST_PNG REQUIRED IMPORTED_TARGET libpng)
puzzle_add_gtest(platform_gfx_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/gfx/SurfaceTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/gfx/RasterOpsTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/gfx/AreaStretchTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/gfx/DibAndBmpTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/gfx/TextTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/gfx/PngWriterTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/gfx/PixelKernelsTest.cpp
    LIBS puzzle_platform_gfx PkgConfig::PUZZLE_GFX_TEST_PNG)
# The pixel loops are tested through their internal header as well.
target_include_directories(platform_gfx_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/src/gfx)
