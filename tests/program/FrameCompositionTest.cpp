// Frame composition and the secondary screens, on real surfaces without a
// window: plain-coloured pictures, fonts whose glyphs are white blocks, and
// checks of where white pixels land in the back buffer.
#include "display/DisplayDevice.h"
#include "display/FontGlyphTable.h"
#include "display/FrameComposer.h"
#include "display/SecondaryScreens.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "tests/support/ProgramDisplay.h"
#include "tests/support/ScratchFolder.h"

#include "platform/VideoDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace testsupport;

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t tileColour = 0x00C000;

// The fonts' glyphs are white blocks (tests/support/ProgramDisplay.h).
constexpr int smallGlyphWidth = kSmallGlyphWidth, smallGlyphHeight = kSmallGlyphHeight;
constexpr int mediumGlyphWidth = kMediumGlyphWidth, mediumGlyphHeight = kMediumGlyphHeight;

struct Bounds {
    int left, top, right, bottom; // right and bottom exclusive
};

class FrameComposition : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDisplay(1024, 768, true, 0);
        InstallBlockFonts(white);
        display::DisplayDevice& d = *display::theDisplay;

        game::theGame = std::make_unique<game::Game>();
        game::theGame->NewGame();
        const int t = game::tileWidth;
        d.scaled = MakeSurface(31 * t, 8 * t, tileColour);
        d.debrisSheet = MakeSurface(32 * 16, 7 * 16, tileColour);
        for (int x = 0; x < game::theGame->columns; ++x) {
            for (int y = 0; y < game::theGame->rows; ++y) {
                game::theGame->TileAt(x, y).appearing = 0;
            }
        }

        game::displayReady = 1;
        game::firstLoadDone = 1;
        game::resizeRequested = 0; // the deal asks for a rescale these frames do without
    }
    void TearDown() override {
        game::theGame.reset();
        display::theDisplay.reset();
    }

    // The first tile, highlighted at `frame`: every composed frame steps it
    // on, so its frame tells how many were composed.
    static game::Tile& HighlightedTile(int frame) {
        game::Tile& t = game::theGame->TileAt(0, 0);
        t.marked = 1;
        t.frame = frame;
        return t;
    }

    // A frame composed on another thread that waits for gameLock while
    // `change` is made under it.
    static void ComposeBehindTheLock(const std::function<void()>& change) {
        std::thread renderer;
        {
            std::lock_guard lock(game::gameLock);
            renderer = std::thread(display::ComposeFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            change();
        }
        renderer.join();
    }

    // The box around every pixel of `colour` inside the region.
    std::optional<Bounds> Find(std::uint32_t colour, Bounds region) {
        platform::LockedPixels px;
        if (display::theDisplay->back->Lock(nullptr, px) != platform::kOk) {
            return std::nullopt;
        }
        std::optional<Bounds> found;
        for (int y = region.top; y < region.bottom; ++y) {
            for (int x = region.left; x < region.right; ++x) {
                if ((px.pixels[y * px.pitch + x] & 0xFFFFFF) != colour) {
                    continue;
                }
                if (!found) {
                    found = Bounds{x, y, x + 1, y + 1};
                }
                found->left = std::min(found->left, x);
                found->top = std::min(found->top, y);
                found->right = std::max(found->right, x + 1);
                found->bottom = std::max(found->bottom, y + 1);
            }
        }
        display::theDisplay->back->Unlock();
        return found;
    }

    testsupport::ScratchFolder folder;
};

} // namespace

TEST_F(FrameComposition, StatusTextsAndFrameRateSitWhereTheLayoutPutsThem) {
    game::showFps = 1;
    game::framesPerSecond = 33;
    display::ComposeFrame();
    // Left of the board area (x < 204): score "0" (medium), time (small),
    // tiles left "270" (medium).
    auto score = Find(white, {0, 540, 204, 600});
    ASSERT_TRUE(score);
    EXPECT_EQ(score->left, 112);
    EXPECT_EQ(score->top, 566);
    EXPECT_EQ(score->right - score->left, mediumGlyphWidth);
    auto time = Find(white, {0, 630, 204, 660});
    ASSERT_TRUE(time);
    EXPECT_EQ(time->left, 72);
    EXPECT_EQ(time->top, 640);
    EXPECT_EQ(time->right, 72 + 8 * smallGlyphWidth);
    auto left = Find(white, {0, 690, 204, 740});
    ASSERT_TRUE(left);
    EXPECT_EQ(left->left, 82);
    EXPECT_EQ(left->top, 704);
    EXPECT_EQ(left->right, 82 + 3 * mediumGlyphWidth);
    // Over the status panel (which starts at 872 x 768 / 1200 = 558), the
    // board's code, centred on the panel (19 to 185 at this width).
    auto code = Find(white, {0, 500, 204, 558});
    ASSERT_TRUE(code);
    EXPECT_EQ(code->right - code->left, 15 * smallGlyphWidth);
    EXPECT_EQ(code->top, 526 - smallGlyphHeight / 2);
    EXPECT_EQ((code->left + code->right) / 2, (19 + 185) / 2);
    // "FPS:033" at x = 1024 - 102, y = 2 x 13 - 2.
    auto fps = Find(white, {900, 0, 1024, 60});
    ASSERT_TRUE(fps);
    EXPECT_EQ(fps->left, 922);
    EXPECT_EQ(fps->top, 24);
    EXPECT_EQ(fps->right, 922 + 6 * 8 + smallGlyphWidth);
    // And the board is drawn.
    EXPECT_EQ(BackPixel(game::theGame->originX + 1, game::theGame->originY + 1), tileColour);
}

