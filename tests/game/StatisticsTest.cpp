/*
 * Exercises the player records. Statistics keeps one record per key of mode, difficulty, columns
 * and rows and turns its records to and from a versioned text. The game itself records finished
 * and abandoned games, daily-board results and hall-of-fame board codes in files that a new Game
 * reads back. The last test kills a process in the middle of repeated saves to show the stored
 * file still loads.
 */
#include "tests/game/GameFixture.h"

#include "game/BoardCode.h"
#include "game/DailyBoard.h"
#include "game/ScoreCodes.h"
#include "game/Statistics.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using game::BoardMode;
using game::StatisticsKey;

// Key fields: mode, difficulty 2, 18 columns, 16 rows.
const StatisticsKey kSame{BoardMode::Same, 2, 18, 16};

TEST(Statistics, CountsGamesRunsAndBests) {
    game::Statistics s;
    // score, seconds, cleared
    const int games[][3] = {{300, 200, 1}, {500, 150, 1}, {100, 90, 0},
                            {200, 180, 1}, {250, 170, 1}, {900, 400, 1}};
    // Totals: 6 played, 5 cleared, 300+500+100+200+250+900 = 2250 points; after the uncleared
    // 100-point game three cleared games follow, so the current and the longest streak are both 3,
    // the first run being only 2.
    for (const auto& g : games) {
        s.Record(kSame, g[0], g[1], g[2] != 0);
    }
    s.Record({BoardMode::Falling, 2, 18, 16}, 40, 30, false);
    const game::StatisticsRecord* r = s.Find(kSame);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->played, 6);
    EXPECT_EQ(r->cleared, 5);
    EXPECT_EQ(r->bestScore, 900);
    EXPECT_EQ(r->totalScore, 2250);
    EXPECT_EQ(r->bestSeconds, 150); // the 90 s game did not clear its board
    EXPECT_EQ(r->streak, 3);
    EXPECT_EQ(r->longestStreak, 3);
    const game::StatisticsRecord* falling = s.Find({BoardMode::Falling, 2, 18, 16});
    ASSERT_NE(falling, nullptr);
    // A key with no cleared game has no best time, held as -1.
    EXPECT_EQ(falling->bestSeconds, -1);
    EXPECT_EQ(falling->streak, 0);
    EXPECT_EQ(s.Find({BoardMode::Same, 1, 18, 16}), nullptr);

    game::Statistics back;
    // Text and Parse must round-trip every record, the Falling one included.
    ASSERT_TRUE(back.Parse(s.Text())) << s.Text();
    EXPECT_EQ(back.Records(), s.Records());
}

TEST(Statistics, RefusesDamagedText) {
    game::Statistics s;
    s.Record(kSame, 300, 200, true);
    s.Record({BoardMode::Endless, 1, 16, 15}, 50, 20, false);
    const std::string good = s.Text();
    // Every text cut short is refused, also at a line's end.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // Parsing into a copy of s that fails must leave the copy's records as they were.
        game::Statistics cut = s;
        EXPECT_FALSE(cut.Parse(good.substr(0, n))) << n;
        EXPECT_EQ(cut.Records(), s.Records());
    }
    // After the key, a record gives played, cleared, best score, total score, best seconds, streak
    // and longest streak; the cases also refuse another version, a repeated key, a trailing blank,
    // a leading zero, an overflowing total, \r\n line ends and a capitalised mode.
    const std::string bad[] = {
        "statistics 2\nend\n",
        "statistics 1\nsame 2 18 16 1 1 300 300 200 1 1\nsame 2 18 16 1 1 300 300 200 1 1\nend\n",
        "statistics 1\nsame 4 18 16 1 1 300 300 200 1 1\nend\n", // no such difficulty
        "statistics 1\nsame 2 51 16 1 1 300 300 200 1 1\nend\n", // no such size
        "statistics 1\nsame 2 18 16 1 2 300 300 200 1 1\nend\n", // more cleared than played
        "statistics 1\nsame 2 18 16 1 1 300 300 200 2 1\nend\n", // streak above the longest
        "statistics 1\nsame 2 18 16 1 1 300 300 -1 1 1\nend\n",  // cleared without a time
        "statistics 1\nsame 2 18 16 2 0 900 300 -1 0 0\nend\n",  // best above the total
        "statistics 1\nsame 2 18 16 -1 0 0 0 -1 0 0\nend\n",
        "statistics 1\nsame 2 18 16 1 1 300 300 200 1 1 \nend\n", // trailing blank
        "statistics 1\nsame 2 18 16 1 1 0300 300 200 1 1\nend\n",
        "statistics 1\nsame 2 18 16 1 1 300 99999999999999999999 200 1 1\nend\n",
        "statistics 1\r\nend\r\n",
        "statistics 1\nSame 2 18 16 1 1 300 300 200 1 1\nend\n",
    };
    for (const std::string& text : bad) {
        game::Statistics read;
        EXPECT_FALSE(read.Parse(text)) << text;
    }
}

