// The real game program, headless, driven by input scripts: start and close,
// play, missing files, lost surfaces. Each run gets a scratch copy of the
// game folder; frames are captured as PNG files and compared by region.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using e2e::BoardGeometry;
using e2e::DifferenceIn;
using e2e::GameRun;
using e2e::Image;
using e2e::Settings;
using e2e::WaitFor;

namespace {

const char* const fameFiles[] = {"scoressame.dat", "scoresend.dat", "scoresrelapse.dat",
                                 "scoresfalling.dat"};

int CountLines(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n';
    }
    return lines;
}

// The status texts sit left of the board: score, time, tiles left.
struct StatusRegions {
    int W, H;
    bool ScoreDiffers(const Image& a, const Image& b) const {
        return DifferenceIn(a, b, W / 10 + 10, 3 * H / 4 - H / 70, W / 5, 3 * H / 4 + H / 20) > 0.0;
    }
    bool TimeDiffers(const Image& a, const Image& b) const {
        return DifferenceIn(a, b, W / 10 - 30, 3 * H / 4 + H / 12, W / 5,
                            3 * H / 4 + H / 12 + H / 40) > 0.0;
    }
};

double BoardDifference(const Image& a, const Image& b, const BoardGeometry& g, int columns,
                       int rows) {
    return DifferenceIn(a, b, g.originX, g.originY, g.originX + columns * g.tile,
                        g.originY + rows * g.tile);
}

} // namespace

TEST(StartAndClose, FirstRunShowsAFullBoardAndEveryWayOutWritesTheFiles) {
    // The empty board first: one kind makes the whole board one group, and
    // a click clears it.
    Image empty;
    {
        GameRun run("empty");
        run.WriteFile("same.ini", Settings(0, 0, 0, 18, 15, 1, 3));
        const BoardGeometry g(1024, 768, 18, 15);
        std::ostringstream script;
        script << WaitFor("board") << "click " << g.CentreX(0) << ' ' << g.CentreY(14)
               << "\nmove 5 5\n"
               << WaitFor("name") << "shot empty.png\nkey Escape\n";
        ASSERT_EQ(run.Run(script.str()).exitCode, 0);
        empty = run.Shot("empty.png");
        ASSERT_EQ(empty.width, 1024);
    }
    for (const char* way : {"key Escape", "key F9", "close"}) {
        SCOPED_TRACE(way);
        GameRun run("start");
        const auto result =
            run.Run("move 5 5\n" + WaitFor("board") + "shot first.png\n" + way + "\n");
        EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
        EXPECT_EQ(run.ReadFile("same.ini"),
                  "0 0 0 18 15 3 31 0 1 1 1 1 1 1 1 fruits1.tls\r\ndefault.bkg\r\n");
        for (const char* file : fameFiles) {
            const std::string text = run.ReadFile(file);
            EXPECT_EQ(CountLines(text), 41) << file;
            EXPECT_EQ(text.substr(0, 31), "1\n0 0 0 0 0 0 0 0 0 0\n(no one)\n") << file;
        }
        // Every one of the 18 x 15 slots holds a tile: each cell differs
        // from the cleared board, except where the name-entry box covers it.
        const Image first = run.Shot("first.png");
        ASSERT_EQ(first.width, 1024);
        const BoardGeometry g(1024, 768, 18, 15);
        const int occupied = g.CountCells([&](int x, int y) {
            const int left = g.originX + x * g.tile, top = g.originY + y * g.tile;
            return DifferenceIn(first, empty, left, top, left + g.tile, top + g.tile) > 0.1;
        });
        EXPECT_GE(occupied, 18 * 15 - 30);
    }
}

class Play : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(Play, ClickRemovesTheGroupAndUndoBringsItBack) {
    const auto [W, H] = GetParam();
    GameRun run("click");
    run.WriteFile("same.ini", Settings(0, 0, 0, 18, 15, 1, 3));
    // A hall of fame full of better scores: the cleared board asks for no
    // name, so undo (which waits while the name box is open) takes it back.
    std::string fame = "1\n";
    for (int i = 0; i < 10; ++i) {
        fame += "100000 0 1 0 1 1 2026 1 0 0\nBest\n18 x 15\nfruits1\n";
    }
    run.WriteFile("scoressame.dat", fame);
    const BoardGeometry g(W, H, 18, 15);
    std::ostringstream script;
    script << "move 5 5\n"
           << WaitFor("board") << "shot before.png\nclick " << g.CentreX(9) << ' ' << g.CentreY(7)
           << "\nwait 150\nshot flying.png\nmove 5 5\n"
           << WaitFor("board")
           << "shot cleared.png\nkey F11\n"
           // The group comes back highlighted, as it was when clicked.
           << WaitFor("frame") << "shot undone.png\nkey Escape\n";
    const auto result = run.Run(script.str(), W, H);
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    const Image before = run.Shot("before.png"), cleared = run.Shot("cleared.png"),
                undone = run.Shot("undone.png");
    ASSERT_EQ(before.width, W);
    ASSERT_EQ(before.height, H);
    const StatusRegions status{W, H};
    EXPECT_GT(BoardDifference(before, cleared, g, 18, 15), 0.15);
    EXPECT_TRUE(status.ScoreDiffers(before, cleared));
    // Undo: the board is back and the score is 0 again.
    EXPECT_GT(BoardDifference(undone, cleared, g, 18, 15), 0.15);
    EXPECT_FALSE(status.ScoreDiffers(before, undone));
}