// The glowing group's points stand under the score and its tiles after the
// tiles left, while a game is played; a lone tile shows nothing.
TEST_F(FrameComposition, TheGlowingGroupsPointsAndTilesStandUnderTheirNumbers) {
    game::scoringLevel = 3;
    game::theGame->colourCount = 3;
    struct Case {
        const char* name;
        int marked;
        bool paused;
        bool shown;
    };
    const Case cases[] = {
        {"a group of three", 3, false, true},
        {"a lone tile", 1, false, false},
        {"paused", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int x = 0; x < 3; ++x) {
            game::theGame->TileAt(x, 0).marked = x < c.marked ? 1 : 0;
        }
        game::paused = c.paused ? 1 : 0;
        display::ComposeWholeFrame();
        // "+27" (3 x 3 x 3) under the score "0", "-3" after the tiles left.
        const auto points = Find(white, {0, 588, 204, 625});
        const auto tiles = Find(white, {82 + 3 * mediumGlyphWidth, 690, 204, 740});
        ASSERT_EQ(points.has_value(), c.shown);
        ASSERT_EQ(tiles.has_value(), c.shown);
        if (c.shown) {
            EXPECT_EQ(points->left, 112);
            EXPECT_EQ(points->top, 566 + mediumGlyphHeight + smallGlyphHeight / 4);
            EXPECT_EQ(points->right - points->left, 3 * smallGlyphWidth);
            EXPECT_EQ(tiles->left, 82 + 3 * mediumGlyphWidth + smallGlyphWidth);
            EXPECT_EQ(tiles->bottom, 704 + mediumGlyphHeight); // on the count's line
            EXPECT_EQ(tiles->right - tiles->left, 2 * smallGlyphWidth);
        }
    }
    game::paused = 0;
}

TEST_F(FrameComposition, OptionsScreenHidesTheBoardAndFreezesItsAnimation) {
    game::Tile& t = HighlightedTile(3);
    game::optionsShown = 1;
    display::ComposeFrame();
    EXPECT_EQ(t.frame, 3);
    EXPECT_NE(BackPixel(game::theGame->originX + game::tileWidth / 2,
                        game::theGame->originY + game::tileWidth / 2),
              tileColour);
    game::optionsShown = 0;
    display::ComposeFrame();
    EXPECT_EQ(t.frame, 4);
}

// Tiles are round shapes on black, and black is see-through: a tile growing
// in must show the frame picture around its shape, never a black square.
TEST_F(FrameComposition, AGrowingTileLeavesNoBlackAroundItsShape) {
    constexpr std::uint32_t backdrop = 0x123456;
    const int t = game::tileWidth;
    display::theDisplay->backgroundScaled = MakeSurface(1024, 768, backdrop);
    display::theDisplay->scaled = MakeSurface(31 * t, 8 * t, 0);
    {
        // A disc in every cell, black around it.
        platform::LockedPixels px;
        ASSERT_EQ(display::theDisplay->scaled->Lock(nullptr, px), platform::kOk);
        for (int y = 0; y < px.height; ++y) {
            for (int x = 0; x < px.width; ++x) {
                const int dx = 2 * (x % t) - t + 1, dy = 2 * (y % t) - t + 1;
                if (dx * dx + dy * dy < t * t * 3 / 4) {
                    px.pixels[y * px.pitch + x] = tileColour;
                }
            }
        }
        display::theDisplay->scaled->Unlock();
    }
    for (int x = 0; x < game::theGame->columns; ++x) {
        for (int y = 0; y < game::theGame->rows; ++y) {
            game::theGame->TileAt(x, y).kind = game::EMPTY;
        }
    }
    game::Tile& tile = game::theGame->TileAt(0, 0);
    tile.kind = 1;
    tile.appearing = 1;
    tile.marked = 0;
    tile.steps = 0;
    for (const int frame : {3, 15, 28}) {
        tile.frame = frame;
        tile.appearing = 1;
        display::ComposeFrame();
        // The whole cell: the stretched tile and what lies around it.
        const Bounds cell{tile.posX, tile.posY, tile.posX + t, tile.posY + t};
        EXPECT_FALSE(Find(0, cell)) << "black pixels around a tile growing at frame " << frame;
        const auto shape = Find(tileColour, cell);
        ASSERT_TRUE(shape) << frame;
        // The disc spans sqrt(3) / 2 of its cell.
        const int grown = (frame + 1) * t / 31;
        EXPECT_NEAR(shape->right - shape->left, grown * 866 / 1000, 2) << frame;
    }
}

