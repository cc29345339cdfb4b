// The real program in an ordinary window that the player resizes: the game
// is laid out anew for the new size, and the window's size is remembered.
#include "tests/e2e/GameRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using e2e::BoardGeometry;
using e2e::GameRun;
using e2e::Settings;
using e2e::WaitFor;

namespace {

// The numbers of the first tile line of a saved game (slot 0, 0): kind,
// mark, drawn position, home position, ...
std::vector<int> FirstTileLine(const std::string& saved) {
    const std::size_t names = saved.find("fruits1.tls\n");
    std::vector<int> numbers;
    if (names == std::string::npos) {
        return numbers;
    }
    std::istringstream line(saved.substr(names + 12, saved.find('\n', names + 13) - names - 12));
    for (int n; line >> n;) {
        numbers.push_back(n);
    }
    return numbers;
}

// Pixels of the rows [top, bottom) and columns [left, right) of the frame
// that are not black.
int LitPixels(const e2e::Image& frame, int left, int top, int right, int bottom) {
    int lit = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            lit += (frame.At(x, y) & 0xFFFFFF) != 0;
        }
    }
    return lit;
}

} // namespace

TEST(WindowSize, AResizedWindowIsLaidOutAnewAndRemembered) {
    GameRun run("resize");
    run.WriteFile("same.ini", Settings(0, 0, 0, 18, 15, 3, 1));
    run.WriteFile("window.ini", "window 800 600\n");
    std::ostringstream script;
    script << "move 5 5\n"
           << WaitFor("board") << "shot before.png\n"
           << "resize 1000 700\n"
           << WaitFor("board") << "shot after.png\n"
           << "key ctrl+s\nchoose resized.sav\n"
           << WaitFor("board") << "key ctrl+q\n";
    // The window stands for part of a 1024 x 768 screen.
    const auto result = run.Run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;

    // The board lies where a 1000 x 700 screen puts it.
    const BoardGeometry g(1000, 700, 18, 15);
    const std::vector<int> first = FirstTileLine(run.ReadFile("resized.sav"));
    ASSERT_GE(first.size(), 6u) << run.ReadFile("resized.sav");
    EXPECT_EQ(first[2], g.originX);
    EXPECT_EQ(first[3], g.originY);
    EXPECT_EQ(first[4], g.originX);
    EXPECT_EQ(first[5], g.originY);
    EXPECT_EQ(run.ReadFile("window.ini"), "window 1000 700\n");

    // Before, nothing was drawn right of the 800 pixel wide window; after,
    // the board reaches into that strip, and nothing right of the 1000
    // pixel wide one.
    const e2e::Image before = run.Shot("before.png"), after = run.Shot("after.png");
    ASSERT_EQ(before.width, 1024);
    ASSERT_EQ(after.width, 1024);
    EXPECT_EQ(LitPixels(before, 800, 0, 1024, 768), 0);
    const int boardRight = g.originX + 18 * g.tile;
    ASSERT_GT(boardRight, 820);
    EXPECT_GT(LitPixels(after, 805, g.originY, boardRight, g.originY + 15 * g.tile), 1000);
    EXPECT_EQ(LitPixels(after, 1000, 0, 1024, 768), 0);
}