INSTANTIATE_TEST_SUITE_P(Screens, Play,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1920, 1080}));

TEST(Play, ClearedBoardAsksForTheNameAndStoresIt) {
    GameRun run("name");
    std::ostringstream script;
    script << ClearOneKindBoard(run) << "type Tes?ter\nkey Return\n"
           << WaitFor("fame") << "shot fame.png\nkey Escape\n";
    const auto result = run.Run(script.str());
    // "?" is taken by the accelerator table before it can reach the name.
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    // 270 tiles of one kind at "Hard": 1 x 270 x 270 points.
    const std::string fame = run.ReadFile("scoressame.dat");
    EXPECT_EQ(CountLines(fame), 41);
    EXPECT_EQ(fame.substr(0, 8), "1\n72900 ");
    EXPECT_NE(fame.find("\nTester\n18 x 15\nfruits1\n"), std::string::npos) << fame;
}

// Every way of quitting while the name box is open stores the entry first:
// the name typed so far, or with nothing typed what Enter stores, an empty
// name.
TEST(Play, QuittingDuringNameEntryStoresTheEntry) {
    struct Case {
        const char* way;
        const char* typed;
        int signal;
    };
    for (const Case& c :
         {Case{"key Escape", "Quitter", 0}, Case{"key F9", "", 0}, Case{"key ctrl+q", "Quitter", 0},
          Case{"close", "Quitter", 0}, Case{"wait 600000", "Quitter", SIGTERM}}) {
        SCOPED_TRACE(c.way);
        GameRun run("quit");
        std::ostringstream script;
        script << ClearOneKindBoard(run);
        if (*c.typed != '\0') {
            script << "type " << c.typed << "\n";
        }
        script << "shot typed.png\n" << c.way << "\n";
        if (c.signal != 0) {
            run.SignalWhen(c.signal, "typed.png");
        }
        const auto result = run.Run(script.str(), 1024, 768, 120);
        EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
        // 270 tiles of one kind at "Hard": 72900 points, in the top row.
        const std::string fame = run.ReadFile("scoressame.dat");
        EXPECT_EQ(fame.substr(0, 8), "1\n72900 ") << fame;
        std::string entry = "\n";
        entry += c.typed;
        entry += "\n18 x 15\nfruits1\n";
        EXPECT_NE(fame.find(entry), std::string::npos) << fame;
    }
}

TEST(Play, PauseStopsTheClockAndTheGameTick) {
    // Falling: the preview row above the board grows with the game tick.
    GameRun run("pause");
    run.WriteFile("same.ini", Settings(0, 0, 1, 18, 15, 3, 1));
    // The clock and the tick get two and a half seconds each way.
    const auto result = run.Run("move 5 5\n" + WaitFor("board") + "key Pause\n" + WaitFor("board") +
                                "shot p1.png\nwait 2500\nshot p2.png\n" + "key Pause\nwait 2500\n" +
                                WaitFor("frame") + "shot p3.png\nkey Escape\n");
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    const Image p1 = run.Shot("p1.png"), p2 = run.Shot("p2.png"), p3 = run.Shot("p3.png");
    const StatusRegions status{1024, 768};
    EXPECT_FALSE(status.TimeDiffers(p1, p2));
    EXPECT_TRUE(status.TimeDiffers(p2, p3));
    // Falling leaves a row of room above the board: tile = min(780 / 18, 730 / 16)
    // = 43, the board starts a tile below the area's top (768 / 40).
    const int originX = 207, previewTop = 19, originY = 19 + 43;
    EXPECT_EQ(DifferenceIn(p1, p2, originX, previewTop, originX + 18 * 43, originY), 0.0);
    EXPECT_GT(DifferenceIn(p2, p3, originX, previewTop, originX + 18 * 43, originY), 0.0);
}

TEST(Files, MissingOptionalFilesAreSurvivedAndAMissingImageEndsStartUp) {
    struct Case {
        const char* missing;
        const char* message; // on standard error, or nullptr for none
        bool runs;
    };
    for (const Case& c :
         {Case{"cursor.cur", nullptr, true},
          Case{"hard.cfg", "message box: ERROR: hard.cfg not found", true},
          Case{"init.png", "message box: This Error Happened:: Loading init image FAILED",
               false}}) {
        SCOPED_TRACE(c.missing);
        GameRun run("files", {c.missing});
        const auto result = run.Run("move 5 5\n" + WaitFor("board") + "shot f.png\nkey Escape\n",
                                    1024, 768, c.runs ? 90 : 20);
        EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
        if (c.message) {
            EXPECT_NE(result.errorOutput.find(c.message), std::string::npos) << result.errorOutput;
        } else {
            EXPECT_EQ(result.errorOutput.find("message box:"), std::string::npos)
                << result.errorOutput;
        }
        // A run that went on shows a board and writes its settings.
        EXPECT_EQ(std::filesystem::exists(run.File("same.ini")), c.runs);
        EXPECT_EQ(run.Shot("f.png").width == 1024, c.runs);
    }
}

