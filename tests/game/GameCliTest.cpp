#include "tests/game/GameCliRun.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// A saved Same game of the board given row by row ('.' empty, '0'-'6' a
// kind), 3 kinds, no time played.
std::string SavedBoard(const std::vector<std::string>& rows) {
    const std::size_t columns = rows[0].size();
    std::string saved = "0\n0 \n0\n0\n0\n0\n0\n0\n" + std::to_string(columns) + "\n" +
                        std::to_string(rows.size()) + "\n3\n31\n0\n0\n 0 1 2t.tls\n";
    for (std::size_t x = 0; x < columns; ++x) {
        for (const std::string& row : rows) {
            saved += '\n';
            saved += row[x] == '.' ? "-1" : std::string(1, row[x]);
            saved += " 0 0 0 0 0 0 0 0 0 0 0 0 0 ";
        }
    }
    return saved;
}

// Runs gamecli in a scratch folder with the given input; returns its lines.
class GameCli : public ::testing::Test {
protected:
    std::vector<std::string> Run(const std::string& input) {
        return testsupport::RunGameCli(folder, input);
    }

    testsupport::ScratchFolder scratch{testsupport::ScratchFolder::kStay};
    std::string folder = scratch.Path().string();
};

TEST_F(GameCli, PlaysALoadedBoardAndReportsBadCommands) {
    std::string saved = "0\n0 \n0\n0\n0\n0\n0\n0\n3\n2\n3\n31\n0\n0\n 0 1 2t.tls\n";
    for (int kind : {0, 1, 0, 1, 1, 2}) {
        saved += '\n';
        saved += std::to_string(kind);
        saved += " 0 0 0 0 0 0 0 0 0 0 0 0 0 ";
    }
    std::ofstream(folder + "/b.sav") << saved;
    auto lines = Run("new\n"
                     "load b.sav\n"
                     "print\n"
                     "click 0 0\n"
                     "print\n"
                     "hint\n"
                     "marks\n"
                     "undo\n"
                     "print\n"
                     "click 0 0\n"
                     "click 0 1\n"
                     "shown\n"
                     "tick\n"
                     "print\n"
                     "dismiss\n"
                     "print\n"
                     "load missing.sav\n"
                     "frobnicate\n"
                     "size 51 2\n"
                     "level 4\n"
                     "click 1\n"
                     "mode sideways\n");
    const std::vector<std::string> expected = {
        "score 0 moves 0 running 1 last 0 next 0 hint 0 0 0 message -",
        "001",
        "112",
        "score 0 moves 1 running 1 last 0 next 0 hint 0 0 0 message -",
        "..1",
        "112",
        "...",
        "##.",
        "score 0 moves 0 running 1 last 0 next 0 hint 0 1 0 message -",
        "001",
        "112",
        // Stuck after the second pair: the board stays under the box until
        // the player dismisses it; then a new board.
        "score 0 moves 2 running 0 last 0 next 0 hint 0 1 0 message Game Over!   ",
        "1..",
        "2..",
        "score 0 moves 0 running 1 last 0 next 0 hint 0 1 0 message -",
    };
    ASSERT_GE(lines.size(), expected.size() + 2 + 6);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    const std::vector<std::string> errors(lines.end() - 6, lines.end());
    for (const std::string& line : errors) {
        EXPECT_EQ(line.rfind("error:", 0), 0u) << line;
    }
    EXPECT_EQ(errors[1], "error: frobnicate");
    // The hall of fame is written when the game goes away at the end of input.
    EXPECT_TRUE(std::filesystem::exists(folder + "/scoressame.dat"));
}

// The clocks are unsigned 32-bit millisecond counters that wrap; the driver
// takes any of their values, so play that spans the wrap can be replayed.
TEST_F(GameCli, ClockTakesTheWholeCounterRange) {
    auto lines = Run("clock 4294967295\n"
                     "size 2 1\n"
                     "new\n"
                     "clock 3722999\n" // 1:02:03 later, past the wrap
                     "save t.sav\n"
                     "clock 4294967296\n"
                     "clock -1\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "error: clock 4294967296");
    EXPECT_EQ(lines[1], "error: clock -1");
    std::ifstream saved(folder + "/t.sav");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("0\n0 \n0\n0\n0\n1\n2\n3\n2\n1\n", 0), 0u) << text;
}

// gamecli starts at seed 1, so replays deal the same boards; `seed N`
// seeds it otherwise.
TEST_F(GameCli, SeedOneByDefaultAndSeedChangesTheDeal) {
    const std::string deal = "size 8 6\nnew\nprint\n";
    const auto plain = Run(deal);
    ASSERT_EQ(plain.size(), 7u);
    EXPECT_EQ(Run(deal), plain);
    const auto seeded = Run("seed 7\n" + deal);
    ASSERT_EQ(seeded.size(), 7u);
    EXPECT_NE(seeded, plain);
    EXPECT_EQ(Run("seed 7\n" + deal), Run("seed 7\n" + deal));
    EXPECT_EQ(
        Run("seed -1\nseed 4294967296\nseed x\n"),
        (std::vector<std::string>{"error: seed -1", "error: seed 4294967296", "error: seed x"}));
}

