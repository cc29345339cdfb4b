#include <climits>

#include "GameFixture.h"

namespace {

using Picture = std::vector<std::string>;

class Undo : public GameFixture {};

TEST_F(Undo, TakesBackTheLatestClickOnce) {
    game::scoringLevel = 3;
    SetBoard({"0012", "0112"});
    Click(1, 1); // the 1s: 3 tiles
    Click(0, 1); // the 0s
    ASSERT_EQ(game->moves, 2);
    const int scoreAfterFirst = 3 * 9;
    game->Undo();
    EXPECT_EQ(game->score, scoreAfterFirst);
    EXPECT_EQ(game->moves, 1);
    EXPECT_EQ(game::redrawRequested, 1);
    EXPECT_FALSE(Exists("sav.tmp"));
    const Picture afterFirst = Kinds();

    game->Undo(); // nothing left to undo
    EXPECT_EQ(Kinds(), afterFirst);
    EXPECT_EQ(game->moves, 1);
}

TEST_F(Undo, LoneTileClickThenUndoShowsNoChange) {
    SetBoard({"012", "122"});
    Click(0, 0);
    game->TileAt(2, 1).kind = 0; // changed after the click
    game->Undo();
    EXPECT_EQ(Kinds(), (Picture{"012", "122"}));
}

TEST_F(Undo, AfterAFinishedGameBringsBackTheLastGroupAndResumes) {
    SetBoard({"00"});
    Click(0, 0);
    game::boardChanged = 0;
    game->GameTick();
    ASSERT_EQ(game->running, 0);
    game->Undo();
    EXPECT_EQ(Kinds(), (Picture{"00"}));
    EXPECT_EQ(game->running, 1);
}

TEST_F(Undo, DamagedUndoFileIsDroppedAndChangesNothing) {
    SetBoard({"001"});
    Click(0, 0);
    WriteFile("sav.tmp", "0\n0 \n0\n5\n1\n0\n0\n0\n99\n");
    const Picture before = Kinds();
    game->Undo();
    EXPECT_EQ(Kinds(), before);
    EXPECT_EQ(game->columns, 3);
    EXPECT_FALSE(Exists("sav.tmp"));
}

// The undo file restores tile positions and counters as written, so a
// tampered one can bring values at the very ends of int into play.
TEST_F(Undo, TamperedUndoFileCannotOverflowWhatTheNextRemovalComputes) {
    SetBoard({"00"});
    WriteFile("sav.tmp", "0\n0 \n0\n0\n2147483647\n0\n0\n0\n2\n1\n3\n31\n0\n0\n 0 1 2t.tls\n"
                         "\n0 0 2147483647 2147483647 0 0 0 0 0 0 0 0 0 0 "
                         "\n0 0 -2147483648 -2147483648 0 0 0 0 0 0 0 0 0 0 ");
    game->Undo();
    ASSERT_EQ(game->moves, INT_MAX);
    Click(0, 0);
    EXPECT_EQ(game->moves, INT_MAX); // counts no further than an int goes

    // Fragments start and aim as far as an int reaches, never wrapping round.
    const game::Particle& right = game->FragmentAt(0, 0, 0);
    EXPECT_EQ(right.startX, INT_MAX);
    EXPECT_EQ(right.homeX, INT_MAX);
    const game::Particle& down = game->FragmentAt(0, 0, 2);
    EXPECT_EQ(down.homeY, INT_MAX);
    const game::Particle& left = game->FragmentAt(1, 0, 4);
    EXPECT_EQ(left.homeX, INT_MIN);
    const game::Particle& up = game->FragmentAt(1, 0, 6);
    EXPECT_EQ(up.homeY, INT_MIN);
}

TEST_F(Undo, RestartDealsAFreshBoardAndClearKeepsItStill) {
    SetBoard({"00", "11"});
    game->hintActive = 1;
    game::hallOfFameShown = 1;
    clockNow = 777;
    game->RestartGame();
    EXPECT_EQ(game->hintActive, 0);
    EXPECT_EQ(game::hallOfFameShown, 0);
    EXPECT_EQ(game::gameStartTime, 777u);
    EXPECT_EQ(game->CountTiles(), 4);
    EXPECT_EQ(game->running, 1);

    game->ClearBoard();
    EXPECT_EQ(game->CountTiles(), 0);
    EXPECT_EQ(game->running, 0);
    EXPECT_EQ(game->FragmentAt(1, 1, 7).kind, game::EMPTY);
}

} // namespace
