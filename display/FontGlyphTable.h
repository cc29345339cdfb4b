#pragma once
// Where each glyph of a bitmap font sits in its image, and which glyph a
// byte of text is drawn with.
//
// A font image of width W and height H holds its glyphs side by side in
// rows 0 to H - 2; row H - 1 is a marker row in which each run of non-black
// pixels lies under one glyph, left to right.
#include <array>
#include <cstdint>
#include <functional>

namespace display {

struct GlyphRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct FontGlyphTable {
    static constexpr int kMaxGlyphs = 256;
    std::array<GlyphRect, kMaxGlyphs> glyphs{};
    std::int32_t count = 0;
};

// The tables of the three fonts, measured by the display at start-up and
// again by every asset rebuild.
extern FontGlyphTable smallFontGlyphs;
extern FontGlyphTable mediumFontGlyphs;
extern FontGlyphTable largeFontGlyphs;

// What a byte of text becomes.
inline constexpr int kGlyphEndOfText = -1; // line feed: the text ends
inline constexpr int kGlyphIcon = -2;      // 0xC8 to 0xFF: no glyph, advance by iconWidth
int GlyphIndexForByte(unsigned char byte);
// True for the bytes the fonts draw as themselves: digits, letters, the
// space and the punctuation marks of the font. Everything else would show
// as "?" or as an icon.
bool FontDrawsCharacter(unsigned char byte);

// Fills the table from a marker row: lit(c) tells whether column c of the
// bottom row is not black. Every glyph gets y 0 and height H - 1; glyphs
// after the 256th are ignored.
void MeasureMarkerRow(FontGlyphTable& table, int width, int height,
                      const std::function<bool(int)>& lit);

} // namespace display
