// The per-frame tile and fragment animation, checked through a painter that
// records what would be drawn.
#include "game/BoardAnimation.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/Random.h"
#include "platform/Files.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Draw {
    enum Kind { Tile, Growing, Fragment } what;
    int frame, kind, x, y, width, height;
};

struct RecordingPainter : game::BoardPainter {
    std::vector<Draw> draws;
    void DrawTile(int frame, int kind, int x, int y) override {
        draws.push_back({Draw::Tile, frame, kind, x, y, 0, 0});
    }
    void DrawGrowingTile(int frame, int kind, int x, int y, int w, int h) override {
        draws.push_back({Draw::Growing, frame, kind, x, y, w, h});
    }
    void DrawFragment(int frame, int kind, int x, int y) override {
        draws.push_back({Draw::Fragment, frame, kind, x, y, 0, 0});
    }
};

class BoardAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetWorkingFolder(folder.Path().string());
        game::theGame = std::make_unique<game::Game>();
        game::Game& g = *game::theGame;
        g.columns = 3;
        g.rows = 2;
        g.originX = 100;
        g.originY = 50;
        game::tileWidth = 31;
        game::tileHeight = 31;
        for (int x = 0; x < game::kMaxBoardSize; ++x) {
            for (int y = 0; y < game::kMaxBoardSize; ++y) {
                game::Tile& t = g.TileAt(x, y);
                t = game::Tile{};
                t.kind = game::EMPTY;
                t.homeX = t.startX = t.posX = 100 + 31 * x;
                t.homeY = t.startY = t.posY = 50 + 31 * y;
                for (int j = 0; j < game::kFragmentsPerSlot; ++j) {
                    g.FragmentAt(x, y, j).kind = game::EMPTY;
                }
            }
        }
    }
    void TearDown() override {
        game::theGame.reset();
        platform::SetWorkingFolder("");
    }

    std::vector<Draw> Frame() {
        RecordingPainter painter;
        AdvanceBoardAnimation(painter);
        return painter.draws;
    }

    game::Tile& At(int x, int y) { return game::theGame->TileAt(x, y); }

    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
};

} // namespace

TEST_F(BoardAnimation, GrowingTilesStretchUntilTheLastFrameThenRest) {
    struct Case {
        int dealtOn, growingFrames;
    };
    for (Case c : {Case{25, 5}, Case{0, 30}}) {
        game::Tile& t = At(1, 1);
        t.kind = 2;
        t.frame = c.dealtOn;
        t.appearing = 1;
        int growing = 0;
        for (int n = 0; n < 40 && t.appearing; ++n) {
            auto draws = Frame();
            ASSERT_EQ(draws.size(), 1u);
            if (draws[0].what != Draw::Growing) {
                // Grown in: a keyed full-size copy of the last frame, once.
                EXPECT_EQ(draws[0].frame, 30);
                break;
            }
            ++growing;
            // Centred in the cell, the new frame x tile / 31 on each side,
            // drawn from the cell of the frame before.
            const Draw& d = draws[0];
            EXPECT_EQ(d.frame, t.frame - 1);
            EXPECT_EQ(d.width, t.frame * 31 / 31);
            EXPECT_EQ(d.x, t.posX + (31 - d.width) / 2);
            EXPECT_EQ(d.y, t.posY + (31 - d.height) / 2);
            EXPECT_EQ(d.kind, 2);
        }
        EXPECT_EQ(growing, c.growingFrames) << "dealt on frame " << c.dealtOn;
        EXPECT_FALSE(t.appearing);
        // Resting: a keyed full-size copy of the calm first frame.
        for (int n = 0; n < 3; ++n) {
            auto rest = Frame();
            ASSERT_EQ(rest.size(), 1u);
            EXPECT_EQ(rest[0].what, Draw::Tile);
            EXPECT_EQ(rest[0].frame, 0);
        }
    }
}

