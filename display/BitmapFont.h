#pragma once
// Text drawn glyph by glyph from the three bitmap font images.
#include "display/FontGlyphTable.h"
#include "platform/Surface.h"

#include <string_view>

namespace display {

// Font images, as passed to DrawFontText.
inline constexpr int kSmallFont = 0;
inline constexpr int kMediumFont = 1;
inline constexpr int kLargeFont = 2;

// Fills the table from the marker row of the font surface (an image of
// width x height). Always true; with no surface the table keeps no glyphs.
bool MeasureFont(FontGlyphTable& table, platform::Surface* font, int width, int height);

// Draws the text at (x, y) from the font image `image` with `table`, black
// keyed out, and answers its advance in pixels. A line feed ends the text.
// markFirst overwrites the first byte of the caller's text with the mark
// glyph (byte 2 when highlight is set, else byte 1). measureOnly: draw
// nothing, answer the same advance. rightEdge >= 1 pins byte 3 near that
// edge. Negative x or y draw nothing and answer 0.
int DrawFontText(platform::Surface* destination, const FontGlyphTable& table, char* text, int x,
                 int y, bool markFirst, bool highlight, int measureOnly, int rightEdge, int image);

// The common case: no mark, no pinned glyph.
int DrawFontText(platform::Surface* destination, const FontGlyphTable& table, std::string_view text,
                 int x, int y, int image, bool measureOnly = false);

// The height of glyph 0 (every glyph of a font has it), or 0 for an empty
// table. The text is not looked at.
int TextHeight(const FontGlyphTable& table, const char* text);

} // namespace display
