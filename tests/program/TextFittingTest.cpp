// The texts that meet a frame, with the game's own fonts and frame picture,
// at the screen sizes players use: the widest names in the hall-of-fame
// table and in the name field, and the largest score in the status panel.
// Each case draws the screen into a black back buffer and reads the pixels.
#include "assets/PngDecoder.h"
#include "assets/SurfaceLoading.h"
#include "display/BitmapFont.h"
#include "display/DisplayDevice.h"
#include "display/FontGlyphTable.h"
#include "display/FrameComposer.h"
#include "display/PanelHost.h"
#include "display/SecondaryScreens.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "tests/support/ProgramDisplay.h"
#include "tests/support/ScratchFolder.h"

#include "platform/VideoDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct ScreenSize {
    int width, height;
};

std::string GameFile(const char* name) {
    return std::string(std::getenv("PUZZLE_GAME_DIR")) + "/" + name;
}

// The widest name: twenty of the widest letter.
const std::string kWideName(20, 'W');

class TextFitting : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        const auto [W, H] = GetParam();
        testsupport::InstallDisplay(W, H);
        display::DisplayDevice& d = *display::theDisplay;
        LoadFont(d.smallFont, d.smallFontSize, "small.fnt");
        LoadFont(d.mediumFont, d.mediumFontSize, "medium.fnt");
        // Measured as the display measures them: grown to the screen.
        display::MeasureFonts(d);
        ASSERT_GE(display::smallFontGlyphs.count, 83);
        ASSERT_GE(display::mediumFontGlyphs.count, 83);
        game::theGame = std::make_unique<game::Game>();
        game::theGame->NewGame();
    }
    void TearDown() override {
        game::theGame.reset();
        display::theDisplay.reset();
        display::smallFontGlyphs = display::FontGlyphTable{};
        display::mediumFontGlyphs = display::FontGlyphTable{};
    }

    void LoadFont(std::unique_ptr<platform::Surface>& surface, display::ImageSize& size,
                  const char* file) {
        surface = assets::LoadPngSurface(*display::theDisplay->ddraw, nullptr, GameFile(file),
                                         size.width, size.height, nullptr);
        ASSERT_TRUE(surface) << file;
        assets::SetSurfaceColorKey(surface.get(), platform::Rgb(0, 0, 0));
    }

    void ClearBack() { display::Fill({0, 0, game::screenWidth, game::screenHeight}, 0); }

    // Calls lit(x, y) for every pixel of the rectangle that is not `ground`.
    template <typename F> void ForEachOther(const display::Box& r, std::uint32_t ground, F&& lit) {
        platform::LockedPixels px;
        ASSERT_EQ(display::theDisplay->back->Lock(nullptr, px), platform::kOk);
        for (int y = std::max(0, r.top); y < std::min<int>(game::screenHeight, r.bottom); ++y) {
            for (int x = std::max(0, r.left); x < std::min<int>(game::screenWidth, r.right); ++x) {
                if ((px.pixels[y * px.pitch + x] & 0xFFFFFF) != ground) {
                    lit(x, y);
                }
            }
        }
        display::theDisplay->back->Unlock();
    }
    int CountOther(const display::Box& r, std::uint32_t ground) {
        int n = 0;
        ForEachOther(r, ground, [&n](int, int) { ++n; });
        return n;
    }
    std::optional<display::Box> InkBounds(const display::Box& r) {
        std::optional<display::Box> box;
        ForEachOther(r, 0, [&box](int x, int y) {
            if (!box) {
                box = display::Box{x, y, x + 1, y + 1};
            }
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x + 1);
            box->bottom = std::max(box->bottom, y + 1);
        });
        return box;
    }

    testsupport::ScratchFolder folder;
};