TEST_F(BoardAnimation, GrowingInTakesOneRandomDrawSoLaterDealsStayTheSame) {
    game::SeedRandom(1234);
    game::NextRandom();
    const int expectedNext = game::NextRandom();
    game::SeedRandom(1234);
    game::Tile& t = At(0, 0);
    t.kind = 1;
    t.frame = 28;
    t.appearing = 1;
    for (int n = 0; n < 5; ++n) {
        Frame();
    }
    EXPECT_FALSE(t.appearing);
    EXPECT_EQ(game::NextRandom(), expectedNext);
}

TEST_F(BoardAnimation, OnlyHighlightedTilesCycleOthersRestOnTheFirstFrame) {
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            At(x, y).kind = 0;
            At(x, y).frame = 0;
        }
    }
    At(0, 0).marked = 1;
    At(0, 1).marked = 1;
    At(2, 1).forceAnimate = 1;
    At(0, 1).frame = 29;
    At(2, 1).frame = 29;
    Frame();
    auto draws = Frame();
    ASSERT_EQ(draws.size(), 6u);
    // Column by column, top to bottom; each draw shows the frame the pass
    // began with. The marked (0,0) counts up from 0, (0,1) and the forced
    // (2,1) wrap 29 -> 30 -> 0, the resting tiles stay on frame 0.
    const int expected[6] = {1, 30, 0, 0, 0, 30};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(draws[i].frame, expected[i]) << i;
        EXPECT_EQ(draws[i].x, 100 + 31 * (i / 2));
        EXPECT_EQ(draws[i].y, 50 + 31 * (i % 2));
    }
}

TEST_F(BoardAnimation, ATileNoLongerHighlightedWindsBackToTheFirstFrameAndRests) {
    // The shorter way round, three frames a pass; the draw shows the frame
    // the pass began with.
    struct Case {
        int highlightedFor;
        std::vector<int> shown;
    };
    for (const Case& c : {Case{12, {12, 9, 6, 3, 0, 0}}, Case{15, {15, 12, 9, 6, 3, 0}},
                          Case{16, {16, 19, 22, 25, 28, 0}}, Case{29, {29, 0, 0, 0, 0, 0}}}) {
        game::Tile& t = At(1, 0);
        t.kind = 3;
        t.frame = 0;
        t.marked = 1;
        for (int n = 0; n < c.highlightedFor; ++n) {
            Frame();
        }
        ASSERT_EQ(t.frame, c.highlightedFor);
        t.marked = 0; // the pointer moved away
        std::vector<int> shown;
        for (std::size_t n = 0; n < c.shown.size(); ++n) {
            shown.push_back(Frame().at(0).frame);
        }
        EXPECT_EQ(shown, c.shown) << "highlighted for " << c.highlightedFor;
        EXPECT_EQ(t.frame, 0);
    }
}

TEST_F(BoardAnimation, MovedTileSlidesHomeInFiveFrames) {
    game::Tile& t = At(2, 1);
    t.kind = 4;
    t.startX = t.posX = 100 + 31 * 2;
    t.startY = t.posY = t.homeY - 3 * 31; // fell three rows
    t.step = 0;
    t.steps = 5;
    std::vector<int> ys;
    for (int n = 0; n < 6; ++n) {
        ys.push_back(Frame().at(0).y);
    }
    // From -12 to 81: 93 x step / 5 on the way, truncated.
    EXPECT_EQ(ys, (std::vector<int>{6, 25, 43, 62, 81, 81}));
    EXPECT_EQ(t.posY, t.homeY);
}

