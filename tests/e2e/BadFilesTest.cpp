// The real program against files it cannot use: a damaged "same.ini" or a
// board it cannot draw must not stop the game from starting, now or at the
// next start; files that are not plain files must not block or spin it; and
// what interrupted saves left behind is cleared away.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>

using e2e::GameRun;

namespace {

namespace fs = std::filesystem;

std::string Settings(int columns, int rows, const std::string& numbersTail,
                     const std::string& tileset) {
    return "0 0 0 " + std::to_string(columns) + " " + std::to_string(rows) +
           " 3 31 0 1 1 1 1 1 1 " + numbersTail + tileset + "\r\ndefault.bkg\r\n";
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

struct SettingsCase {
    const char* name;
    std::string settings;
    // What the game comes up to: a board of one tile is stuck at once and
    // waits under its "Game Over!" box.
    const char* shows = "board";
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedSettings : public testing::TestWithParam<SettingsCase> {};

// Each case starts the game once: it must come up, and the settings it
// writes at the close must let the next start come up too.
TEST_P(DamagedSettings, StillStartTheGame) {
    GameRun run("badsettings");
    run.WriteFile("same.ini", GetParam().settings);
    const auto result = run.Run(
        "move 5 5\n" + e2e::WaitFor(GetParam().shows) + "shot f.png\nkey Escape\n", 1024, 768, 90);
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_EQ(Count(result.errorOutput, "FAILED"), 0) << result.errorOutput;
    EXPECT_EQ(Count(result.errorOutput, "Resizing surface failed"), 0);
    // At most the refused tileset's own message, naming it.
    EXPECT_LE(Count(result.errorOutput, "message box:"), 1) << result.errorOutput;
    EXPECT_EQ(run.Shot("f.png").width, 1024);
    const std::string written = run.ReadFile("same.ini");
    EXPECT_NE(written.find(" fruits1.tls\r\ndefault.bkg\r\n"), std::string::npos) << written;
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, DamagedSettings,
    testing::Values(SettingsCase{"ShiftedNames", Settings(18, 15, "a ", "bc def ghi jkl")},
                    SettingsCase{"EmptyTilesetLine", Settings(18, 15, "1 ", "")},
                    SettingsCase{"NameOf500Characters",
                                 Settings(18, 15, "1 ", std::string(500, 'x'))},
                    SettingsCase{"MissingTileset", Settings(18, 15, "1 ", "nothing.tls")},
                    SettingsCase{"TilesetIsATextFile", Settings(18, 15, "1 ", "help.htm")},
                    SettingsCase{"BoardOfOneTile", Settings(1, 1, "1 ", "fruits1.tls"), "message"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// A FIFO would block start-up and a device never ends; the game starts,
// plays and closes as if those files were missing, and leaves them be.
// Temporary files of interrupted saves are removed at start.
TEST(BadFiles, FilesThatAreNotPlainFilesNeitherBlockNorSpin) {
    GameRun run("notplain");
    ASSERT_EQ(::mkfifo(run.File("same.ini").c_str(), 0644), 0);
    fs::remove(run.File("hard.cfg"));
    fs::create_symlink("/dev/urandom", run.File("hard.cfg"));
    fs::remove(run.File("cursor.cur"));
    ASSERT_EQ(::mkfifo(run.File("cursor.cur").c_str(), 0644), 0);
    fs::remove(run.File("take.wav"));
    fs::create_symlink("/dev/zero", run.File("take.wav"));
    for (const char* name : {"scoressame.dat.Xy12Ab", "same.ini.000000", "my game.sav.qqqqqq"}) {
        run.WriteFile(name, "left by a killed save");
        fs::last_write_time(run.File(name),
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    run.WriteFile("notes.txt.Xy12Ab", "not ours");

    const auto result =
        run.Run("move 5 5\n" + e2e::WaitFor("board") + "shot f.png\nkey Escape\n", 1024, 768, 90);
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_NE(result.errorOutput.find("message box: ERROR: hard.cfg not found"), std::string::npos);
    EXPECT_EQ(run.Shot("f.png").width, 1024);
    EXPECT_EQ(fs::status(run.File("same.ini")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(run.File("hard.cfg")));
    for (const char* name : {"scoressame.dat.Xy12Ab", "same.ini.000000", "my game.sav.qqqqqq"}) {
        EXPECT_FALSE(fs::exists(run.File(name))) << name;
    }
    EXPECT_TRUE(fs::exists(run.File("notes.txt.Xy12Ab")));
}

} // namespace
