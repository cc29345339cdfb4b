/*
 * Tests the board logic through the GameFixture helpers: SetBoard lays out tiles from text rows of
 * kind digits with '.' for an empty slot, Click and ClickBoard press a slot or a pixel, and Kinds
 * and Marks read the board back as text. The tests cover scoring at each difficulty, how a removal
 * drops tiles and closes columns, the Endless refill, the end test of each mode, hover
 * highlighting, the fragment burst, and how NewGame sizes and deals the board for each mode. State
 * lives both on the game object and in game:: globals such as boardChanged and scoringLevel, which
 * the tests set or reset between steps.
 */
#include "GameFixture.h"

namespace {

using Picture = std::vector<std::string>;

class Board : public GameFixture {};

TEST_F(Board, ScoresEachDifficultyByItsFormula) {
    struct Case {
        int level, colours, group, points;
    } cases[] = {
        {1, 3, 2, 0},   {2, 3, 2, 2},    {3, 3, 2, 12}, // a pair: 0, c - 1, 4c
        {1, 3, 10, 64}, {3, 5, 10, 500}, {2, 4, 5, 48},
    };
    // For n tiles and c colours the cases fit (n − 2)² at level 1, (c − 1)(n − 1)² at level 2 and
    // c·n² at level 3: 8² = 64, 3 × 4² = 48 and 5 × 10² = 500. Each board is one row of n kind-0
    // tiles followed by a kind-1 tile.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " group " << c.group);
        game::scoringLevel = c.level;
        SetBoard({std::string(c.group, '0') + "1"}, c.colours);
        // Starting from a score of 7 shows that the points are added to the score, not assigned to
        // it.
        game->score = 7;
        Click(0, 0);
        EXPECT_EQ(game->lastPoints, c.points);
        EXPECT_EQ(game->score, 7 + c.points);
        EXPECT_EQ(game->moves, 1);
        EXPECT_EQ(game::pointsFlash, 15);
        EXPECT_EQ(game::boardChanged, 1);
        // Reset so that the next case sees only the boardChanged set by its own click.
        game::boardChanged = 0;
    }
    EXPECT_EQ(effects, std::vector<std::string>(6, "take.wav"));
}

TEST_F(Board, RemovalDropsTilesAndClosesEmptyColumnsToTheRight) {
    SetBoard({
        "0..12",
        "0..21",
    });
    // Removing the pair in column 0 leaves columns 0 to 2 empty, so the tiles of columns 3 and 4
    // close up into columns 0 and 1.
    Click(0, 1);
    EXPECT_EQ(Kinds(), (Picture{"12...", "21..."}));
    // Moved tiles slide from where they were drawn to their new slot.
    const game::Tile& moved = game->TileAt(0, 0);
    EXPECT_EQ(moved.homeX, game->originX);
    // startX is where the tile was drawn, in column 3, and the slide begins at step 0 of 5.
    EXPECT_EQ(moved.startX, game->originX + 3 * game::tileWidth);
    EXPECT_EQ(moved.step, 0);
    EXPECT_EQ(moved.steps, 5);
}

TEST_F(Board, FallingTileKeepsItsRecordAndSlidesFromWhereItWasDrawn) {
    SetBoard({
        "12",
        "02",
        "01",
        "01",
        "21",
    });
    const int id = game->TileAt(0, 0).id;
    const int drawnY = game->TileAt(0, 0).posY;
    // Clicking the kind-0 run in rows 1 to 3 of column 0 lets the tile from row 0 fall three rows,
    // to row 3.
    Click(0, 2);
    EXPECT_EQ(Kinds(), (Picture{".2", ".2", ".1", "11", "21"}));
    const game::Tile& fallen = game->TileAt(0, 3);
    // The same tile record moves: it keeps its id and starts its slide at the height where it was
    // drawn.
    EXPECT_EQ(fallen.id, id);
    EXPECT_EQ(fallen.startY, drawnY);
    EXPECT_EQ(fallen.homeY, game->originY + 3 * game::tileHeight);
    EXPECT_EQ(fallen.steps, 5);
}

TEST_F(Board, EndlessRefillsEveryEmptySlotFromThePalette) {
    game->endlessMode = 1;
    SetBoard({"0012", "1200"}, 4);
    // Removing the top-left kind-0 pair makes Endless refill the two emptied slots with kinds from
    // the four-entry palette and mark them as appearing.
    Click(0, 0);
    // The pair at the top left is refilled in place; nothing else changes.
    for (int x : {0, 1}) {
        const game::Tile& tile = game->TileAt(x, 0);
        EXPECT_NE(std::find(game->palette, game->palette + 4, tile.kind), game->palette + 4);
        EXPECT_EQ(tile.appearing, 1);
    }
    EXPECT_EQ(Kinds()[1], "1200");
    EXPECT_EQ(game->TileAt(3, 0).appearing, 0);
}