TEST_F(BoardAnimation, FragmentsFlyFallAndDieAfterAHundredFrames) {
    game::Particle& p = game::theGame->FragmentAt(1, 0, 3);
    p.kind = 5;
    p.frame = 0;
    p.startX = p.posX = 200;
    p.startY = p.posY = 100;
    p.homeX = 200 + 480;
    p.homeY = 100;
    p.step = 0;
    p.steps = 100;
    int drawn = 0, lastFrame = -1;
    for (int n = 0; n < 110; ++n) {
        auto draws = Frame();
        if (draws.empty()) {
            break;
        }
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].what, Draw::Fragment);
        EXPECT_EQ(draws[0].kind, 5);
        // The drawn frame is the one before this step, stopping at 30.
        EXPECT_EQ(draws[0].frame, std::min(n, 30));
        lastFrame = draws[0].frame;
        ++drawn;
        if (n == 0) {
            EXPECT_EQ(draws[0].x, 200 + 480 * 1 / 100);
            EXPECT_EQ(draws[0].y, 100); // the target sank only after this step
            EXPECT_EQ(p.homeY, 110);
        }
    }
    EXPECT_EQ(drawn, 101); // 100 steps, then drawn once more as it dies
    EXPECT_EQ(lastFrame, 30);
    EXPECT_EQ(p.kind, game::EMPTY);
    // The path bends down: after 100 steps the target sank 1000 pixels.
    EXPECT_EQ(p.homeY, 1100);
}

TEST_F(BoardAnimation, AFragmentAtTheEdgeOfTheCoordinatesStopsSinkingThere) {
    // A tile position from a tampered undo file can put a fragment's target
    // at the largest coordinate; its path still bends down, but no further.
    game::Particle& p = game::theGame->FragmentAt(0, 0, 0);
    p.kind = 1;
    p.startX = p.posX = p.homeX = 0;
    p.startY = p.posY = 0;
    p.homeY = INT_MAX - 5;
    p.step = 0;
    p.steps = 100;
    Frame();
    EXPECT_EQ(p.homeY, INT_MAX);
    Frame();
    EXPECT_EQ(p.homeY, INT_MAX);
    EXPECT_GT(p.posY, 0);
}

// The preview row shows the board's tiles in the room kept free above the
// board (Falling) or below it (Relapse), as large as that room allows.
TEST_F(BoardAnimation, PreviewRowFillsTheRoomAboveInFallingAndBelowInRelapse) {
    game::Game& g = *game::theGame;
    g.nextRowCount = 2;
    g.nextRow[0] = 3;
    g.nextRow[1] = 6;
    EXPECT_TRUE(Frame().empty()); // Same mode has no preview row
    struct Case {
        int tile, room, size;
    };
    const Case cases[] = {
        {31, 40, 23}, // three quarters of a tile at most
        {60, 33, 31}, // a large screen: as tall as the room (less a pixel each side)
        {20, 10, 16}, // a crowded screen: never under the old fragment size
    };
    for (const Case& c : cases) {
        game::tileWidth = game::tileHeight = c.tile;
        g.areaTop = g.originY - c.room;
        g.areaBottom = g.originY + 2 * c.tile + c.room;
        const int offset = std::max(0, (c.room - c.size) / 2);
        g.fallingMode = 1;
        g.relapseMode = 0;
        auto falling = Frame();
        ASSERT_EQ(falling.size(), 2u);
        const Draw& d = falling[1];
        EXPECT_EQ(d.what, Draw::Growing) << c.tile;
        EXPECT_EQ(d.frame, 0);
        EXPECT_EQ(d.kind, 6);
        EXPECT_EQ(d.width, c.size) << c.tile;
        EXPECT_EQ(d.height, c.size) << c.tile;
        EXPECT_EQ(d.x, 100 + c.tile + (c.tile - c.size) / 2) << c.tile;
        EXPECT_EQ(d.y, 50 - c.size - offset) << c.tile;
        if (c.room >= c.size) {
            EXPECT_GE(d.y, g.areaTop) << "runs into the frame above, tile " << c.tile;
        }
        g.fallingMode = 0;
        g.relapseMode = 1;
        auto relapse = Frame();
        ASSERT_EQ(relapse.size(), 2u);
        EXPECT_EQ(relapse[0].kind, 3);
        EXPECT_EQ(relapse[0].y, 50 + 2 * c.tile + offset) << c.tile;
        EXPECT_EQ(relapse[0].height, c.size) << c.tile;
    }
}

TEST_F(BoardAnimation, ClearsBoardChangedAndSurvivesABadBoardSize) {
    game::boardChanged = 1;
    game::theGame->columns = 500; // never sizes or indexes the grid
    game::theGame->rows = 500;
    Frame();
    EXPECT_EQ(game::boardChanged, 0);
}