TEST_F(FrameComposition, NothingIsComposedWhileAssetsAreRebuiltAndAnEraseOnlyPresents) {
    game::Tile& t = HighlightedTile(0);
    game::resizeRequested = 1;
    display::ComposeFrame();
    game::resizeRequested = 0;
    game::rebuilding = 1;
    display::ComposeFrame();
    game::rebuilding = 0;
    game::erasePending = 1;
    display::ComposeFrame();
    EXPECT_EQ(game::erasePending, 0);
    EXPECT_EQ(t.frame, 0); // three calls, no animation step
    display::ComposeFrame();
    EXPECT_EQ(t.frame, 1);
}

TEST_F(FrameComposition, ABoardDealtWhileTheFrameWaitsForTheLockIsNotComposed) {
    // The user-interface thread deals a board (which asks for new scaled
    // images) while the render thread waits for gameLock. Once it gets the
    // lock the resize worker may already be replacing the surfaces, so the
    // frame must not be drawn.
    game::Tile& t = HighlightedTile(0);
    platform::BlitFx fx;
    fx.fillColor = 0x123456;
    display::theDisplay->back->Blit(nullptr, nullptr, nullptr, platform::kBlitColorFill, &fx);
    ComposeBehindTheLock([] { game::resizeRequested = 1; }); // what dealing a board does
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(BackPixel(0, 0), 0x123456u);

    // The same when the resize worker has already taken the request over.
    game::resizeRequested = 0;
    ComposeBehindTheLock([] { game::rebuilding = 1; });
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(BackPixel(0, 0), 0x123456u);
}

TEST_F(FrameComposition, TimedMessagesLastEightyFramesAndUntimedOnesOne) {
    game::messageText.Set("one\ntwo\nthree");
    game::messageShown = 1;
    game::messageTimed = 1;
    int frames = 0;
    while (game::messageShown && frames < 200) {
        display::ComposeFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 80);

    // Three lines at shrunken top + 30 + n g, from shrunken left + 150.
    // Box: left 204 + 102, top 749 / 2 - 76.
    auto text = Find(white, {308, 300, 880, 448});
    ASSERT_TRUE(text);
    EXPECT_EQ(text->left, 306 + 1 + 150);
    EXPECT_EQ(text->top, 298 + 1 + 30 + smallGlyphHeight);
    EXPECT_EQ(text->bottom, 298 + 1 + 30 + 3 * smallGlyphHeight + smallGlyphHeight);
    EXPECT_EQ(BackPixel(306, 310), white); // the frame
    EXPECT_EQ(BackPixel(308, 310), 0u);    // black inside

    // Untimed: shown in one frame; while paused it stays.
    game::messageShown = 1;
    game::paused = 1;
    for (int i = 0; i < 5; ++i) {
        display::ComposeFrame();
    }
    EXPECT_EQ(game::messageShown, 1);
    game::paused = 0;
    display::ComposeFrame();
    EXPECT_EQ(game::messageShown, 0);
}

