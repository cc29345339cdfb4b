#pragma once
// The picture files the display loads, made small and recognisable for the
// display tests: every tileset cell a solid colour of its own, fonts whose
// glyph widths are known.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The colour of tileset cell (kind, frame).
inline std::uint32_t TileColour(int kind, int frame) {
    return (std::uint32_t(10 + frame * 7) << 16) | (std::uint32_t(20 + kind * 25) << 8) | 200u;
}

// Width of glyph i in the test fonts: 2 to 5 pixels.
inline int TestGlyphWidth(int i) {
    return 2 + i % 4;
}

// Writes an RGB PNG of XRGB pixels, rows packed.
bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint32_t>& pixels);
// A 24-bit BMP of one colour.
bool WriteSolidBmp(const std::string& path, int width, int height, std::uint32_t colour);
// A font image of `glyphs` glyphs, `height` pixels high including the
// marker row; glyph i is drawn in colour (i + 1, 100, 200).
bool WriteTestFont(const std::string& path, int glyphs, int height);
// A 1488 x 384 tileset with TileColour cells.
bool WriteTestTileset(const std::string& path);
// Every file InitDisplay reads, in the working folder: "init.png",
// "fruits1.tls", "mainfrm.png" (width x height, a left-to-right ramp),
// the three fonts, "debris.png" (debrisWidth x debrisHeight), "loading.png".
bool WriteGameImages(int frameWidth = 64, int frameHeight = 48, int debrisWidth = 512,
                     int debrisHeight = 112);

} // namespace testsupport