// Undo steps back one removal at a time down to the deal, redo replays them,
// and a new removal drops what was left to redo.
TEST_F(GameCli, UndoAndRedoWalkTheRemovalsBothWays) {
    // Each click takes a pair from the bottom row; the pair above drops in.
    std::ofstream(folder + "/b.sav") << SavedBoard({"334455", "001122"});
    auto lines = Run("level 3\nnew\nload b.sav\nprint\n"
                     "click 0 1\nprint\nclick 2 1\nprint\nclick 4 1\nprint\n"
                     "undo\nprint\nundo\nprint\nundo\nprint\nundo\nprint\n"
                     "redo\nprint\nredo\nprint\nredo\nprint\nredo\nprint\n"
                     "undo\nundo\nclick 0 1\nprint\nredo\nprint\n");
    ASSERT_EQ(lines.size(), 14u * 3) << lines.back();
    std::vector<std::vector<std::string>> shown;
    for (std::size_t i = 0; i < lines.size(); i += 3) {
        shown.push_back({lines.begin() + i, lines.begin() + i + 3});
    }
    using Board = std::vector<std::string>;
    const Board deal = {"score 0 moves 0 running 1 last 0 next 0 hint 0 0 0 message -", "334455",
                        "001122"};
    const Board one = {"score 12 moves 1 running 1 last 12 next 0 hint 0 0 0 message -", "..4455",
                       "331122"};
    const Board two = {"score 24 moves 2 running 1 last 12 next 0 hint 0 0 0 message -", "....55",
                       "334422"};
    const Board three = {"score 36 moves 3 running 1 last 12 next 0 hint 0 0 0 message -", "......",
                         "334455"};
    // The 3s were the last of their columns, which close up.
    const Board replaced = {"score 24 moves 2 running 1 last 12 next 0 hint 0 0 0 message -",
                            "4455..", "1122.."};
    EXPECT_EQ(shown, (std::vector<Board>{deal, one, two, three,  // three removals
                                         two, one, deal, deal,   // back to the deal, no further
                                         one, two, three, three, // and forward again
                                         replaced, replaced}));  // a new removal: no redo
}

// A loaded game is played on whatever the game before it was: here a win
// that did not reach a full hall of fame, which stands still at its end. A
// game saved after its end loads as ended, so its score enters the hall of
// fame once, when it was won.
TEST_F(GameCli, ALoadedGameIsPlayedOnAndAnEndedOneStaysEnded) {
    std::ofstream(folder + "/won.sav") << SavedBoard({"0011"});
    std::ofstream(folder + "/next.sav") << SavedBoard({"334455", "001122"});
    std::string full = "1\n";
    for (int i = 0; i < 10; ++i) {
        full += "1000 0 1 0 1 1 2026 3 0 0\nBest\n18 x 15\nfruits1\n";
    }
    std::ofstream(folder + "/scoressame.dat") << full;
    auto lines = Run("level 3\nnew\nload won.sav\nclick 0 0\nclick 0 0\nshown\ntick\nprint\n"
                     "load next.sav\nclick 0 1\nprint\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "score 24 moves 2 running 0 last 12 next 0 hint 0 0 0 message -");
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 2, lines.end()),
        (std::vector<std::string>{"score 12 moves 1 running 1 last 12 next 0 hint 0 0 0 message -",
                                  "..4455", "331122"}));

    // The win reaches the empty hall of fame; it is saved before the name
    // is given, and loaded again afterwards.
    std::filesystem::remove(folder + "/scoressame.dat");
    lines = Run(
        "level 3\nnew\nload won.sav\nclick 0 0\nclick 0 0\nshown\ntick\nsave ended.sav\nname Al\n"
        "load ended.sav\nclick 0 0\ntick\nname Bo\nprint\ndismiss\nprint\n");
    ASSERT_EQ(lines.size(), 4u); // the next deal keeps the 4 x 1 board
    EXPECT_EQ(lines[0], "score 24 moves 2 running 0 last 0 next 0 hint 0 0 0 message Game Over!");
    EXPECT_EQ(lines[1], "....");
    EXPECT_EQ(lines[2].find("running 1 "), lines[2].find("running")) << lines[2];
    std::ifstream fame(folder + "/scoressame.dat");
    const std::string text((std::istreambuf_iterator<char>(fame)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nAl\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nBo\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n24 "), text.rfind("\n24 ")) << text; // one entry of the win
}

// The preview gives the group's tiles and the points removing it would give
// at the difficulty and kinds in force; a lone tile gives nothing.
TEST_F(GameCli, PreviewGivesTheGroupAndItsPoints) {
    std::ofstream(folder + "/b.sav") << SavedBoard({"00115", "00132", "44432"});
    struct Case {
        int level, kinds, x, y;
        const char* answer;
    };
    const Case cases[] = {
        {1, 3, 0, 0, "preview 4 4"},  {1, 3, 2, 1, "preview 3 1"},  {1, 3, 3, 2, "preview 2 0"},
        {2, 4, 1, 1, "preview 4 27"}, {2, 4, 0, 2, "preview 3 12"}, {3, 5, 0, 1, "preview 4 80"},
        {3, 5, 4, 2, "preview 2 20"}, {3, 5, 4, 0, "preview 0 0"}, // a lone tile
    };
    std::string input = "new\nload b.sav\n"; // a running game
    for (const Case& c : cases) {
        input += "level " + std::to_string(c.level) + "\ncolours " + std::to_string(c.kinds) +
                 "\npreview " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    }
    // Removing the group gives what the preview said; off the board is an error.
    input += "click 0 1\nprint\npreview 5 0\npreview 0\n";
    const auto lines = Run(input);
    ASSERT_EQ(lines.size(), std::size(cases) + 4 + 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(lines[i], cases[i].answer) << i;
    }
    EXPECT_EQ(lines[std::size(cases)].rfind("score 80 moves 1 ", 0), 0u);
    EXPECT_EQ(lines[lines.size() - 2], "error: preview 5 0");
    EXPECT_EQ(lines.back(), "error: preview 0");
}

} // namespace

