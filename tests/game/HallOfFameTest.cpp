/*
 * Checks the hall of fame: the files written when the game object is destroyed, the rank a score
 * earns, where StoreHallOfFameEntry puts a new row, and how LoadHallOfFame reads good and damaged
 * files. EntryText builds one row in the file's four-line layout, and TableOf fills the leading
 * scores of an otherwise default table. Destroying game writes every table and constructing a Game
 * reads them back, so the tests order reset, WriteFile and make_unique around that.
 */
#include "GameFixture.h"

namespace {

class HallOfFameFiles : public GameFixture {
protected:
    // One row is a line of ten numbers (the score first; the year field reads 2025, as the
    // round-trip test checks), then the name, board size and tileset lines.
    static std::string EntryText(int score, const std::string& name, const std::string& size,
                                 const std::string& tileset) {
        return std::to_string(score) + " 0 1 2 3 4 2025 5 0 0\n" + name + "\n" + size + "\n" +
               tileset + "\n";
    }
    // Only the first scores.size() rows get a score; the others keep their default of 0. More than
    // ten scores would write past the table.
    static game::HallOfFame TableOf(std::initializer_list<int> scores) {
        game::HallOfFame table;
        int i = 0;
        for (int s : scores) {
            table.entries[i++].score = s;
        }
        return table;
    }
};

TEST_F(HallOfFameFiles, EmptyTablesAreWrittenAtShutdown) {
    // Destroying the game writes each table file, so the fresh default tables are on disk to
    // compare.
    game.reset();
    std::string expected = "1\n";
    for (int i = 0; i < 10; ++i) {
        expected += "0 0 0 0 0 0 0 0 0 0\n(no one)\n(none)\n(none)\n";
    }
    for (const char* name : game::kHallOfFameFileNames) {
        EXPECT_EQ(ReadFile(name), expected) << name;
    }
}

// A score ties downward: the rank is the first row whose score is strictly lower, so 400 in {500,
// 400, 400, 300} lands at 3, and a score that beats no row (0 against the zero-filled tail, or 9
// against a full table of 9s) gets -1.
TEST_F(HallOfFameFiles, RankTakesTheRowBelowEqualScores) {
    struct Case {
        game::HallOfFame table;
        int score, rank;
    } cases[] = {
        {TableOf({500, 400, 400, 300}), 400, 3},
        {TableOf({500, 400, 400, 300}), 501, 0},
        {TableOf({500, 400, 400, 300}), 300, 4},
        {TableOf({500, 400, 400, 300}), 0, -1},
        {TableOf({}), 0, -1},
        {TableOf({}), 1, 0},
        {TableOf({9, 9, 9, 9, 9, 9, 9, 9, 9, 9}), 9, -1},
        {TableOf({9, 9, 9, 9, 9, 9, 9, 9, 9, 8}), 9, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::RankInHallOfFame(c.score, c.table), c.rank) << c.score;
    }
}

TEST_F(HallOfFameFiles, NewEntryGoesBelowEqualScoresAndKeepsTheOrder) {
    game::HallOfFame& table = game->hallOfFame[game::kFallingTable];
    table = TableOf({500, 400, 400, 300});
    std::strcpy(table.entries[1].name, "first");
    std::strcpy(table.entries[2].name, "second");
    // These fields feed the new row: columns and rows become "20 x 18", colourCount becomes kinds.
    game->fallingMode = 1;
    game->columns = 20;
    game->rows = 18;
    game->colourCount = 5;
    game->score = 400;
    game::currentTileset.Set("jewels2.tls");
    game::nameBuffer.Set("abcdefghijklmnopqrst"); // the longest name that can be typed
    game::nameEntryPending = 1;
    // 1700000000 s after 1970 is 14 November 2023, 22:13:20 UTC.
    game::SetDateSource([] { return std::int64_t{1700000000}; });
    game->StoreHallOfFameEntry();
    game::SetDateSource(nullptr);
    // Row 3 is the new one: it sits below both earlier 400s, and the old 300 moves down to row 4.
    EXPECT_EQ(game::highlightedRow, 3);
    EXPECT_EQ(game::hallOfFameTable, 2);
    std::vector<int> scores;
    for (const game::HallOfFameEntry& e : table.entries) {
        scores.push_back(e.score);
    }
    EXPECT_EQ(scores, (std::vector<int>{500, 400, 400, 400, 300, 0, 0, 0, 0, 0}));
    // The earlier equal scores keep their order: "second" stays in row 2.
    EXPECT_STREQ(table.entries[2].name, "second");
    EXPECT_STREQ(table.entries[3].name, "abcdefghijklmnopqrst");
    EXPECT_STREQ(table.entries[3].boardSize, "20 x 18");
    // The tileset is stored without its ".tls" extension.
    EXPECT_STREQ(table.entries[3].tileset, "jewels2");
    EXPECT_EQ(table.entries[3].kinds, 5);
    EXPECT_EQ(table.entries[3].day, 14);
    EXPECT_EQ(table.entries[3].month, 11);
    EXPECT_EQ(table.entries[3].year, 2023);
}

TEST_F(HallOfFameFiles, ScoreThatDoesNotQualifyOnlyShowsTheTable) {
    game->score = 0;
    game::nameEntryPending = 1;
    game::nameBuffer.Set("Bo");
    game->StoreHallOfFameEntry();
    EXPECT_EQ(game::nameEntryPending, 0);
    EXPECT_EQ(game::hallOfFameShown, 1);
    EXPECT_EQ(game::highlightedRow, -1);
    EXPECT_STREQ(game->hallOfFame[game::kSameTable].entries[0].name, "(no one)");
    EXPECT_EQ(game->running, 1); // a new board
}

TEST_F(HallOfFameFiles, FileRoundTripIsByteForByte) {
    std::string text = "7\n";
    for (int i = 0; i < 10; ++i) {
        text += EntryText(1000 - i, "player " + std::to_string(i), "16 x 15", "fruits1");
    }
    // The old game is destroyed first so that its shutdown write does not overwrite the prepared
    // file; the new Game then loads it.
    game.reset();
    WriteFile("scoressame.dat", text);
    game = std::make_unique<game::Game>();
    EXPECT_EQ(game->hallOfFame[game::kSameTable].formatTag, 7);
    EXPECT_STREQ(game->hallOfFame[game::kSameTable].entries[9].name, "player 9");
    EXPECT_EQ(game->hallOfFame[game::kSameTable].entries[0].year, 2025);
    // The second shutdown write must reproduce the loaded text exactly.
    game.reset();
    EXPECT_EQ(ReadFile("scoressame.dat"), text);
}

TEST_F(HallOfFameFiles, DamagedFilesLeaveRowsEmpty) {
    // Fifty-one characters is one more than a name may hold, so that row is refused.
    const std::string tooLong(51, 'x');
    struct Case {
        const char* name;
        std::string text;
        // A damaged row stays "(no one)" but keeps its place: in the first case "b" is still read
        // into row 1.
        std::vector<std::string> names; // of the first three rows
    } cases[] = {
        {"a name too long",
         "1\n" + EntryText(9, tooLong, "1 x 1", "a") + EntryText(8, "b", "1 x 1", "b"),
         {"(no one)", "b", "(no one)"}},
        {"cut in the middle",
         "1\n" + EntryText(9, "a", "1 x 1", "a") + "8 0 0",
         {"a", "(no one)", "(no one)"}},
        {"not numbers", "1\nabc\n", {"(no one)", "(no one)", "(no one)"}},
        {"empty", "", {"(no one)", "(no one)", "(no one)"}},
        {"windows line ends",
         "1\r\n9 0 0 0 1 1 2025 3 0 0\r\nann\r\n1 x 1\r\nt\r\n",
         {"ann", "(no one)", "(no one)"}},
        {"huge number", "1\n99999999999999999999 0 0\nx\n", {"(no one)", "(no one)", "(no one)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("scoresend.dat", c.text);
        game::HallOfFame table;
        game::LoadHallOfFame(table, "scoresend.dat");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(table.entries[i].name, c.names[i]) << i;
        }
    }
}

} // namespace
