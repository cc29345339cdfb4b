// The real program played from the keyboard alone: the arrow keys move the
// cursor over the board, Space and Enter remove the group under it, Tab
// walks the controls and Enter presses them, and the shortcut keys.
#include "tests/e2e/GameRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using e2e::BoardGeometry;
using e2e::GameRun;
using e2e::Settings;
using e2e::TwoGroupBoard;
using e2e::WaitFor;

namespace {

std::string Keys(const std::string& name, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) {
        keys += "key " + name + "\n";
    }
    return keys;
}

bool IsFocusColour(std::uint32_t pixel) {
    return (pixel & 0xFFFFFF) == 0xFFE000;
}

} // namespace

// The first arrow shows the cursor on the first tile, the next ones move
// it; Space and Enter remove the group under it. Two removals clear the
// board and the name typed goes to the hall of fame.
TEST(Keyboard, ArrowsAndSpaceClearTheBoard) {
    GameRun run("keys");
    run.WriteFile("same.ini", Settings(0, 0, 0, 18, 15, 2, 3));
    const BoardGeometry g(1024, 768, 18, 15);
    run.WhenStarted([&] { run.WriteFile("sav.tmp", TwoGroupBoard(g, 7)); });
    std::ostringstream script;
    script << "move 5 5\n"
           << WaitFor("board") << "key F11\n"
           << WaitFor("board") << "key Right\n"
           << WaitFor("frame") << "shot first.png\n"
           << "key Right\n"
           << WaitFor("frame") << "shot second.png\n"
           << "key Space\n"
           << Keys("Down", 7) << "key Return\n"
           << WaitFor("name") << "type Keys\nkey Return\n"
           << WaitFor("fame") << "key ctrl+q\n";
    const auto result = run.Run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    // 126 and 144 tiles with two kinds at "Hard".
    const std::string fame = run.ReadFile("scoressame.dat");
    EXPECT_EQ(fame.substr(0, 8), "1\n73224 ") << fame;
    EXPECT_NE(fame.find("\nKeys\n18 x 15\nfruits1\n"), std::string::npos) << fame;

    // The cursor is ringed where it stands: first on column 0, then 1.
    const e2e::Image first = run.Shot("first.png"), second = run.Shot("second.png");
    ASSERT_EQ(first.width, 1024);
    ASSERT_EQ(second.width, 1024);
    const int midY = g.CentreY(0);
    EXPECT_TRUE(IsFocusColour(first.At(g.originX - 1, midY)));
    EXPECT_TRUE(IsFocusColour(first.At(g.originX + g.tile, midY)));
    EXPECT_FALSE(IsFocusColour(first.At(g.originX + 2 * g.tile, midY)));
    EXPECT_FALSE(IsFocusColour(second.At(g.originX - 1, midY)));
    EXPECT_TRUE(IsFocusColour(second.At(g.originX + 2 * g.tile, midY)));
}

// Tab walks from the board down the bar; Enter presses the hall-of-fame
// button, the screen takes the focus, and Tab reaches its ok button. The
// shortcut keys open the screens the bar's buttons open.
TEST(Keyboard, TabWalksTheControlsAndEnterPressesThem) {
    GameRun run("tabs");
    std::ostringstream script;
    script << "move 5 5\n"
           << WaitFor("board") << Keys("Tab", 4) << "key Return\n"
           << WaitFor("fame") << "shot fame.png\n"
           << Keys("Tab", 4) << "key Space\n"
           << WaitFor("board") << "key Escape\n";
    const auto result = run.Run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    // The screen's first control (its "Same" button) has the focus.
    const e2e::Image fame = run.Shot("fame.png");
    ASSERT_EQ(fame.width, 1024);
    EXPECT_TRUE(IsFocusColour(fame.At(300 - 1, 550 + 5)));

    std::ostringstream shortcuts;
    shortcuts << "move 5 5\n"
              << WaitFor("board") << "key ctrl+h\n"
              << WaitFor("fame") << Keys("Right", 4) << "key Return\n"
              << WaitFor("board") << "key p\n"
              << WaitFor("message") << "key ctrl+q\n";
    const auto second = run.Run(shortcuts.str());
    ASSERT_EQ(second.exitCode, 0) << second.errorOutput;
}