TEST_P(TextFitting, HallOfFameHoldsTheWidestNamesInEveryRow) {
    game::HallOfFame& fame = game::theGame->hallOfFame[game::kSameTable];
    for (game::HallOfFameEntry& e : fame.entries) {
        std::snprintf(e.name, sizeof e.name, "%s", kWideName.c_str());
        std::snprintf(e.boardSize, sizeof e.boardSize, "%s", "30 x 27");
        e.score = 9999999;
        e.hours = 1;
        e.minutes = 39;
        e.seconds = 59;
        e.kinds = 7;
    }
    game::hallOfFameTable = 0;
    game::highlightedTable = 0;
    for (int highlighted : {-1, 0, 4, 9}) {
        SCOPED_TRACE(highlighted);
        game::highlightedRow = highlighted;
        ClearBack();
        display::DrawHallOfFameTable(0);
        const display::HallOfFameLayout layout = display::LayOutHallOfFame(fame, highlighted);
        const display::Box& inner = layout.inner;
        const display::Box frame{inner.left - 1, inner.top - 1, inner.right + 1, inner.bottom + 1};

        // Nothing outside the box, and nothing over its white frame.
        EXPECT_EQ(CountOther({0, 0, game::screenWidth, frame.top}, 0), 0);
        EXPECT_EQ(CountOther({0, frame.bottom, game::screenWidth, game::screenHeight}, 0), 0);
        EXPECT_EQ(CountOther({0, 0, frame.left, game::screenHeight}, 0), 0);
        EXPECT_EQ(CountOther({frame.right, 0, game::screenWidth, game::screenHeight}, 0), 0);
        EXPECT_EQ(CountOther({frame.left, frame.top, inner.left, frame.bottom}, 0xFFFFFF), 0);
        EXPECT_EQ(CountOther({inner.right, frame.top, frame.right, frame.bottom}, 0xFFFFFF), 0);

        const int top = layout.headingY;
        const int bottom = layout.rowsBottom;
        ASSERT_LE(bottom, inner.bottom);
        // The rows stay above the screen's radio buttons: from their top
        // line down the box is empty.
        const int radioTop =
            display::kHallOfFameRadioTop * game::screenHeight / display::kPanelDesignHeight;
        EXPECT_EQ(CountOther({inner.left, radioTop, inner.right, inner.bottom}, 0), 0);
        // A column of black pixels just left of each column: no text of the
        // column before reaches the next.
        for (int c = 1; c < 5; ++c) {
            EXPECT_EQ(CountOther({layout.columnX[c] - 1, top, layout.columnX[c], bottom}, 0), 0)
                << "column " << c;
        }
        // Each row keeps to its own lines: a black line between two rows.
        for (int i = 0; i < 9; ++i) {
            const int y = layout.rowY[i + 1] - 1;
            EXPECT_EQ(CountOther({inner.left, y, inner.right, y + 1}, 0), 0) << "row " << i;
        }
        // And the table is there: text from the first column into the last.
        const auto ink = InkBounds(inner);
        ASSERT_TRUE(ink);
        EXPECT_LE(ink->left, layout.columnX[0] + 2);
        EXPECT_GT(ink->right, layout.columnX[4] + 10);
    }
}

