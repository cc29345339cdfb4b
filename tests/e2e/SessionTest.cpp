// A player's session in the real program: two quick presses, the hall of
// fame when the terminal goes away, and a first board of its own each run.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using e2e::BoardGeometry;
using e2e::GameRun;
using e2e::Settings;
using e2e::TwoGroupBoard;
using e2e::WaitFor;

namespace {

// Kinds named by their first appearance: boards that differ only in which
// pictures their kinds got compare equal.
std::string Pattern(const std::vector<int>& kinds) {
    std::vector<int> seen;
    std::string pattern;
    for (int kind : kinds) {
        std::size_t i = 0;
        while (i < seen.size() && seen[i] != kind) {
            ++i;
        }
        if (i == seen.size()) {
            seen.push_back(kind);
        }
        pattern += static_cast<char>('a' + i);
    }
    return pattern;
}

// The kinds of the last `slots` tile lines of a saved game, column by column.
std::vector<int> SavedKinds(const std::string& text, int slots) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::vector<int> kinds;
    for (std::size_t i = lines.size() - slots; i < lines.size(); ++i) {
        kinds.push_back(std::atoi(lines[i].c_str()));
    }
    return kinds;
}

// The first board gamecli deals on a 16 x 15 board of two kinds, with its
// generator at seed 1 and its clock at `clock`; column by column.
std::vector<int> SeedOneBoard(int clock) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("seedone." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "in.txt")
        << "screen 1024 768\nsize 16 15\ncolours 2\nclock " << clock << "\nnew\nprint\n";
    const std::string command =
        "cd '" + folder.string() + "' && '" GAMECLI_PATH "' < in.txt > out.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream out(folder / "out.txt");
    std::vector<std::string> rows;
    std::string line;
    std::getline(out, line); // the status line
    while (std::getline(out, line)) {
        rows.push_back(line);
    }
    std::filesystem::remove_all(folder);
    std::vector<int> kinds;
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 15 && y < static_cast<int>(rows.size()); ++y) {
            kinds.push_back(x < static_cast<int>(rows[y].size()) ? rows[y][x] - '0' : -1);
        }
    }
    return kinds;
}

} // namespace

// Two presses 100 ms apart, 16 pixels apart across the border of two
// groups: the second is a press too, not a double click, and the board is
// cleared.
TEST(Session, TwoQuickPressesOnTwoGroupsRemoveBoth) {
    GameRun run("quick");
    run.WriteFile("same.ini", Settings(0, 0, 0, 18, 15, 2, 3));
    const BoardGeometry g(1024, 768, 18, 15);
    // The known board comes in through undo, once start-up has removed the
    // undo file of the last run.
    run.WhenStarted([&] { run.WriteFile("sav.tmp", TwoGroupBoard(g, 7)); });
    const int x = g.CentreX(9), border = g.originY + 7 * g.tile;
    std::ostringstream script;
    script << "move 5 5\n"
           << WaitFor("board") << "key F11\n"
           << WaitFor("board") << "click " << x << ' ' << border - 8 << "\nwait 100\nclick " << x
           << ' ' << border + 8 << "\n"
           << WaitFor("name") << "type Quick\nkey Return\n"
           << WaitFor("fame") << "key Escape\n";
    const auto result = run.Run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    // 126 and 144 tiles with two kinds at "Hard": 2 x 126 x 126 + 2 x 144 x 144.
    const std::string fame = run.ReadFile("scoressame.dat");
    EXPECT_EQ(fame.substr(0, 8), "1\n73224 ") << fame;
    EXPECT_NE(fame.find("\nQuick\n18 x 15\nfruits1\n"), std::string::npos) << fame;
}

// A stored name is in its file at once; a hang-up or an interrupt closes
// the game as F9 does, settings included.
TEST(Session, AStoredEntryOutlivesTheTerminal) {
    struct Case {
        int signal;
        bool closes;
    } cases[] = {{SIGHUP, true}, {SIGINT, true}, {SIGKILL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        GameRun run("signal");
        std::ostringstream script;
        script << ClearOneKindBoard(run) << "type Hangup\nkey Return\n"
               << WaitFor("fame") << "shot stored.png\nwait 600000\n";
        run.SignalWhen(c.signal, "stored.png");
        const auto result = run.Run(script.str(), 1024, 768, 120);
        if (c.closes) {
            EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
            EXPECT_EQ(run.ReadFile("same.ini"),
                      "0 0 0 18 15 1 31 0 1 1 1 1 1 1 3 fruits1.tls\r\ndefault.bkg\r\n");
        }
        EXPECT_NE(run.ReadFile("scoressame.dat").find("\nHangup\n18 x 15\nfruits1\n"),
                  std::string::npos);
    }
}

// The generator is seeded from the clock: the first board is none of those
// seed 1 deals, whatever pictures the tick count gave its two kinds.
TEST(Session, EveryRunDealsAFirstBoardOfItsOwn) {
    std::set<std::string> seedOne;
    for (int clock = 0; clock < 7; ++clock) {
        seedOne.insert(Pattern(SeedOneBoard(clock)));
    }
    ASSERT_EQ(seedOne.begin()->size(), 240u);

    GameRun run("seed");
    run.WriteFile("same.ini", Settings(0, 0, 0, 16, 15, 2, 1));
    const BoardGeometry g(1024, 768, 16, 15);
    std::ostringstream script;
    // The board as dealt, saved through the bar's Save button once the
    // board is up.
    script << "move 5 5\n" << WaitFor("board") << "click 110 104\nchoose dealt.sav\nkey Escape\n";
    const auto result = run.Run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    const std::string board = Pattern(SavedKinds(run.ReadFile("dealt.sav"), 240));
    ASSERT_EQ(board.size(), 240u);
    EXPECT_EQ(seedOne.count(board), 0u) << board;
}