TEST_F(FrameComposition, HallOfFameTableHighlightsTheEnteredRow) {
    game::hallOfFameShown = 1;
    game::hallOfFameTable = 0;
    game::highlightedRow = 3;
    game::highlightedTable = 0;
    display::ComposeFrame();
    // The screen covers the board: no tile shows around the table's box.
    EXPECT_FALSE(Find(tileColour, {0, 0, 1024, 768}));
    // Rows start at H / 10 + H / 4 = 268, the tallest glyph (medium, 20) plus
    // three pixels apart; row 3 in the medium font, the others small (12).
    const display::HallOfFameLayout layout =
        display::LayOutHallOfFame(game::theGame->hallOfFame[0], 3);
    const int pitch = mediumGlyphHeight + 3;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(layout.rowY[i], 268 + i * pitch) << "row " << i;
    }
    const int left = layout.inner.left, right = layout.inner.right;
    auto row2 = Find(white, {left, 268 + 2 * pitch, right, 268 + 3 * pitch});
    auto row3 = Find(white, {left, 268 + 3 * pitch, right, 268 + 4 * pitch});
    ASSERT_TRUE(row2 && row3);
    EXPECT_EQ(row2->bottom - row2->top, smallGlyphHeight);
    EXPECT_EQ(row3->top, 268 + 3 * pitch);
    EXPECT_EQ(row3->bottom - row3->top, mediumGlyphHeight);
    // Headings at H / 12 + H / 4 - smallH + 1 in the medium font.
    auto headings = Find(white, {0, 64 + 192 - 13 + 1, 1024, 64 + 192 - 13 + 1 + 1});
    EXPECT_TRUE(headings);

    // The entry was stored in the Same table: another table highlights
    // none of its rows (an empty one shows only "(no one)" rows).
    game::hallOfFameTable = 1;
    display::ComposeFrame();
    const display::HallOfFameLayout other =
        display::LayOutHallOfFame(game::theGame->hallOfFame[1], -1);
    for (int i = 0; i < 10; ++i) {
        auto row = Find(white, {left, other.rowY[i], right, other.rowY[i] + smallGlyphHeight + 3});
        ASSERT_TRUE(row) << "row " << i;
        EXPECT_EQ(row->bottom - row->top, smallGlyphHeight) << "row " << i;
    }

    // A table number outside 0 to 3 draws no table.
    game::hallOfFameTable = 4;
    display::ComposeFrame();
    EXPECT_FALSE(Find(white, {250, 240, 950, 420}));
}

TEST_F(FrameComposition, NameEntryShowsTheTypedNameAndItsMarkInsideTheField) {
    game::nameEntryPending = 1;
    game::nameBuffer.Set("Ann_");
    display::ComposeFrame();
    // u = 8 (the advance of "0"), g = 12; the box is centred in the board
    // area and at least 40u x 4g.
    const display::NameEntryLayout layout = display::LayOutNameEntry();
    const display::Box& box = layout.box;
    EXPECT_GE(box.right - box.left, 320);
    EXPECT_GE(box.bottom - box.top, 48);
    EXPECT_EQ(BackPixel(box.left, box.top + 10), white);
    EXPECT_EQ(BackPixel(box.left + 2, box.top + 2), 0x2C0B63u);
    // "Ann" and the typing mark, in the medium font, inside the black field.
    auto name =
        Find(white, {layout.field.left, layout.field.top, layout.field.right, layout.field.bottom});
    ASSERT_TRUE(name);
    EXPECT_EQ(name->left, layout.textX);
    EXPECT_EQ(name->right, layout.textX + 4 * mediumGlyphWidth);
    EXPECT_EQ(name->bottom - name->top, mediumGlyphHeight);
    EXPECT_EQ(BackPixel(layout.field.left, layout.field.top), 0u);
    EXPECT_EQ(BackPixel(layout.field.right - 1, layout.field.bottom - 1), 0u);
}

TEST(HallOfFameRows, TimeShowsMinutesAndSecondsWithTheHoursFoldedIn) {
    struct Case {
        int hours, minutes, seconds;
        const char* shown;
    };
    for (const Case& c : {Case{0, 8, 5, "08:05"}, Case{0, 0, 42, "00:42"}, Case{1, 2, 3, "62:03"},
                          Case{2, 0, 0, "120:00"}}) {
        game::HallOfFameEntry e;
        e.hours = c.hours;
        e.minutes = c.minutes;
        e.seconds = c.seconds;
        EXPECT_EQ(display::RowTexts(e).columns[2], c.shown);
    }
    // The other columns as the table shows them; a name from a hand-edited
    // file longer than name entry allows is cut to twenty characters.
    game::HallOfFameEntry e;
    e.score = 42;
    e.kinds = 5;
    std::snprintf(e.name, sizeof e.name, "%s", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    std::snprintf(e.boardSize, sizeof e.boardSize, "%s", "30 x 27");
    const display::HallOfFameRowTexts row = display::RowTexts(e);
    EXPECT_EQ(row.columns[0], "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(row.columns[1], "0042");
    EXPECT_EQ(row.columns[3], "05");
    EXPECT_EQ(row.columns[4], "30 x 27");
}