namespace {

TEST_F(GameCli, ACodeDealsItsBoardInAnotherRunAndBadCodesAreRefused) {
    auto first = Run("mode falling\nlevel 2\ncolours 4\nsize 7 5\nseed 99\nnew\nnew\ncode\nprint\n"
                     "mode endless\nsize 5 3\nnew\ncode\nprint\n");
    ASSERT_EQ(first.size(), 2u + 5 + 2 + 3);
    ASSERT_EQ(first[0].rfind("code ", 0), 0u);
    const std::string falling = first[0].substr(5);
    const std::string endless = first[7].substr(5);
    // Dealt again in a fresh run, with another seed and other settings.
    auto again = Run("seed 7\nsize 3 3\nnew\ndeal " + falling + "\ncode\nprint\ndeal " + endless +
                     "\nprint\ndeal 1ABC-DEFG\ndeal " + endless.substr(0, 14) +
                     (endless.back() == '0' ? "1" : "0") + "\nprint\n");
    ASSERT_EQ(again.size(), 1u + 6 + 4 + 2 + 4);
    EXPECT_EQ(again[0], "code " + falling);
    EXPECT_EQ(std::vector<std::string>(again.begin() + 1, again.begin() + 7),
              std::vector<std::string>(first.begin() + 1, first.begin() + 7));
    EXPECT_EQ(std::vector<std::string>(again.begin() + 7, again.begin() + 11),
              std::vector<std::string>(first.begin() + 8, first.end()));
    EXPECT_NE(again[11].find("error: Not a board code"), std::string::npos) << again[11];
    EXPECT_NE(again[12].find("error: Mistyped board code"), std::string::npos) << again[12];
    // The board stays the one dealt before.
    EXPECT_EQ(std::vector<std::string>(again.begin() + 13, again.end()),
              std::vector<std::string>(first.begin() + 8, first.end()));
}

TEST_F(GameCli, StatisticsAndTheDailyBoardSurviveARestart) {
    // 2026-12-17: the daily board, given up after one removal; then a board
    // of two tiles of one kind, cleared.
    std::string clicks;
    for (int x = 0; x < 18; ++x) {
        clicks += "click " + std::to_string(x) + " 15\n";
    }
    auto first = Run("date 1797465600\ndaily\ncode\n" + clicks +
                     "size 2 1\ncolours 1\nlevel 3\nnew\nclick 0 0\nshown\ntick\n");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].rfind("code 1", 0), 0u);
    auto second = Run("date 1797465600\nstats\n");
    ASSERT_EQ(second.size(), 3u) << (second.empty() ? "" : second[0]);
    EXPECT_EQ(second[0].rfind("stats Same 2 18x16 played 1 cleared 0 best ", 0), 0u) << second[0];
    EXPECT_EQ(second[1], "stats Same 3 2x1 played 1 cleared 1 best 4 total 4 time 0 streak 1 "
                         "longest 1");
    EXPECT_EQ(second[2].rfind("daily 20261217 played 1 ", 0), 0u) << second[2];
    // The day after, the daily board is another one.
    auto next = Run("date 1797552000\ndaily\ncode\n");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NE(next[0], first[0]);
}

} // namespace