TEST_P(TextFitting, NameFieldHoldsTheWidestNameAndItsMark) {
    game::nameEntryPending = 1;
    game::nameBuffer.Set(kWideName + "_");
    game::theGame->score = 9999999; // place 1 of an empty table
    ClearBack();
    display::DrawNameEntryBox();
    const display::NameEntryLayout layout = display::LayOutNameEntry();
    const display::Box& box = layout.box;
    const display::Box& field = layout.field;
    const game::Game& g = *game::theGame;
    EXPECT_GE(box.left, g.areaLeft);
    EXPECT_LE(box.right, g.areaRight);
    EXPECT_GT(field.left, box.left);
    EXPECT_LT(field.right, box.right);
    EXPECT_LT(field.bottom, box.bottom - 2);

    // From the field's top down, the box shows only its own colour, its
    // frame and the field: the name spills nowhere.
    int spilled = 0;
    ForEachOther({box.left + 1, field.top - 1, box.right - 1, box.bottom - 2}, 0x2C0B63,
                 [&](int x, int y) {
                     const bool inField =
                         x >= field.left && x < field.right && y >= field.top && y < field.bottom;
                     spilled += !inField;
                 });
    EXPECT_EQ(spilled, 0);
    // The name and the mark are drawn, inside the field with a margin.
    const auto ink = InkBounds(field);
    ASSERT_TRUE(ink);
    EXPECT_GT(ink->left, field.left);
    EXPECT_LT(ink->right, field.right);
    EXPECT_GT(ink->top, field.top - 1);
    EXPECT_LT(ink->bottom, field.bottom + 1);
    EXPECT_GE(ink->right - ink->left, display::Measure(display::Font::Medium, kWideName));

    // Above the field: the score with its place, and the prompt, inside the
    // box. Below it, inside the box, the ok button's place.
    EXPECT_EQ(display::NameEntryScoreLine(), "Score 9999999: place 1 in the Hall of Fame");
    std::optional<display::Box> lines;
    ForEachOther({box.left + 1, box.top + 1, box.right - 1, field.top - 1}, 0x2C0B63,
                 [&lines](int x, int y) {
                     if (!lines) {
                         lines = display::Box{x, y, x + 1, y + 1};
                     }
                     lines->left = std::min(lines->left, x);
                     lines->top = std::min(lines->top, y);
                     lines->right = std::max(lines->right, x + 1);
                     lines->bottom = std::max(lines->bottom, y + 1);
                 });
    ASSERT_TRUE(lines);
    EXPECT_GT(lines->left, box.left + 1);
    EXPECT_LT(lines->right, box.right - 1);
    EXPECT_GE(lines->right - lines->left,
              display::Measure(display::Font::Small, display::NameEntryScoreLine()) - 2);
    const display::Box& ok = layout.ok;
    EXPECT_GT(ok.top, field.bottom);
    EXPECT_GT(ok.left, box.left + 1);
    EXPECT_LT(ok.right, box.right - 1);
    EXPECT_LT(ok.bottom, box.bottom - 2);
    EXPECT_EQ(ok.left, display::kNameEntryOkLeft * game::screenWidth / 1024);
    EXPECT_EQ(ok.top, display::kNameEntryOkTop * game::screenHeight / 768);
}

// The status inset of the frame picture on the row of picture pixels at
// screen line y: from the rim left of screen column x to the rim right of
// it, in screen columns.
std::pair<int, int> PanelAcross(const assets::DecodedPng& frame, int x, int y) {
    const int px = x * frame.width / game::screenWidth, py = y * frame.height / game::screenHeight;
    auto rim = [&](int fx) {
        const std::uint8_t* p = frame.pixels.data() + py * frame.stride + fx * 3;
        return p[2] > p[0] + 10; // gold: more red than blue; the inset is blue-black
    };
    int left = px, right = px;
    while (left > 0 && !rim(left)) {
        --left;
    }
    while (right + 1 < frame.width && !rim(right)) {
        ++right;
    }
    return {(left + 1) * game::screenWidth / frame.width, right * game::screenWidth / frame.width};
}