// Installed for everybody, the game's folder is not the player's: their
// settings and hall of fame live in ~/.local/share/ZarvelnikSame, started
// from the folder's copies, and are there again at the next start. Run as
// nobody when the test runs as root.
TEST(Files, APlayerWhoCannotWriteTheGameFolderKeepsTheirFilesInTheirOwn) {
    namespace fs = std::filesystem;
    GameRun run("shared");
    const fs::path home = run.Folder().string() + "-home";
    fs::remove_all(home);
    fs::create_directories(home);
    const bool root = ::geteuid() == 0;
    if (root) {
        run.AsUser(65534, home);
        fs::permissions(run.Folder(), fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
        if (::chown(home.c_str(), 65534, 65534) != 0) {
            GTEST_SKIP() << "no unprivileged user to run as";
        }
    } else {
        run.AsUser(-1, home);
    }
    std::ostringstream first;
    first << e2e::ClearOneKindBoard(run) << "type Sharer\nkey Return\n"
          << WaitFor("fame") << "key Escape\n";
    // The runner's own files stay writable in the folder.
    run.WriteFile("script.txt", "");
    run.WriteFile("stderr.txt", "");
    fs::permissions(run.Folder(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    auto before = std::vector<fs::path>(fs::directory_iterator(run.Folder()), {});
    const auto firstRun = run.Run(first.str());
    if (root && firstRun.exitCode == 125) {
        GTEST_SKIP() << "cannot run as nobody";
    }
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.errorOutput;

    // The seed came from the game's folder; a later change there is not the
    // player's.
    const fs::path own = home / ".local/share/ZarvelnikSame";
    const std::string settings = Settings(0, 0, 0, 18, 15, 1, 3);
    fs::permissions(run.Folder(), fs::perms::owner_write, fs::perm_options::add);
    run.WriteFile("same.ini", Settings(1, 0, 0, 20, 18, 6, 1));
    fs::permissions(run.Folder(), fs::perms::owner_write, fs::perm_options::remove);
    const auto secondRun = run.Run(WaitFor("board") + "key Escape\n");
    fs::permissions(run.Folder(), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(secondRun.exitCode, 0) << secondRun.errorOutput;

    std::ifstream settingsFile(own / "same.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(settingsFile), {}), settings);
    std::ifstream fameFile(own / "scoressame.dat", std::ios::binary);
    const std::string fame(std::istreambuf_iterator<char>(fameFile), {});
    EXPECT_NE(fame.find("\nSharer\n18 x 15\nfruits1\n"), std::string::npos) << fame;
    EXPECT_TRUE(fs::exists(own / "videomem.txt"));
    // Nothing was written to the game's folder but what the test put there.
    auto after = std::vector<fs::path>(fs::directory_iterator(run.Folder()), {});
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    fs::remove_all(home);
}

TEST(Surfaces, LostSurfacesAndResumeComeBackWithTheSameBoard) {
    for (const char* event : {"lose", "resume"}) {
        SCOPED_TRACE(event);
        GameRun run("lost");
        const auto result = run.Run("move 5 5\n" + WaitFor("board") + "shot a.png\n" + event +
                                    "\n" + WaitFor("board") + "shot b.png\nkey Escape\n");
        ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
        const Image a = run.Shot("a.png"), b = run.Shot("b.png");
        ASSERT_EQ(b.width, 1024);
        const BoardGeometry g(1024, 768, 18, 15);
        EXPECT_LT(BoardDifference(a, b, g, 18, 15), 0.02);
    }
}

TEST(FunctionKeys, F12ReportsTheSurfaceLayoutAndShowsTheFrameRate) {
    GameRun run("f12");
    const auto result = run.Run("move 5 5\n" + WaitFor("board") + "shot a.png\nkey F12\n" +
                                WaitFor("frame") + "shot b.png\nkey Escape\n");
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    // One line per entry, Primary first and Font2 last; what each says
    // depends on "hard.cfg".
    const auto report = result.errorOutput.find("message box: Hard/soft: ");
    ASSERT_NE(report, std::string::npos) << result.errorOutput;
    const auto primary = result.errorOutput.find("...Primary+", report);
    const auto font2 = result.errorOutput.find("...Font2+", report);
    EXPECT_NE(primary, std::string::npos);
    EXPECT_NE(font2, std::string::npos);
    EXPECT_LT(primary, font2);
    // "FPS:" appears at x = W - W / 10, near the top.
    const Image a = run.Shot("a.png"), b = run.Shot("b.png");
    EXPECT_GT(DifferenceIn(a, b, 1024 - 103, 0, 1024, 40), 0.02);
}
