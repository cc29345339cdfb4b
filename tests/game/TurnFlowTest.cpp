#include "GameFixture.h"

#include <functional>

#include "game/PlayClock.h"

namespace {

using Picture = std::vector<std::string>;

class TurnFlow : public GameFixture {
protected:
    // The game still runs, and the next tick ends it with the winning sound.
    void ExpectTheNextTickFinishes() {
        EXPECT_EQ(game->running, 1);
        game->GameTick();
        EXPECT_EQ(game->running, 0);
        EXPECT_EQ(effects, (std::vector<std::string>{"winsound.wav"}));
    }
};

// A stuck game stops with its board, score and time kept under the
// "Game Over!" box; only the player's dismissal deals the next board, and
// the stuck score never reaches the hall of fame. Whatever else puts another
// game in its place (a deal, an undo, a load) closes the box with it.
TEST_F(TurnFlow, StuckBoardStaysUnderGameOverUntilThePlayerDismissesIt) {
    struct Case {
        const char* name;
        bool endless;
        std::function<void(game::Game&)> dismiss;
        int scoreAfter, movesAfter;
    };
    const Case cases[] = {
        {"Same, dismissed", false, [](game::Game& g) { EXPECT_TRUE(g.DismissGameOver()); }, 0, 0},
        {"Endless, dismissed", true, [](game::Game& g) { EXPECT_TRUE(g.DismissGameOver()); }, 0, 0},
        {"restarted", false, [](game::Game& g) { g.RestartGame(); }, 0, 0},
        {"undone", false, [](game::Game& g) { g.Undo(); }, 5, 3},
        {"loaded", false, [](game::Game& g) { EXPECT_TRUE(g.LoadGame("before.sav")); }, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ResetSharedState();
        effects.clear();
        game::scoringLevel = 3;
        clockNow = 0;
        game->endlessMode = c.endless ? 1 : 0;
        // Endless refills what a removal leaves: its board is stuck as dealt.
        SetBoard({c.endless ? "3012" : "0012"});
        game->score = 5;
        game->moves = 3;
        ASSERT_TRUE(game->SaveGame("before.sav"));
        clockNow = 1000;
        std::vector<std::string> sounds = {"gameover.wav"};
        if (!c.endless) {
            Click(0, 0);
            EXPECT_EQ(game->running, 1); // undecided until the removal was shown
            game->GameTick();            // still not shown
            EXPECT_EQ(game::messageShown, 0);
            sounds.insert(sounds.begin(), "take.wav");
            game::boardChanged = 0;
        }
        game->GameTick();
        EXPECT_EQ(effects, sounds);
        EXPECT_EQ(game::messageShown, 1);
        EXPECT_EQ(game::messageTimed, 0);
        EXPECT_EQ(game::gameOverWaiting, 1);
        EXPECT_EQ(game::messageText.Get(), "Game Over!   ");
        EXPECT_EQ(game::nameEntryPending, 0);
        // The finished board, its score and its time stay, still.
        const std::vector<std::string> stuck = Kinds();
        EXPECT_EQ(game->score, c.endless ? 5 : 5 + 12);
        EXPECT_EQ(game->running, 0);
        clockNow = 9000;
        game->GameTick();
        EXPECT_EQ(Kinds(), stuck);
        EXPECT_EQ(game::PlayedMilliseconds(), 1000u);
        EXPECT_EQ(game::messageShown, 1);
        Click(3, 0); // the board takes no click while the box is up
        EXPECT_EQ(Kinds(), stuck);

        c.dismiss(*game);
        EXPECT_EQ(game::gameOverWaiting, 0);
        EXPECT_EQ(game::messageShown, 0);
        EXPECT_EQ(game->running, 1);
        EXPECT_EQ(game->score, c.scoreAfter);
        EXPECT_EQ(game->moves, c.movesAfter);
        EXPECT_FALSE(game->DismissGameOver()); // nothing waits any more
        EXPECT_EQ(game->hallOfFame[game::kSameTable].entries[0].score, 0);
        EXPECT_EQ(game->hallOfFame[game::kEndlessTable].entries[0].score, 0);
    }
}

TEST_F(TurnFlow, ClearedBoardFinishesAndStoresTheTypedName) {
    game::scoringLevel = 3;
    game::currentTileset.Set("jewels2.tls");
    SetBoard({"00", "00"});
    game::gameStartTime = 1000;
    game::pausedTotal = 5000;
    clockNow = 1000 + 5000 + 3723 * 1000 + 999; // 1:02:03 played when it ends
    Click(0, 0);
    game::boardChanged = 0;
    game->GameTick();
    EXPECT_EQ(effects.back(), "winsound.wav");
    EXPECT_EQ(game->running, 0);
    EXPECT_EQ(game::nameEntryPending, 1);
    EXPECT_EQ(game->CountTiles(), 0); // left as it is until a new deal

    game->GameTick(); // a finished game stays still
    EXPECT_EQ(effects.size(), 2u);

    game::nameBuffer.Set("Ann");
    game->StoreHallOfFameEntry();
    const game::HallOfFameEntry& e = game->hallOfFame[game::kSameTable].entries[0];
    EXPECT_EQ(e.score, 3 * 16);
    EXPECT_EQ((std::vector<int>{e.hours, e.minutes, e.seconds, e.kinds}),
              (std::vector<int>{1, 2, 3, 3}));
    EXPECT_STREQ(e.name, "Ann");
    EXPECT_STREQ(e.boardSize, "2 x 2");
    EXPECT_STREQ(e.tileset, "jewels2");
    EXPECT_GE(e.year, 2024);
    EXPECT_EQ(game::highlightedRow, 0);
    EXPECT_EQ(game::hallOfFameShown, 1);
    EXPECT_EQ(game::hallOfFameTable, 0);
    EXPECT_EQ(game::nameEntryPending, 0);
    EXPECT_EQ(game::nameBuffer.Get(), "");
    EXPECT_EQ(game->running, 1); // a new board is dealt
    EXPECT_EQ(game->CountTiles(), 4);
}

TEST_F(TurnFlow, EndlessFinishesAfterTheHundredthRemoval) {
    game::scoringLevel = 3;
    game->endlessMode = 1;
    SetBoard({"0011", "2233"}, 4);
    game->moves = 99;
    Click(0, 0);
    EXPECT_EQ(game->moves, 100);
    EXPECT_EQ(game->running, 1);
    game::boardChanged = 0;
    game->GameTick();
    EXPECT_EQ(game->running, 0);
    EXPECT_EQ(effects.back(), "winsound.wav");
    EXPECT_EQ(game::nameEntryPending, 1);
    const int finalScore = game->score;
    game->StoreHallOfFameEntry(); // into the Endless table, shown on its tab
    EXPECT_EQ(game->hallOfFame[game::kEndlessTable].entries[0].score, finalScore);
    EXPECT_EQ(game->hallOfFame[game::kSameTable].entries[0].score, 0);
    EXPECT_EQ(game::hallOfFameTable, 1);
}

TEST_F(TurnFlow, FallingPreviewRowDropsInAfterTwoTicksPerColumn) {
    game->fallingMode = 1;
    Deal(16, 15);
    game->TileAt(3, 14).kind = game::EMPTY; // one column without a floor tile
    game->GameTick();
    EXPECT_EQ(game->nextRowCount, 0);
    for (int i = 1; i < 31; ++i) {
        game->GameTick();
    }
    EXPECT_EQ(game->nextRowCount, 15);
    std::vector<int> preview(game->nextRow.get(), game->nextRow.get() + 15);
    game->GameTick();
    EXPECT_EQ(game->nextRowCount, 0);
    EXPECT_EQ(game->CountTiles(), 16 + 15);
    for (int x = 0; x < 15; ++x) {
        // Each new tile fell in one pass onto the tile below it.
        EXPECT_EQ(game->TileAt(x, x == 3 ? 14 : 13).kind, preview[x]) << x;
    }
    EXPECT_EQ(game->TileAt(0, 0).kind, game::EMPTY);
}

TEST_F(TurnFlow, RelapseRowPushesUpAndTheNextTickFinishes) {
    game->relapseMode = 1;
    Deal(2, 2);
    const int bottomLeft = game->TileAt(0, 1).kind;
    game->GameTick();
    game->GameTick();
    game->GameTick();
    EXPECT_EQ(game->nextRowCount, 1);
    game->GameTick(); // the row is complete and enters
    EXPECT_EQ(game->TileAt(0, 0).kind, bottomLeft);
    EXPECT_EQ(game->TileAt(0, 1).kind, game->nextRow[0]);
    EXPECT_EQ(game->TileAt(0, 1).appearing, 1);
    EXPECT_EQ(game->insertRow[1], game->nextRow[1]);
    ExpectTheNextTickFinishes();
}

TEST_F(TurnFlow, FallingRowLandingOnAFullColumnFinishesAtTheNextTick) {
    game->fallingMode = 1;
    Deal(2, 2);
    for (int i = 0; i < 4; ++i) {
        game->GameTick();
    }
    EXPECT_NE(game->TileAt(0, 0).kind, game::EMPTY); // stayed on top of the bottom tile
    ExpectTheNextTickFinishes();
}

TEST_F(TurnFlow, PendingRowOfALoadedGameWaitsUntilNothingSlides) {
    game->fallingMode = 1;
    SetBoard({"...", "...", "012"});
    for (int x = 0; x < 3; ++x) {
        game->insertRow[x] = 2 - x;
    }
    game->newRowPending = 1;
    game->TileAt(1, 2).step = 2;
    game->TileAt(1, 2).steps = 5;
    game->GameTick();
    EXPECT_EQ(game->newRowPending, 1);
    EXPECT_EQ(Kinds()[2], "012");
    game->TileAt(1, 2).step = 5;
    game->GameTick();
    EXPECT_EQ(game->newRowPending, 0);
    EXPECT_EQ(Kinds()[2], "210");
    EXPECT_EQ(game->TileAt(2, 2).appearing, 1);
}

TEST_F(TurnFlow, TickCycleRunsFromZeroToFive) {
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        game->GameTick();
        seen.push_back(game::tickCycle);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
}

// Ticks are settled (the timer may rest) only when another tick could not
// change anything before the player acts.
TEST_F(TurnFlow, TicksSettleOnlyWhenTheNextTickCouldChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(game::Game&)> setUp;
        bool settled;
    };
    const Case cases[] = {
        {"a shown Same board with a group", [](game::Game&) {}, true},
        {"an Endless board", [](game::Game& g) { g.endlessMode = 1; }, true},
        {"a removal not shown yet", [](game::Game&) { game::boardChanged = 1; }, false},
        {"Falling grows its preview row", [](game::Game& g) { g.fallingMode = 1; }, false},
        {"Relapse grows its preview row", [](game::Game& g) { g.relapseMode = 1; }, false},
        {"no game dealt yet", [](game::Game& g) { g.running = 0; }, false},
        {"held behind the hall of fame",
         [](game::Game& g) {
             g.heldBehindHallOfFame = 1;
             game::hallOfFameShown = 1;
         },
         false},
        {"the hall of fame just closed: the clock starts",
         [](game::Game& g) { g.heldBehindHallOfFame = 1; }, false},
        {"a stuck board waits for its box to be dismissed",
         [](game::Game& g) {
             const char* stuck[] = {"012", "120"};
             for (int x = 0; x < 3; ++x) {
                 for (int y = 0; y < 2; ++y) {
                     g.TileAt(x, y).kind = stuck[y][x] - '0';
                 }
             }
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->endlessMode = game->fallingMode = game->relapseMode = 0;
        game->heldBehindHallOfFame = 0;
        SetBoard({"001", "122"});
        game::boardChanged = 0;
        game::hallOfFameShown = 0;
        c.setUp(*game);
        game->GameTick();
        EXPECT_EQ(game->TicksSettled(), c.settled);
    }
    // A settled game that gets a click is busy again until its removal shows.
    game->endlessMode = game->fallingMode = game->relapseMode = 0;
    game->heldBehindHallOfFame = 0;
    SetBoard({"001", "122"});
    game::boardChanged = 0;
    game->GameTick();
    ASSERT_TRUE(game->TicksSettled());
    Click(0, 0);
    game->GameTick();
    EXPECT_FALSE(game->TicksSettled());
    game::boardChanged = 0;
    game->GameTick();
    EXPECT_TRUE(game->TicksSettled());
}

} // namespace