TEST_P(TextFitting, SevenDigitScoreStaysInsideTheStatusPanel) {
    assets::DecodedPng frame;
    ASSERT_TRUE(assets::DecodePng(GameFile("mainfrm.png"), frame));
    game::theGame->score = 9999999;
    const int W = game::screenWidth, H = game::screenHeight;
    ClearBack();
    display::DrawStatusTexts();
    // Score, time and tiles left, each in its band of the panel.
    const int bands[3][2] = {{3 * H / 4 - H / 70, 3 * H / 4 + H / 20},
                             {3 * H / 4 + H / 12, 3 * H / 4 + H / 8},
                             {3 * H / 4 + H / 6, 3 * H / 4 + H / 6 + H / 20}};
    for (const auto& band : bands) {
        const auto ink = InkBounds({0, band[0], W / 5, band[1]});
        ASSERT_TRUE(ink) << band[0];
        const int middle = (ink->top + ink->bottom) / 2;
        const auto [left, right] = PanelAcross(frame, (ink->left + ink->right) / 2, middle);
        EXPECT_GT(ink->left, left) << "at y " << middle;
        EXPECT_LT(ink->right, right) << "at y " << middle;
    }
    // The score is the seven digits, all drawn.
    const auto score = InkBounds({0, bands[0][0], W / 5, bands[0][1]});
    ASSERT_TRUE(score);
    EXPECT_GE(score->right - score->left, display::Measure(display::Font::Medium, "9999999") - 4);
}

// On a screen larger than 1024 x 768 the text grows with it, by the
// screen's share of 1024 x 768 the narrower way, as the widgets' labels do;
// smaller screens keep the fonts' own size. Drawn, not only measured: the
// lit pixels grow by the square of the factor.
TEST_P(TextFitting, TextGrowsWithTheScreen) {
    const auto [W, H] = GetParam();
    const double f = std::max(1.0, std::min(W / 1024.0, H / 768.0));
    const std::string text = "Score 0123456789: Wq";
    display::DisplayDevice& d = *display::theDisplay;
    const struct {
        display::Font font;
        int image;
        platform::Surface* surface;
        display::ImageSize size;
    } fonts[] = {
        {display::Font::Small, display::kSmallFont, d.smallFont.get(), d.smallFontSize},
        {display::Font::Medium, display::kMediumFont, d.mediumFont.get(), d.mediumFontSize}};
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.image);
        // The font at its own size, and the pixels its glyphs of the text light.
        display::FontGlyphTable own;
        display::MeasureFont(own, font.surface, font.size.width, font.size.height);
        const int ownAdvance = display::DrawFontText(nullptr, own, text, 0, 0, font.image, true);
        int ownLit = 0;
        platform::LockedPixels px;
        ASSERT_EQ(font.surface->Lock(nullptr, px), platform::kOk);
        for (const char c : text) {
            const display::GlyphRect& g = own.glyphs[display::GlyphIndexForByte(c)];
            for (int y = g.y; y < g.y + g.height; ++y) {
                for (int x = g.x; x < g.x + g.width; ++x) {
                    ownLit += (px.pixels[y * px.pitch + x] & 0xFFFFFF) != 0;
                }
            }
        }
        font.surface->Unlock();

        const int height = display::GlyphHeight(font.font);
        const int advance = display::Measure(font.font, text);
        EXPECT_NEAR(height, f * (font.size.height - 1), 1.0);
        EXPECT_NEAR(advance, f * ownAdvance, static_cast<double>(text.size()));

        ClearBack();
        display::Text(font.font, text, 10, 10);
        const display::Box screen{0, 0, W, H};
        const auto ink = InkBounds(screen);
        ASSERT_TRUE(ink);
        EXPECT_GE(ink->left, 10);
        EXPECT_GE(ink->top, 10);
        EXPECT_LE(ink->right, 10 + advance);
        EXPECT_LE(ink->bottom, 10 + height);
        EXPECT_GT(ink->right - ink->left, advance * 9 / 10);
        const double lit = CountOther(screen, 0);
        EXPECT_GT(lit, 0.8 * f * f * ownLit);
        EXPECT_LT(lit, 1.4 * f * f * ownLit);
    }
}

