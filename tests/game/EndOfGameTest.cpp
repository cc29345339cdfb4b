// The end of a game and what follows it: the play clock across pauses,
// undo and the end, name entry, the hall of fame and the next deal.
#include <cstring>
#include <functional>

#include "GameFixture.h"
#include "game/PlayClock.h"

namespace {

using Picture = std::vector<std::string>;

class EndOfGame : public GameFixture {
protected:
    // Clears "0011" at "Hard" (2 x 12 points); the tick after the frame that
    // shows the last removal finishes the game and opens name entry.
    void PlayToTheEnd() {
        Click(0, 0);
        Click(0, 0);
        game::boardChanged = 0;
        game->GameTick();
    }

    // Typing as the keyboard does: characters go after those typed so far.
    void Type(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) {
            game::nameBuffer.Modify([&](char* buffer, std::size_t) {
                int length = buffer[0] == '\0' ? 0 : game::nameLength.load();
                buffer[length] = *c;
                buffer[length + 1] = '_';
                buffer[length + 2] = '\0';
                game::nameLength = length + 1;
            });
        }
    }

    // Enter: the name without its cursor mark is stored. The frame keeps
    // lastStatusTime at the clock, as the status line does while it runs.
    void PressEnter() {
        game::nameBuffer.Modify(
            [&](char* buffer, std::size_t) { buffer[game::nameLength] = '\0'; });
        game::lastStatusTime = clockNow;
        game->StoreHallOfFameEntry();
    }

    const game::HallOfFameEntry& Top() const {
        return game->hallOfFame[game::kSameTable].entries[0];
    }

    // The play time a saved game records, in seconds.
    int SavedPlaySeconds() {
        EXPECT_TRUE(game->SaveGame("time.sav"));
        std::istringstream in(ReadFile("time.sav"));
        int value = 0, h = 0, m = 0, s = 0;
        for (int i = 0; i < 5; ++i) {
            in >> value;
        }
        in >> h >> m >> s;
        return h * 3600 + m * 60 + s;
    }

    void Pause() {
        game::paused = 1;
        game::pauseStart = clockNow;
    }
    void Resume() { // as the pause command does it
        game::pausedTotal = game::pausedTotal + (clockNow - game::pauseStart);
        game::paused = 0;
    }
};

// Loading while paused restores the time the saved game had, undo leaves
// the time played as it is; the pause then counts once either way, and the
// hall of fame gets the time actually played.
TEST_F(EndOfGame, UndoOrLoadWhilePausedLeavesThePauseOutOnce) {
    for (bool load : {false, true}) {
        SCOPED_TRACE(load ? "load" : "undo");
        game::scoringLevel = 3;
        clockNow = 1000;
        SetBoard({"0011"});
        clockNow = 11000; // 10 s played
        ASSERT_TRUE(game->SaveGame("ten.sav"));
        Click(0, 0);
        clockNow = 20000;
        Pause(); // 19 s played
        clockNow = 50000;
        if (load) {
            ASSERT_TRUE(game->LoadGame("ten.sav"));
        } else {
            game->Undo();
        }
        const int atPause = load ? 10 : 19;
        EXPECT_EQ(SavedPlaySeconds(), atPause);
        clockNow = 60000;
        Resume();
        clockNow = 65000;
        EXPECT_EQ(SavedPlaySeconds(), atPause + 5);
        PlayToTheEnd();
        ASSERT_EQ(game::nameEntryPending, 1);
        Type("Al");
        PressEnter();
        EXPECT_EQ(Top().score, 24);
        EXPECT_EQ(Top().hours * 3600 + Top().minutes * 60 + Top().seconds, atPause + 5);
        game->hallOfFame[game::kSameTable] = game::HallOfFame{};
        game::hallOfFameShown = 0;
    }
}

