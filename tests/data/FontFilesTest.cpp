#include "GameFiles.h"

#include <gtest/gtest.h>

using gamefiles::GameDir;
using gamefiles::Image;
using gamefiles::ReadPng;

namespace {

struct GlyphRun {
    int x, width;
};

// The glyph runs of the marker row, as the game's font reader finds them.
std::vector<GlyphRun> MarkerRuns(const Image& img) {
    std::vector<GlyphRun> runs;
    int run = 0;
    const int y = img.height - 1;
    for (int x = 0; x < img.width; ++x) {
        if (!img.IsBlack(x, y)) {
            ++run;
        } else if (run > 0) {
            runs.push_back({x - run, run});
            run = 0;
        }
    }
    if (run > 0) {
        runs.push_back({img.width - run, run});
    }
    return runs;
}

struct Ink {
    int pixels = 0;
    long red = 0, blue = 0;
};

Ink InkIn(const Image& img, int x0, int width) {
    Ink ink;
    for (int y = 0; y + 1 < img.height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            if (!img.IsBlack(x, y)) {
                ++ink.pixels;
                ink.red += img.At(x, y)[0];
                ink.blue += img.At(x, y)[2];
            }
        }
    }
    return ink;
}

constexpr int GlyphCount = 83;
constexpr int SpaceGlyph = 79, MarkGlyph = 76, MarkLitGlyph = 77;

struct FontCase {
    const char* file;
    int minHeight, maxHeight;
};
const FontCase Fonts[] = {{"small.fnt", 16, 22}, {"medium.fnt", 26, 34}, {"large.fnt", 38, 50}};

} // namespace

TEST(FontFiles, MarkerRowSplitsEveryGlyph) {
    for (const FontCase& font : Fonts) {
        auto img = ReadPng(GameDir() / font.file);
        ASSERT_TRUE(img) << font.file;
        EXPECT_GE(img->height, font.minHeight) << font.file;
        EXPECT_LE(img->height, font.maxHeight) << font.file;
        const std::vector<GlyphRun> runs = MarkerRuns(*img);
        ASSERT_EQ(runs.size(), std::size_t(GlyphCount)) << font.file;

        // Nothing is drawn outside the glyph runs (it would never be shown, and
        // means a glyph was cut).
        int covered = 0;
        for (const GlyphRun& r : runs) {
            covered += InkIn(*img, r.x, r.width).pixels;
        }
        EXPECT_EQ(covered, InkIn(*img, 0, img->width).pixels) << font.file;

        for (int g = 0; g < GlyphCount; ++g) {
            const Ink ink = InkIn(*img, runs[g].x, runs[g].width);
            if (g == SpaceGlyph) {
                EXPECT_EQ(ink.pixels, 0) << font.file << ": the space shows ink";
            } else {
                EXPECT_GT(ink.pixels, 4) << font.file << ": glyph " << g << " is empty";
            }
        }
        // The highlighted mark must look different from the plain one.
        const GlyphRun plain = runs[MarkGlyph], lit = runs[MarkLitGlyph];
        bool differs = plain.width != lit.width;
        for (int y = 0; !differs && y + 1 < img->height; ++y) {
            for (int x = 0; !differs && x < plain.width; ++x) {
                const std::uint8_t* a = img->At(plain.x + x, y);
                const std::uint8_t* b = img->At(lit.x + x, y);
                differs = a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
            }
        }
        EXPECT_TRUE(differs) << font.file;
    }
}

TEST(FontFiles, ScoreFontIsWarm) {
    auto img = ReadPng(GameDir() / "medium.fnt");
    ASSERT_TRUE(img);
    const Ink ink = InkIn(*img, 0, img->width);
    ASSERT_GT(ink.pixels, 0);
    EXPECT_GT(ink.red, ink.blue * 3 / 2);
}
