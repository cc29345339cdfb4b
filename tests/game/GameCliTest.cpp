#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs gamecli in a scratch folder with the given input; returns its lines.
class GameCli : public ::testing::Test {
protected:
    std::vector<std::string> Run(const std::string& input) {
        std::ofstream(folder + "/input.txt") << input;
        std::string command = "cd '";
        command += folder;
        command += "' && '" GAMECLI_PATH "' < input.txt > output.txt";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream out(folder + "/output.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);) {
            lines.push_back(line);
        }
        return lines;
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

} // namespace