// The clock stands while the player is away from the board, whatever else
// stands it meanwhile, and counts on from there once nothing holds it.
TEST_F(EndOfGame, TheClockStandsWhileHeldAndCountsOnAfterwards) {
    using game::kHoldAway;
    using game::kHoldCovered;
    struct Event {
        std::uint32_t at; // ms
        std::function<void()> what;
    };
    const auto hold = [](game::PlayClockHold reason, bool held) {
        return [=] { game::HoldPlayClock(reason, held); };
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        int playedAt20s; // seconds
    };
    const Case cases[] = {
        {"covered 2 s to 6 s",
         {{2000, hold(kHoldCovered, true)}, {6000, hold(kHoldCovered, false)}},
         16},
        {"covered and away overlapping, 2 s to 9 s",
         {{2000, hold(kHoldCovered, true)},
          {4000, hold(kHoldAway, true)},
          {6000, hold(kHoldCovered, false)},
          {9000, hold(kHoldAway, false)}},
         13},
        {"a pause inside a hold, and one that outlasts it",
         {{2000, hold(kHoldAway, true)},
          {3000, [this] { Pause(); }},
          {4000, [this] { Resume(); }},
          {5000, [this] { Pause(); }},
          {6000, hold(kHoldAway, false)},
          {8000, [this] { Resume(); }}},
         14},
        {"the game ends while held",
         {{2000, hold(kHoldAway, true)},
          {3000,
           [this] {
               game->running = 0;
               game::StopPlayClock();
           }},
          {5000, hold(kHoldAway, false)}},
         2},
        {"a new deal while held counts from the release",
         {{2000, hold(kHoldCovered, true)},
          {3000, [this] { game->NewGame(); }},
          {12000, hold(kHoldCovered, false)}},
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clockNow = 0;
        SetBoard({"0011"});
        for (const Event& event : c.events) {
            clockNow = event.at;
            event.what();
        }
        clockNow = 20000;
        EXPECT_EQ(SavedPlaySeconds(), c.playedAt20s);
        game::HoldPlayClock(kHoldAway, false);
        game::HoldPlayClock(kHoldCovered, false);
    }
}

// A board cleared in 3 s with the name typed 9 s later is entered as 3 s,
// and the clock shows 3 s meanwhile.
TEST_F(EndOfGame, TheClockStopsWhenTheGameEnds) {
    game::scoringLevel = 3;
    SetBoard({"0011"});
    clockNow = 3000;
    PlayToTheEnd();
    ASSERT_EQ(game->running, 0);
    clockNow = 12000;
    EXPECT_EQ(SavedPlaySeconds(), 3);
    Type("Al");
    PressEnter();
    EXPECT_EQ(Top().seconds, 3);
    EXPECT_EQ(Top().minutes, 0);
    EXPECT_EQ(Top().hours, 0);
}

// While the name box is open, undo and redo wait: the finished game, its
// score and the name typed so far stay until the entry is stored.
TEST_F(EndOfGame, UndoAndRedoWaitForTheName) {
    for (const char* command : {"undo", "redo"}) {
        SCOPED_TRACE(command);
        game->hallOfFame[game::kSameTable] = game::HallOfFame{};
        game::scoringLevel = 3;
        SetBoard({"0011"});
        PlayToTheEnd();
        ASSERT_EQ(game::nameEntryPending, 1);
        Type("Al");
        const Picture finished = Kinds();
        if (std::strcmp(command, "undo") == 0) {
            game->Undo();
        } else {
            game->Redo();
        }
        EXPECT_EQ(game->running, 0);
        EXPECT_EQ(game::nameEntryPending, 1);
        EXPECT_EQ(game::nameBuffer.Get(), "Al_");
        EXPECT_EQ(Kinds(), finished);
        PressEnter();
        EXPECT_STREQ(Top().name, "Al");
        EXPECT_EQ(Top().score, 24);
    }
}

// Once its entry is stored, the finished game is gone for undo.
TEST_F(EndOfGame, AStoredGameCannotBeUndoneIntoTheHallOfFameTwice) {
    game::scoringLevel = 3;
    SetBoard({"0011"});
    PlayToTheEnd();
    Type("Al");
    PressEnter();
    EXPECT_FALSE(Exists("sav.tmp"));
    game::hallOfFameShown = 0;
    const Picture dealt = Kinds();
    game->Undo();
    game->Redo();
    EXPECT_EQ(Kinds(), dealt);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game::nameEntryPending, 0);
    EXPECT_STREQ(game->hallOfFame[game::kSameTable].entries[1].name, "(no one)");
}

// The game dealt after name entry waits behind the hall-of-fame screen: no
// rows enter and its clock stands at zero until the screen closes.
TEST_F(EndOfGame, TheNextGameStartsWhenTheHallOfFameCloses) {
    for (const char* mode : {"falling", "relapse"}) {
        SCOPED_TRACE(mode);
        game->fallingMode = std::strcmp(mode, "falling") == 0;
        game->relapseMode = !game->fallingMode;
        SetBoard({"0...", "1...", "0...", "1012"});
        game->score = 50;
        game->GameTick(); // the tile in row 0 finishes the game
        ASSERT_EQ(game::nameEntryPending, 1);
        clockNow += 1000;
        Type("Al");
        PressEnter();
        ASSERT_EQ(game::hallOfFameShown, 1);
        const Picture dealt = Kinds();
        for (int i = 0; i < 100; ++i) {
            clockNow += 100;
            game->GameTick();
        }
        EXPECT_EQ(game->nextRowCount, 0);
        EXPECT_EQ(Kinds(), dealt);
        EXPECT_EQ(game->running, 1);
        EXPECT_EQ(SavedPlaySeconds(), 0);

        // The first tick after the screen closed starts the game.
        game::hallOfFameShown = 0;
        game::nextRowTick = 0;
        for (int i = 0; i < 6; ++i) {
            clockNow += 500;
            game->GameTick();
        }
        EXPECT_EQ(game->nextRowCount, 3) << "a preview tile every second tick";
        EXPECT_EQ(SavedPlaySeconds(), 2);
        game->hallOfFame = {};
    }
}

} // namespace
