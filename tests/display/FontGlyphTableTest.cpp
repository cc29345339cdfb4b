/*
 * Tests how a font's glyph rectangles are measured from a marker row and how text bytes map to
 * glyph indices. Marker builds a row of alternating lit and black runs, and Measure hands it to
 * MeasureMarkerRow as a per-column lit test. The cases cover ordinary runs, rows with no runs or
 * too many, a one-pixel-high image, and the byte table.
 */
#include "display/FontGlyphTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a marker row from alternating lit and black run lengths.
std::vector<bool> Marker(std::initializer_list<int> runs) {
    std::vector<bool> row;
    // Runs start lit: {3, 2, 4, 1, 10} gives 3 lit, 2 black, 4 lit, 1 black and 10 lit columns, 20
    // in all.
    bool lit = true;
    for (int run : runs) {
        row.insert(row.end(), run, lit);
        lit = !lit;
    }
    return row;
}

void Measure(display::FontGlyphTable& table, const std::vector<bool>& row, int height) {
    // The lambda turns the vector<bool> element proxy into a plain bool.
    MeasureMarkerRow(table, static_cast<int>(row.size()), height,
                     [&row](int c) { return static_cast<bool>(row[c]); });
}

TEST(FontGlyphTable, MarkerRunsBecomeGlyphRectangles) {
    display::FontGlyphTable table;
    // Lit runs start at x 0, 5 and 10, and each glyph is one pixel shorter than the 9-pixel image.
    Measure(table, Marker({3, 2, 4, 1, 10}), 9); // 20 x 9 image
    ASSERT_EQ(table.count, 3);
    const display::GlyphRect expected[] = {{0, 0, 3, 8}, {5, 0, 4, 8}, {10, 0, 10, 8}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.glyphs[i].x, expected[i].x) << i;
        EXPECT_EQ(table.glyphs[i].y, expected[i].y) << i;
        EXPECT_EQ(table.glyphs[i].width, expected[i].width) << i;
        EXPECT_EQ(table.glyphs[i].height, expected[i].height) << i;
    }
    // Glyphs without a run have width 0 but the font's height.
    EXPECT_EQ(table.glyphs[3].width, 0);
    EXPECT_EQ(table.glyphs[3].height, 8);
}

TEST(FontGlyphTable, RowsWithoutRunsOrWithTooManyStayInBounds) {
    display::FontGlyphTable table;
    Measure(table, std::vector<bool>(50, false), 5);
    EXPECT_EQ(table.count, 0);
    // With no runs, slots up to the last still get the height 5 - 1 = 4.
    EXPECT_EQ(table.glyphs[255].height, 4);

    // 300 one-pixel glyphs: the 256 first are kept.
    std::vector<bool> many;
    for (int i = 0; i < 300; ++i) {
        many.push_back(true);
        many.push_back(false);
    }
    // 300 pairs make 600 columns and 599 remain, so glyph i sits at x = 2i and glyph 255 at 510.
    many.pop_back(); // the last run ends at the image edge
    Measure(table, many, 3);
    EXPECT_EQ(table.count, 256);
    EXPECT_EQ(table.glyphs[255].x, 510);

    // A one-pixel-high image has an empty glyph row.
    Measure(table, {true, true}, 1);
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(table.glyphs[0].height, 0);
}

TEST(FontGlyphTable, BytesMapToGlyphs) {
    struct Case {
        unsigned char byte;
        int glyph;
    };
    // Bytes outside the table fall back to glyph 66, the same one '?' maps to.
    const Case cases[] = {
        {'0', 0},
        {'9', 9},
        {'A', 10},
        {'Z', 35},
        {'a', 36},
        {'z', 61},
        {'/', 62},
        {':', 63},
        {'_', 64},
        {'!', 65},
        {'?', 66},
        {'.', 67},
        {'(', 68},
        {')', 69},
        {'*', 70},
        {',', 71},
        {';', 72},
        {'=', 73},
        {'-', 74},
        {'+', 75},
        {1, 76},
        {2, 77},
        {3, 78},
        {' ', 79},
        {5, 80},
        {6, 81},
        {4, 82},
        {'#', 66},
        {0, 66},
        {0xC7, 66},
        {'\t', 66},
        {0xC8, display::kGlyphIcon},
        {0xFF, display::kGlyphIcon},
        {'\n', display::kGlyphEndOfText},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(display::GlyphIndexForByte(c.byte), c.glyph) << int(c.byte);
    }
}

} // namespace
