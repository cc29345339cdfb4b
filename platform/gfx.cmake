# Drawing half of the platform layer: surfaces, device contexts, bitmaps,
# BMP files, fonts and text, the PNG writer and the frame-sink hand-off.
pkg_check_modules(PUZZLE_GFX_DEPS REQUIRED IMPORTED_TARGET fontconfig freetype2 libpng)
file(GLOB puzzle_gfx_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/src/gfx/*.cpp)
target_sources(puzzle_platform_gfx PRIVATE ${puzzle_gfx_sources})
target_link_libraries(puzzle_platform_gfx PRIVATE PkgConfig::PUZZLE_GFX_DEPS)