// Every asset rebuild measures the fonts again: the grown copies are kept
// while they hold their glyphs, and made again once lost, so the text drawn
// stays the same.
TEST_P(TextFitting, RebuildsKeepOrRemakeTheGrownFonts) {
    const int W = GetParam().width, H = GetParam().height;
    display::DisplayDevice& d = *display::theDisplay;
    const std::string text = "Score 9876543";
    auto drawn = [&] {
        ClearBack();
        display::Text(display::Font::Small, text, 10, 10);
        display::Text(display::Font::Medium, text, 10, 60);
        std::vector<std::uint32_t> pixels;
        ForEachOther({0, 0, W, 120}, 0, [&](int x, int y) { pixels.push_back(y * W + x); });
        return pixels;
    };
    const std::vector<std::uint32_t> first = drawn();
    ASSERT_FALSE(first.empty());
    const platform::Surface* copy = d.smallFontScaled.get();
    EXPECT_EQ(copy != nullptr, W > 1024 && H > 768);

    display::MeasureFonts(d);
    EXPECT_EQ(d.smallFontScaled.get(), copy);
    EXPECT_EQ(drawn(), first);

    // Every surface lost: the game restores its own and loads the font
    // images again; the copies are left to the rebuild.
    platform::MarkAllSurfacesLost();
    d.back->Restore();
    LoadFont(d.smallFont, d.smallFontSize, "small.fnt");
    LoadFont(d.mediumFont, d.mediumFontSize, "medium.fnt");
    display::MeasureFonts(d);
    EXPECT_EQ(drawn(), first);
}

// The message box's icon grows with the screen while the text sits a fixed
// way into the box: the text keeps clear of the icon at every size.
class MessageBoxText : public TextFitting {};

// The message screen's picture where the widgets put it: 100 x 100 design
// pixels at (320, 315) of the 1024 x 768 design, scaled to the screen.
class MessageScreenHost : public display::PanelHost {
public:
    void DrawGroup(int, platform::DeviceContext&) override {}
    bool OfferMouse(int, int, int, bool) override { return false; }
    bool Changed(int) const override { return false; }
    std::vector<platform::Rect> PictureAreas(int group) const override {
        if (group != display::kMessageScreen) {
            return {};
        }
        const int W = game::screenWidth, H = game::screenHeight;
        return {{320 * W / 1024, 315 * H / 768, 420 * W / 1024, 415 * H / 768}};
    }
};

TEST_P(MessageBoxText, TextKeepsClearOfTheIcon) {
    MessageScreenHost host;
    display::SetPanelHost(&host);
    game::firstLoadDone = 1;
    const platform::Rect icon = host.PictureAreas(display::kMessageScreen)[0];
    for (const char* text : {"Game Paused!", "Game Over !", "No matches found!"}) {
        SCOPED_TRACE(text);
        ClearBack();
        game::messageText.Set(text);
        game::messageShown = 1;
        display::DrawMessageBox();
        // The box's white frame and its black inside; the text is what else
        // is lit inside it, between the frame's top and bottom lines.
        const game::Game& g = *game::theGame;
        const int W = game::screenWidth, H = game::screenHeight;
        const display::Box inner{g.areaLeft + W / 10 + 1, g.areaBottom / 2 - H / 10 + 1,
                                 g.areaRight - W / 10 - 1, g.areaBottom / 2 + H / 10 - 2};
        const auto ink = InkBounds(inner);
        ASSERT_TRUE(ink);
        EXPECT_GE(ink->left, icon.right) << "the icon would cover the first letters";
        EXPECT_LT(ink->right, inner.right);
        EXPECT_GE(ink->right - ink->left, display::Measure(display::Font::Small, text) - 4)
            << "every letter drawn";
    }
    display::SetPanelHost(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageBoxText,
                         ::testing::Values(ScreenSize{800, 600}, ScreenSize{1024, 768},
                                           ScreenSize{1280, 1024}, ScreenSize{1920, 1080},
                                           ScreenSize{2560, 1440}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Screens, TextFitting,
                         ::testing::Values(ScreenSize{800, 600}, ScreenSize{1024, 768},
                                           ScreenSize{1280, 1024}, ScreenSize{1920, 1080},
                                           ScreenSize{2560, 1440}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
