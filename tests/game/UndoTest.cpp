#include <climits>
#include <filesystem>
#include <utility>

#include "GameFixture.h"
#include "game/PlayClock.h"

namespace {

using Picture = std::vector<std::string>;

class Undo : public GameFixture {};

TEST_F(Undo, ALoneTileOrAnEmptySlotIsNoStep) {
    game::scoringLevel = 3;
    SetBoard({"0012", "0112"});
    Click(1, 1); // the 1s: 3 tiles
    const Picture afterFirst = Kinds();
    Click(3, 1); // the 2s
    Click(0, 1); // a lone 0 now
    Click(3, 0); // an empty slot
    game->Undo();
    EXPECT_EQ(Kinds(), afterFirst);
    EXPECT_EQ(game->score, 3 * 9);
    EXPECT_EQ(game->moves, 1);
    EXPECT_EQ(game::redrawRequested, 1);
    game->Undo();
    EXPECT_EQ(Kinds(), (Picture{"0012", "0112"}));
    EXPECT_FALSE(game->CanUndo());
    EXPECT_TRUE(game->CanRedo());
}

// The undo file holds, in the saved-game format, the game as the next undo
// will bring it back; with nothing left to undo there is none.
TEST_F(Undo, TheUndoFileHoldsTheStepTheNextUndoRestores) {
    game::scoringLevel = 3;
    SetBoard({"0011", "2211"});
    const Picture dealt = Kinds();
    Click(0, 0);
    const Picture afterFirst = Kinds();
    Click(2, 0);
    auto undoFileBoard = [&] {
        std::filesystem::copy_file(Path("sav.tmp"), Path("check.sav"),
                                   std::filesystem::copy_options::overwrite_existing);
        // A second game reads it: loading into this one would end its history.
        // Made, that game removes the undo file; it is put back.
        game::Game reader;
        std::filesystem::copy_file(Path("check.sav"), Path("sav.tmp"));
        EXPECT_TRUE(reader.LoadGame("check.sav"));
        Picture picture;
        for (int y = 0; y < reader.rows; ++y) {
            std::string line;
            for (int x = 0; x < reader.columns; ++x) {
                const int kind = reader.TileAt(x, y).kind;
                line += kind == game::EMPTY ? '.' : static_cast<char>('0' + kind);
            }
            picture.push_back(line);
        }
        return std::pair{picture, reader.score};
    };
    ASSERT_TRUE(Exists("sav.tmp"));
    EXPECT_EQ(undoFileBoard(), (std::pair{afterFirst, 3 * 4}));
    game->Undo();
    EXPECT_EQ(undoFileBoard(), (std::pair{dealt, 0}));
    game->Undo();
    EXPECT_FALSE(Exists("sav.tmp"));
    game->Redo();
    EXPECT_EQ(undoFileBoard(), (std::pair{dealt, 0}));
}

// An undo file with no step in memory (a board put there by hand) is one
// step back; the time played stays, and a damaged file changes nothing.
TEST_F(Undo, AnUndoFileWithoutAStepInMemoryIsOneStepBack) {
    SetBoard({"0011", "2211"});
    ASSERT_TRUE(game->SaveGame("known.sav"));
    SetBoard({"012", "120"});
    clockNow = 7000;
    std::filesystem::copy_file(Path("known.sav"), Path("sav.tmp"));
    game->Undo();
    EXPECT_EQ(Kinds(), (Picture{"0011", "2211"}));
    EXPECT_EQ(game::PlayedMilliseconds(), 7000u);
    EXPECT_FALSE(Exists("sav.tmp"));

    WriteFile("sav.tmp", "0\n0 \n0\n5\n1\n0\n0\n0\n99\n");
    game->Undo();
    EXPECT_EQ(Kinds(), (Picture{"0011", "2211"}));
    EXPECT_FALSE(Exists("sav.tmp"));
}

// The clock counts on through undo and redo: time played is never taken
// back.
TEST_F(Undo, UndoAndRedoLeaveTheTimePlayed) {
    clockNow = 1000;
    SetBoard({"0011"});
    clockNow = 5000;
    Click(0, 0);
    clockNow = 9000;
    game->Undo();
    EXPECT_EQ(game::PlayedMilliseconds(), 8000u);
    clockNow = 12000;
    game->Redo();
    EXPECT_EQ(game::PlayedMilliseconds(), 11000u);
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

// A new deal or a loaded game starts with nothing to undo or redo.
TEST_F(Undo, RestartLoadAndANewDealStartAFreshHistory) {
    const std::pair<const char*, void (*)(game::Game&)> starts[] = {
        {"restart", [](game::Game& g) { g.RestartGame(); }},
        {"load", [](game::Game& g) { ASSERT_TRUE(g.LoadGame("before.sav")); }},
        {"play",
         [](game::Game& g) {
             g.ClearBoard();
             g.NewGame();
         }},
        {"deal", [](game::Game& g) { g.NewGame(); }},
    };
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        SetBoard({"0011", "2233"});
        ASSERT_TRUE(game->SaveGame("before.sav"));
        Click(0, 0);
        Click(0, 1);
        game->Undo(); // one to undo and one to redo
        start(*game);
        const Picture fresh = Kinds();
        EXPECT_FALSE(game->CanUndo());
        EXPECT_FALSE(game->CanRedo());
        EXPECT_FALSE(Exists("sav.tmp"));
        game->Undo();
        game->Redo();
        EXPECT_EQ(Kinds(), fresh);
    }
}

// A stuck board is replaced by a new deal at once, but undo still brings
// back the game before its last removal.
TEST_F(Undo, AStuckBoardsReplacementKeepsTheHistory) {
    SetBoard({"0012", "3345"});
    Click(0, 0);
    Click(0, 1); // stuck once shown; dismissed, a new board is dealt
    game::boardChanged = 0;
    game->ResolveGameEnd("Game Over!");
    ASSERT_EQ(game::messageShown, 1);
    ASSERT_TRUE(game->DismissGameOver());
    ASSERT_EQ(game->moves, 0);
    game->Undo();
    EXPECT_EQ(Kinds(), (Picture{"..12", "3345"}));
    EXPECT_EQ(game->moves, 1);
    game->Undo();
    EXPECT_EQ(Kinds(), (Picture{"0012", "3345"}));
}

// A loaded file's tile positions and counters come back as written, so a
// tampered one can bring values at the very ends of int into play.
TEST_F(Undo, TamperedSavedGameCannotOverflowWhatTheNextRemovalComputes) {
    SetBoard({"00"});
    WriteFile("t.sav", "0\n0 \n0\n0\n2147483647\n0\n0\n0\n2\n1\n3\n31\n0\n0\n 0 1 2t.tls\n"
                       "\n0 0 2147483647 2147483647 0 0 0 0 0 0 0 0 0 0 "
                       "\n0 0 -2147483648 -2147483648 0 0 0 0 0 0 0 0 0 0 ");
    ASSERT_TRUE(game->LoadGame("t.sav"));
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