// A click that removes nothing is no step to undo: it writes no undo file.
TEST_F(Board, ClickOnLoneTileOrOutsideTheSlotsChangesNothing) {
    SetBoard({"012", "122"});
    // The tile at (0, 0) has kind 1 to its right and below it, so it forms no group.
    Click(0, 0);
    EXPECT_EQ(Kinds(), (Picture{"012", "122"}));
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->moves, 0);
    EXPECT_TRUE(effects.empty());
    EXPECT_FALSE(Exists("sav.tmp"));
    EXPECT_FALSE(game->CanUndo());

    // Column 40 lies far outside the three-column board.
    game->ClickBoard(game->originX + 40 * game::tileWidth, game->originY);
    EXPECT_FALSE(Exists("sav.tmp"));
    EXPECT_FALSE(game->CanUndo());
}

TEST_F(Board, ClickActsOnThePressedSlotWhereverThePointerIsNow) {
    SetBoard({"00", "11"});
    PointAt(0, 0); // the pointer has moved on to the top group since the press
    // The press lands on a pixel inside slot (0, 1), the kind-1 row, so that group is removed and
    // the top pair falls, even though PointAt left the pointer on row 0.
    game->ClickBoard(game->originX + 1, game->originY + game::tileHeight + 1);
    EXPECT_EQ(Kinds(), (Picture{"..", "00"}));
    EXPECT_EQ(game->moves, 1);
}

TEST_F(Board, ClickWhileNotRunningChangesNothing) {
    SetBoard({"001", "112"});
    game->running = 0;
    game->hintActive = 1;
    Click(0, 0);
    EXPECT_EQ(Kinds(), (Picture{"001", "112"}));
    EXPECT_EQ(game->hintActive, 1);
    EXPECT_FALSE(Exists("sav.tmp"));
}

// CheckGameEnd returns 0 while play goes on and 1 when the game is over; in Same it returns 2 when
// only single tiles remain.
TEST_F(Board, EndTestOfEachMode) {
    struct Case {
        const char* name;
        int mode; // 0 Same, 1 Endless, 2 Falling, 3 Relapse
        Picture board;
        int moves;
        int expected;
    } cases[] = {
        {"group left", 0, {"01", "01"}, 0, 0},
        {"single tiles left", 0, {"01", "10"}, 0, 2},
        {"cleared", 0, {"..", ".."}, 0, 1},
        {"endless at 100 removals with groups", 1, {"00", "00"}, 100, 1},
        {"endless at 99 removals", 1, {"00", "00"}, 99, 0},
        {"falling, tile in row 0", 2, {"0.", "01"}, 0, 1},
        {"relapse, row 0 empty even when stuck", 3, {"..", "01"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At most one mode flag is set for each case; with none set the game is in Same.
        game->endlessMode = c.mode == 1;
        game->fallingMode = c.mode == 2;
        game->relapseMode = c.mode == 3;
        SetBoard(c.board);
        game->moves = c.moves;
        EXPECT_EQ(game->CheckGameEnd(), c.expected);
    }
    // A stopped game reports no end, even on the last case's board.
    game->running = 0;
    EXPECT_EQ(game->CheckGameEnd(), 0);
}

TEST_F(Board, ClearedBoardCountsOnlyAfterTheRemovalWasShown) {
    SetBoard({"00", ".."});
    Click(0, 0);
    EXPECT_EQ(game->CountTiles(), 0);
    EXPECT_EQ(game->running, 1); // the click's end test saw boardChanged
    EXPECT_EQ(game::redrawRequested, 1);
    // Clearing boardChanged, as happens once the removal has been drawn, lets the next end test
    // see the empty board.
    game::boardChanged = 0;
    EXPECT_EQ(game->CheckGameEnd(), 1);
}

TEST_F(Board, HoverHighlightsTheGroupUnderTheCursor) {
    SetBoard({
        "001",
        "011",
        "221",
    });
    // A few pixels left of column 0, inside the board area, is still column 0.
    game::cursorX = game->originX - 3;
    game::cursorY = game->originY + game::tileHeight / 2;
    // The check only means something while the cursor is still inside the board area.
    ASSERT_GE(game::cursorX, game->areaLeft);
    game->UpdateHover(0, 0);
    // The three connected kind-0 tiles are marked '#'.
    EXPECT_EQ(Marks(), (Picture{"##.", "#..", "..."}));

    // A growing tile keeps the highlight there was.
    game->TileAt(2, 0).appearing = 1;
    PointAt(2, 0);
    game->UpdateHover(0, 0);
    EXPECT_EQ(Marks(), (Picture{"##.", "#..", "..."}));

    // A lone tile is no group.
    game->TileAt(2, 0).appearing = 0;
    // Column 2 becomes 0, 2, 0 from the top, so (2, 2) has only kind-2 neighbours and forms no
    // group.
    game->TileAt(2, 0).kind = 0;
    game->TileAt(2, 1).kind = 2;
    game->TileAt(2, 2).kind = 0;
    PointAt(2, 2);
    game->UpdateHover(0, 0);
    EXPECT_EQ(Marks(), (Picture{"...", "...", "..."}));

    // Leaving the board area clears the highlight.
    PointAt(0, 0);
    // Hovering over a group first means that leaving the area has a highlight to clear.
    game->UpdateHover(0, 0);
    game::cursorX = game->areaRight + 1;
    game->UpdateHover(0, 0);
    EXPECT_EQ(Marks(), (Picture{"...", "...", "..."}));
    EXPECT_EQ(game->hoverActive, 0);
}

TEST_F(Board, RemovedTilesBurstIntoEightFragmentsOnlyWhenEnabled) {
    SetBoard({"001"});
    const int x0 = game->TileAt(0, 0).posX, y0 = game->TileAt(0, 0).posY;
    Click(0, 0);
    // Fragment 0 flies to the right: it starts one pixel in, travels 480 pixels over 100 steps and
    // does not move vertically.
    const game::Particle& right = game->FragmentAt(0, 0, 0);
    EXPECT_EQ(right.kind, 0);
    EXPECT_EQ(right.startX, x0 + 1);
    EXPECT_EQ(right.homeX, x0 + 480);
    EXPECT_EQ(right.homeY, y0);
    EXPECT_EQ(right.steps, 100);
    // Just short of a quarter and a half turn: 319 down, 479 left.
    EXPECT_EQ(game->FragmentAt(0, 0, 2).homeY, y0 + 319);
    EXPECT_EQ(game->FragmentAt(0, 0, 4).homeX, x0 - 479);
    // The second removed tile, at (1, 0), also bursts into eight fragments of its kind.
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(game->FragmentAt(1, 0, j).kind, 0);
    }

    game::particlesEnabled = 0;
    SetBoard({"..1", "001"});
    // The stored fragments are emptied first, so any fragment found after the next click could
    // only come from it.
    for (auto& slot : (*game->particles)[0]) {
        for (game::Particle& p : slot) {
            p.kind = game::EMPTY;
        }
    }
    Click(0, 1);
    EXPECT_EQ(game->lastPoints, 0);
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(game->FragmentAt(0, 1, j).kind, game::EMPTY);
    }
}

