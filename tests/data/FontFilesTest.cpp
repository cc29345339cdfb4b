#include "GameFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

constexpr int kGlyphCount = 83;
constexpr int kSpaceGlyph = 79, kMarkGlyph = 76, kMarkLitGlyph = 77;

struct FontCase {
    const char* file;
    int minHeight, maxHeight;
};
const FontCase kFonts[] = {{"small.fnt", 16, 22}, {"medium.fnt", 22, 34}, {"large.fnt", 38, 50}};

// A font as the game reads it: the image and its glyph runs.
struct Font {
    Image img;
    std::vector<GlyphRun> runs;

    explicit Font(const char* file)
        : img(ReadPng(GameDir() / file).value_or(Image{})), runs(MarkerRuns(img)) {}

    static int Glyph(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'A' && c <= 'Z') {
            return 10 + c - 'A';
        }
        if (c >= 'a' && c <= 'z') {
            return 36 + c - 'a';
        }
        if (c == ' ') {
            return kSpaceGlyph;
        }
        return 63; // ":"
    }
    int Width(const std::string& text) const {
        int w = 0;
        for (char c : text) {
            w += runs.at(Glyph(c)).width;
        }
        return w;
    }
    int GlyphHeight() const { return img.height - 1; }
    // A pixel of a glyph's fill (not its dark outline).
    bool Lit(int x, int y) const {
        const std::uint8_t* p = img.At(x, y);
        return p[0] + p[1] + p[2] > 3 * 110;
    }
    // Rows of the glyph that hold fill, top to bottom.
    std::vector<bool> LitRows(char c) const {
        const GlyphRun r = runs.at(Glyph(c));
        std::vector<bool> rows(GlyphHeight());
        for (int y = 0; y < GlyphHeight(); ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                rows[y] = rows[y] || Lit(x, y);
            }
        }
        return rows;
    }
    // First and last row of fill over all digits.
    std::pair<int, int> DigitInk() const {
        int top = GlyphHeight(), bottom = -1;
        for (char c = '0'; c <= '9'; ++c) {
            const std::vector<bool> rows = LitRows(c);
            for (int y = 0; y < GlyphHeight(); ++y) {
                if (rows[y]) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return {top, bottom};
    }
};

} // namespace

TEST(FontFiles, MarkerRowSplitsEveryGlyph) {
    for (const FontCase& font : kFonts) {
        auto img = ReadPng(GameDir() / font.file);
        ASSERT_TRUE(img) << font.file;
        EXPECT_GE(img->height, font.minHeight) << font.file;
        EXPECT_LE(img->height, font.maxHeight) << font.file;
        const std::vector<GlyphRun> runs = MarkerRuns(*img);
        ASSERT_EQ(runs.size(), std::size_t(kGlyphCount)) << font.file;

        // Nothing is drawn outside the glyph runs (it would never be shown, and
        // means a glyph was cut).
        int covered = 0;
        for (const GlyphRun& r : runs) {
            covered += InkIn(*img, r.x, r.width).pixels;
        }
        EXPECT_EQ(covered, InkIn(*img, 0, img->width).pixels) << font.file;

        for (int g = 0; g < kGlyphCount; ++g) {
            const Ink ink = InkIn(*img, runs[g].x, runs[g].width);
            if (g == kSpaceGlyph) {
                EXPECT_EQ(ink.pixels, 0) << font.file << ": the space shows ink";
            } else {
                EXPECT_GT(ink.pixels, 4) << font.file << ": glyph " << g << " is empty";
            }
        }
        // The highlighted mark must look different from the plain one.
        const GlyphRun plain = runs[kMarkGlyph], lit = runs[kMarkLitGlyph];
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

TEST(FontFiles, FiguresKeepTheirPlacesAsTheyCount) {
    // Score and clock change digit by digit; equal digit widths keep the
    // rest of the text still.
    for (const char* file : {"small.fnt", "medium.fnt"}) {
        const Font font(file);
        ASSERT_EQ(font.runs.size(), std::size_t(kGlyphCount)) << file;
        for (char c = '1'; c <= '9'; ++c) {
            EXPECT_EQ(font.Width(std::string(1, c)), font.Width("0")) << file << ": " << c;
        }
    }
}

TEST(FontFiles, DottedLettersKeepTheirDots) {
    // The dot of i and j must stand apart from the stem, or "i" reads as "I".
    for (const char* file : {"small.fnt", "medium.fnt"}) {
        const Font font(file);
        ASSERT_EQ(font.runs.size(), std::size_t(kGlyphCount)) << file;
        for (char c : {'i', 'j'}) {
            const std::vector<bool> rows = font.LitRows(c);
            int changes = 0;
            for (std::size_t y = 1; y < rows.size(); ++y) {
                changes += rows[y] != rows[y - 1];
            }
            // dark, dot, gap, stem, (dark): at least three changes.
            EXPECT_GE(changes, 3) << file << ": " << c;
        }
    }
}

TEST(FontFiles, MediumTextFitsTheHallOfFameColumns) {
    // The hall-of-fame table measures its columns in the small font and sets
    // headings and the newly entered row in the medium font, rows a small
    // glyph plus three pixels apart.
    const Font small("small.fnt"), medium("medium.fnt");
    ASSERT_EQ(small.runs.size(), std::size_t(kGlyphCount));
    ASSERT_EQ(medium.runs.size(), std::size_t(kGlyphCount));
    const int u = small.Width("0");
    struct Column {
        const char* heading;
        int width;          // from this column to the next
        const char* widest; // the widest value the new row puts there
    };
    const Column columns[] = {
        {"Score", small.Width("00000") + 2 * u, "00000"},
        {"Time", small.Width("00:00:00") + 2 * u, "00:00"},
        {"Balls", small.Width("medium") + 2 * u, "00"},
    };
    for (const Column& c : columns) {
        EXPECT_LT(medium.Width(c.heading), c.width) << c.heading;
        EXPECT_LT(medium.Width(c.widest), c.width) << c.heading;
    }
    // A name padded with blanks reserves its column: twenty blanks hold a
    // name of twenty ordinary letters.
    EXPECT_GE(small.Width(std::string(20, ' ')), small.Width("abcdefghijklmnopqrst") * 3 / 4);

    // The new row's figures end above the next row's figures.
    const auto [smallTop, smallBottom] = small.DigitInk();
    const auto [mediumTop, mediumBottom] = medium.DigitInk();
    EXPECT_LT(mediumBottom, small.GlyphHeight() + 3 + smallTop);
}
