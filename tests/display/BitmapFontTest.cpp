/*
 * Tests how bitmap fonts are measured and drawn. MeasureFont reads glyph boxes from the marker row
 * at the bottom of a font picture, and DrawFontText maps text bytes to glyphs in one of the
 * display's font surfaces, draws them on the back buffer and returns the advance. Each test starts
 * from an initialised display with a cleared back buffer. Drawn glyphs are read back from a single
 * row through the test font's colour coding, and expected advances are summed from TestGlyphWidth,
 * so every check rests on the same font the support code writes.
 */
#include "display/BitmapFont.h"
#include "display/Blit.h"
#include "tests/display/DisplayFixture.h"

#include "assets/SurfaceLoading.h"

#include <cstring>

namespace {

using testsupport::PixelOf;
using testsupport::TestGlyphWidth;

class BitmapFontTest : public testsupport::DisplayFixture {
protected:
    // Init must succeed before any test because every draw goes to theDisplay->back; Clear then
    // removes whatever start-up left there, which GlyphsAlongRow would otherwise read as glyphs.
    void SetUp() override {
        DisplayFixture::SetUp();
        ASSERT_EQ(Init(), platform::kOk);
        Clear();
    }
    void Clear() { display::ClearSurface(display::theDisplay->back.get()); }
    // Which glyphs were drawn where: the red byte of the test font's colour
    // is the glyph index + 1.
    std::vector<int> GlyphsAlongRow(int y) {
        std::vector<int> glyphs;
        int last = 0;
        for (int x = 0; x < kWidth; ++x) {
            // Shifting by 16 keeps the bits above green, which hold the red byte of a 0xRRGGBB
            // pixel, so 0 means no glyph and n means glyph n - 1.
            const int g = static_cast<int>(PixelOf(*display::theDisplay->back, x, y) >> 16);
            // A glyph is counted where the value changes, so a row 0, 29, 29, 0, 39 gives {28,
            // 38}; two copies of one glyph side by side with no gap would count once.
            if (g != 0 && g != last) {
                glyphs.push_back(g - 1);
            }
            last = g;
        }
        return glyphs;
    }
    int Width(std::initializer_list<int> glyphs) {
        int sum = 0;
        for (int g : glyphs) {
            sum += TestGlyphWidth(g);
        }
        return sum;
    }
};

TEST_F(BitmapFontTest, MarkerRowOfAFontFileGivesTheGlyphs) {
    // 20 x 9: runs of 3 lit, 2 black, 4 lit, 1 black, 10 lit.
    std::vector<std::uint32_t> pixels(20 * 9, 0x202020);
    // The marker row is the picture's last row (y = 8): lit runs start at x = 0, 5 and 10 with
    // widths 3, 4 and 10, and the glyph height is 9 - 1 = 8 because the marker row is not part of
    // a glyph.
    const bool lit[20] = {1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int x = 0; x < 20; ++x) {
        pixels[8 * 20 + x] = lit[x] ? 0x010000 : 0;
    }
    ASSERT_TRUE(testsupport::WriteRgbPng("tiny.fnt", 20, 9, pixels));
    int w = 0;
    int h = 0;
    auto font =
        assets::LoadPngSurface(*display::theDisplay->ddraw, nullptr, "tiny.fnt", w, h, nullptr);
    ASSERT_TRUE(font);
    display::FontGlyphTable table;
    EXPECT_TRUE(display::MeasureFont(table, font.get(), w, h));
    ASSERT_EQ(table.count, 3);
    EXPECT_EQ(table.glyphs[1].x, 5);
    EXPECT_EQ(table.glyphs[1].width, 4);
    EXPECT_EQ(table.glyphs[2].x, 10);
    EXPECT_EQ(table.glyphs[2].width, 10);
    EXPECT_EQ(table.glyphs[2].height, 8);
    EXPECT_EQ(display::TextHeight(table, "anything"), 8);

    // A null font still counts as measured, but with no glyphs, so TextHeight falls to 0.
    display::FontGlyphTable none;
    EXPECT_TRUE(display::MeasureFont(none, nullptr, 20, 9));
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(display::TextHeight(none, "x"), 0);
}

TEST_F(BitmapFontTest, TextMapsToGlyphsAndMeasuresAsItDraws) {
    platform::Surface* back = display::theDisplay->back.get();
    // "Score": glyphs 28, 38, 50, 53, 40.
    const int score = Width({28, 38, 50, 53, 40});
    // The trailing true only measures: the returned width is the same as when drawing, but row 3
    // stays empty.
    EXPECT_EQ(display::DrawFontText(back, display::smallFontGlyphs, "Score", 0, 0,
                                    display::kSmallFont, true),
              score);
    EXPECT_TRUE(GlyphsAlongRow(3).empty());
    EXPECT_EQ(
        display::DrawFontText(back, display::smallFontGlyphs, "Score", 0, 0, display::kSmallFont),
        score);
    EXPECT_EQ(GlyphsAlongRow(3), (std::vector<int>{28, 38, 50, 53, 40}));

    // An unknown byte is drawn as "?".
    Clear();
    // 'A' is glyph 10, and '#' is not in the font, so it is drawn as glyph 66, the "?" glyph.
    display::DrawFontText(back, display::smallFontGlyphs, "A#", 0, 0, display::kSmallFont);
    EXPECT_EQ(GlyphsAlongRow(3), (std::vector<int>{10, 66}));

    // A line feed ends the text.
    Clear();
    EXPECT_EQ(
        display::DrawFontText(back, display::smallFontGlyphs, "12\n34", 0, 0, display::kSmallFont),
        Width({1, 2}));
    EXPECT_EQ(GlyphsAlongRow(3), (std::vector<int>{1, 2}));

    // Icon bytes draw nothing and advance by iconWidth.
    game::iconWidth = 40;
    // The literal is split so that "\xC8" is not read together with the following "1" as one
    // longer hex escape; the advance is the icon's 40 plus two '1' glyphs.
    EXPECT_EQ(display::DrawFontText(back, display::smallFontGlyphs,
                                    "1\xC8"
                                    "1",
                                    0, 0, display::kSmallFont, true),
              40 + 2 * Width({1}));

    // Negative positions draw and measure nothing; unknown images draw nothing.
    Clear();
    EXPECT_EQ(
        display::DrawFontText(back, display::smallFontGlyphs, "Score", -1, 0, display::kSmallFont),
        0);
    // Image id 3 names no font surface: the text is still measured, giving the full width, but
    // nothing reaches the back buffer.
    EXPECT_EQ(display::DrawFontText(back, display::smallFontGlyphs, "Score", 0, 0, 3), score);
    EXPECT_TRUE(GlyphsAlongRow(3).empty());
}

TEST_F(BitmapFontTest, FirstCharacterMarkAndPinnedGlyph) {
    platform::Surface* back = display::theDisplay->back.get();
    // The text is a writable array because DrawFontText rewrites its first byte: a leading space
    // becomes 1, or 2 in the highlighted call below.
    char text[] = " Easy";
    display::DrawFontText(back, display::mediumFontGlyphs, text, 0, 0, true, false, 0, 0,
                          display::kMediumFont);
    EXPECT_EQ(text[0], 1);
    EXPECT_EQ(GlyphsAlongRow(5), (std::vector<int>{76, 14, 36, 54, 60}));

    char highlighted[] = " Easy";
    Clear();
    display::DrawFontText(back, display::mediumFontGlyphs, highlighted, 0, 0, true, true, 1, 0,
                          display::kMediumFont);
    EXPECT_EQ(highlighted[0], 2);

    // Byte 3 with a right edge sits at x - height + rightEdge - 5.
    char pinned[] = "\x03";
    Clear();
    const int advance = display::DrawFontText(back, display::mediumFontGlyphs, pinned, 10, 20,
                                              false, false, 0, 100, display::kMediumFont);
    EXPECT_EQ(advance, TestGlyphWidth(78));
    // With the medium glyph height of 12, right edge 100 and x = 10, the glyph's left edge is 10 -
    // 12 + 100 - 5 = 93; the red byte there is 79, meaning glyph 78, and the pixel just left of it
    // is black.
    const int left = 10 - 12 + 100 - 5;
    EXPECT_EQ(PixelOf(*back, left, 20) >> 16, 79u);
    EXPECT_EQ(PixelOf(*back, left - 1, 20), 0u);
}

TEST_F(BitmapFontTest, AFontWithFewGlyphsDrawsNothingForTheMissingOnes) {
    ASSERT_TRUE(testsupport::WriteTestFont("short.fnt", 3, 9));
    int w = 0;
    int h = 0;
    auto font =
        assets::LoadPngSurface(*display::theDisplay->ddraw, nullptr, "short.fnt", w, h, nullptr);
    display::FontGlyphTable table;
    display::MeasureFont(table, font.get(), w, h);
    ASSERT_EQ(table.count, 3);
    // The three-glyph font goes into the large-font slot so that kLargeFont draws from it; 'Z' and
    // 'z' map past glyph 2 and draw nothing, and only '0' (glyph 0) adds to the advance.
    display::theDisplay->largeFont = std::move(font);
    EXPECT_EQ(display::DrawFontText(display::theDisplay->back.get(), table, "Zz0", 0, 0,
                                    display::kLargeFont),
              TestGlyphWidth(0));
    EXPECT_EQ(GlyphsAlongRow(3), (std::vector<int>{0}));
}

} // namespace