using PlayerRecords = GameFixture;

// A board of one kind and two tiles: one click clears it.
void DealTwoTileBoard(game::Game& g) {
    // One kind on two slots makes the whole board a single group.
    g.columns = 2;
    g.rows = 1;
    g.colourCount = 1;
    g.NewGame();
}

TEST_F(PlayerRecords, GamesAreCountedOnceAndSurviveARestart) {
    game::scoringLevel = 2;
    DealTwoTileBoard(*game);
    Click(0, 0);
    game::boardChanged = 0;
    game->GameTick(); // finished: the board is empty
    game->GameTick();
    EXPECT_EQ(game->running, 0);
    // A game abandoned after a removal counts as played, not cleared.
    Deal(4, 1, 2);
    // SetBoard replaces the dealt tiles so the click at (0,0) removes the 00 group, and the next
    // Deal abandons that game after its removal.
    SetBoard({"0011"}, 2);
    Click(0, 0);
    Deal(4, 1, 2);
    // A game dealt and replaced untouched does not count.
    Deal(4, 1, 2);

    // The new Game must find the records on disk; the third deal, still untouched when the game is
    // destroyed, leaves no count.
    game.reset();
    game = std::make_unique<game::Game>();
    const game::StatisticsRecord* two = game::TheStatistics().Find({BoardMode::Same, 2, 2, 1});
    const game::StatisticsRecord* four = game::TheStatistics().Find({BoardMode::Same, 2, 4, 1});
    ASSERT_NE(two, nullptr);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(two->played, 1);
    EXPECT_EQ(two->cleared, 1);
    EXPECT_EQ(two->streak, 1);
    EXPECT_EQ(four->played, 1);
    EXPECT_EQ(four->cleared, 0);
    // Only the 2-by-1 and 4-by-1 keys exist.
    EXPECT_EQ(game::TheStatistics().Records().size(), 2u);
}

TEST_F(PlayerRecords, DailyBoardKeepsTheBestOfTheDay) {
    game::DailyResult r;
    // Arguments: day, score, seconds and whether the board was cleared.
    game::AddDailyGame(r, 20261217, 300, 200, false);
    game::AddDailyGame(r, 20261217, 500, 250, true);
    game::AddDailyGame(r, 20261217, 500, 240, false);
    game::AddDailyGame(r, 20261217, 100, 10, true);
    // Four games are counted; the 240 s and the flag 0 kept with the best score of 500 are those
    // of the second 500-point game.
    EXPECT_EQ(r, (game::DailyResult{20261217, 4, 500, 240, 0}));
    game::AddDailyGame(r, 20261218, 50, 60, false); // a new day starts afresh
    EXPECT_EQ(r, (game::DailyResult{20261218, 1, 50, 60, 0}));
    game::DailyResult back;
    ASSERT_TRUE(game::ParseDaily(game::DailyText(r), back));
    EXPECT_EQ(back, r);
    for (const char* bad :
         {"daily 1\n20261318 1 50 60 0\nend\n", "daily 1\n20261218 0 50 60 0\nend\n",
          "daily 1\n20261218 1 50 60 2\nend\n", "daily 1\n20261218 1 50 60 0\n"}) {
        EXPECT_FALSE(game::ParseDaily(bad, back)) << bad;
    }

    // Played in the game: only today's board counts.
    game::RequestDailyDeal();
    game->NewGame();
    EXPECT_TRUE(game::PlayingDailyBoard());
    EXPECT_EQ(game->columns, 18);
    game->moves = 1; // as if a group had been removed; then the game is given up
    // Replacing the daily game after a move records it as played in the daily file under today's
    // day number.
    Deal(16, 15, 3);
    EXPECT_FALSE(game::PlayingDailyBoard());
    game::DailyResult stored;
    ASSERT_TRUE(game::LoadDailyResult(stored, game::kDailyFileName));
    EXPECT_EQ(stored.played, 1);
    EXPECT_EQ(stored.day, game::DayNumber(game::SecondsSince1970()));
}