TEST_F(Board, NewGameLaysOutAndDealsByMode) {
    Deal(16, 15, 5);
    EXPECT_EQ(game->areaLeft, 204);
    EXPECT_EQ(game->areaRight, 984);
    EXPECT_EQ(game::tileWidth, 48);
    // The board area runs from 204 to 984, and 16 tiles of 48 pixels take 768, so originX = (984 −
    // 768 − 204) / 2 + 204 = 210, which centres the board.
    EXPECT_EQ(game->originX, (984 - 16 * 48 - 204) / 2 + 204);
    // Tile ids run down each column before moving on to the next.
    EXPECT_EQ(game->TileAt(1, 0).id, 16); // dealt column by column
    EXPECT_EQ(game->running, 1);
    EXPECT_EQ(game::resizeRequested, 1);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(game->palette[i], game->palette[j]);
        }
    }
    // Every dealt tile starts out appearing, so all 240 grow in.
    int growing = 0;
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 15; ++y) {
            growing += game->TileAt(x, y).appearing;
        }
    }
    EXPECT_EQ(growing, 16 * 15);

    // Falling leaves room for the preview row and deals only the bottom row.
    game->fallingMode = 1;
    game->NewGame();
    // In Falling the tiles shrink to 730 / 16 = 45 pixels to leave room for the preview row.
    EXPECT_EQ(game::tileWidth, 730 / 16);
    // Only the bottom row is dealt, which is 16 tiles in row 14.
    EXPECT_EQ(game->CountTiles(), 16);
    EXPECT_NE(game->TileAt(5, 14).kind, game::EMPTY);
    // A whole tile of that room lies on the preview row's side of the board:
    // above it in Falling, below it in Relapse.
    EXPECT_GE(game->originY - game->areaTop, game::tileHeight);
    EXPECT_LE(game->originY + 15 * game::tileHeight, game->areaBottom);
    game->fallingMode = 0;
    game->relapseMode = 1;
    game->NewGame();
    EXPECT_GE(game->areaBottom - (game->originY + 15 * game::tileHeight), game::tileHeight);
    EXPECT_GE(game->originY, game->areaTop);
}

} // namespace