TEST_F(PlayerRecords, HallOfFameEntriesKeepTheirBoardCodes) {
    DealTwoTileBoard(*game);
    game::scoringLevel = 3; // two tiles of one kind score 1 x 2 x 2 at Hard
    // The code is taken while the dealt board is intact, before the click empties it.
    const auto code = game::CurrentBoardCode();
    ASSERT_TRUE(code);
    Click(0, 0);
    game::boardChanged = 0;
    game->GameTick();
    ASSERT_TRUE(game::nameEntryPending);
    game::nameBuffer.Set("Ann_");
    game::nameLength = 3;
    game->StoreHallOfFameEntry();
    const game::HallOfFameEntry& entry = game->hallOfFame[game::kSameTable].entries[0];
    ASSERT_EQ(entry.score, 4);

    game.reset();
    game = std::make_unique<game::Game>();
    // After a restart the stored entry yields the same code for the Same table, but none when read
    // as an endless-table entry.
    EXPECT_EQ(game::CodeOfEntry(game::kSameTable, game->hallOfFame[game::kSameTable].entries[0]),
              code);
    EXPECT_EQ(game::CodeOfEntry(game::kEndlessTable, game->hallOfFame[game::kSameTable].entries[0]),
              std::nullopt);
    // The hall-of-fame file kept its format: 41 lines.
    const std::string text = ReadFile("scoressame.dat");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 41);
}

// A write killed at any moment leaves the old file or the new one.
TEST_F(PlayerRecords, AKilledWriteLeavesAWholeFile) {
    game::Statistics s;
    // Two hundred records over three difficulties and many sizes give each save a sizeable file
    // for the kill to interrupt.
    for (int i = 0; i < 200; ++i) {
        s.Record({BoardMode::Same, 1 + i % 3, 1 + i % 50, 1 + i / 50}, i, i, i % 2 == 0);
    }
    ASSERT_TRUE(game::SaveStatistics(s, game::kStatisticsFileName));
    for (int round = 0; round < 20; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child sends one byte once it runs, then saves without end, each save adding a game
        // to kSame; _exit on a failed write keeps the child from running the test framework's
        // shutdown.
        if (child == 0) {
            game::Statistics mine = s;
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1) {
                _exit(1);
            }
            for (int i = 0;; ++i) {
                mine.Record(kSame, i, i, true);
                game::SaveStatistics(mine, game::kStatisticsFileName);
            }
        }
        char byte = 0;
        // Waiting for the byte makes the kill land only after the child is running.
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
        // The delay grows from 1 ms by 1.5 ms each round, so the kill falls at different points of
        // a save.
        usleep(static_cast<useconds_t>(1000 + round * 1500));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        game::Statistics read;
        // Wherever the kill hit, the file must load and hold at least the first records, since the
        // child only adds to them.
        ASSERT_TRUE(game::LoadStatistics(read, game::kStatisticsFileName)) << round;
        EXPECT_GE(read.Records().size(), s.Records().size());
    }
}

} // namespace
