// What saving does to the player's files and what the readers of the game's
// own files refuse to open.
#include "GameFixture.h"
#include "game/FileNames.h"
#include "game/Settings.h"
#include "game/WriteFailure.h"
#include "platform/Files.h"
#include "tests/support/Deadline.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

class PlayerFiles : public GameFixture {
protected:
    mode_t ModeOf(const std::string& name) const {
        struct stat info {};
        ::stat(Path(name).c_str(), &info);
        return info.st_mode & 07777;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A replaced file keeps its permissions; a new one gets the umask's; a file
// nobody may write is left as it is and the save fails, as on a full disk.
TEST_F(PlayerFiles, ReplacingKeepsThePermissionsAndSparesReadOnlyFiles) {
    const struct Case {
        mode_t mode;
        bool replaced;
    } cases[] = {{0600, true}, {0640, true}, {0664, true}, {0444, false}, {0400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        WriteFile("a.sav", "old");
        ASSERT_EQ(::chmod(Path("a.sav").c_str(), c.mode), 0);
        EXPECT_EQ(platform::WriteFileAtomically(Path("a.sav"), "new"), c.replaced);
        EXPECT_EQ(ReadFile("a.sav"), c.replaced ? "new" : "old");
        EXPECT_EQ(ModeOf("a.sav"), c.mode);
        EXPECT_EQ(Names(), std::vector<std::string>{"a.sav"}); // no temporary left
        fs::remove(Path("a.sav"));
    }
    const mode_t previous = ::umask(027);
    const bool written = platform::WriteFileAtomically(Path("fresh.sav"), "new");
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf("fresh.sav"), 0640u);
}

struct WriteFailureReport {
    std::string what, path, reason;
};
std::vector<WriteFailureReport> writeFailures;
void RecordWriteFailure(const std::string& what, const std::string& path,
                        const std::string& reason) {
    writeFailures.push_back({what, path, reason});
}

// A saved game, the settings or a hall of fame that cannot be written is
// reported once, with the file and the reason, and the old file stays.
TEST_F(PlayerFiles, AFailedWriteIsReportedWithItsFileAndReasonAndKeepsTheOldFile) {
    game::SetWriteFailureSink(RecordWriteFailure);
    const struct Case {
        const char* file;
        const char* what;
        const char* reason;
        std::function<void(game::Game&)> write;
    } cases[] = {
        {"mine.sav", "The game was not saved.", "Permission denied",
         [](game::Game& g) { EXPECT_FALSE(g.SaveGame("mine.sav")); }},
        {"same.ini", "The settings were not saved.", "Permission denied",
         [](game::Game&) { game::WriteSettings("same.ini"); }},
        {game::kHallOfFameFileNames[0], "The hall of fame was not saved.", "Permission denied",
         [](game::Game& g) { game::SaveHallOfFame(g.hallOfFame[0]); }},
        {"nowhere/mine.sav", "The game was not saved.", "No such file or directory",
         [](game::Game& g) { EXPECT_FALSE(g.SaveGame("nowhere/mine.sav")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeFailures.clear();
        const bool old = !std::string(c.file).starts_with("nowhere/");
        if (old) {
            WriteFile(c.file, "old");
            ASSERT_EQ(::chmod(Path(c.file).c_str(), 0444), 0);
        }
        game::theGame = std::move(game);
        c.write(*game::theGame);
        game = std::move(game::theGame);
        ASSERT_EQ(writeFailures.size(), 1u);
        EXPECT_EQ(writeFailures[0].what, c.what);
        EXPECT_EQ(writeFailures[0].path, Path(c.file));
        EXPECT_EQ(writeFailures[0].reason, c.reason);
        if (old) {
            EXPECT_EQ(ReadFile(c.file), "old");
            fs::remove(Path(c.file));
        }
    }
    game::SetWriteFailureSink(nullptr);
}

// A player file that is a symbolic link is updated where it points.
TEST_F(PlayerFiles, SavingThroughALinkUpdatesItsTarget) {
    fs::create_directory(Path("kept"));
    WriteFile("kept/same.ini", "old");
    fs::create_symlink("kept/same.ini", Path("same.ini"));
    game::theGame = std::move(game);
    game::WriteSettings("same.ini");
    game = std::move(game::theGame);
    EXPECT_TRUE(fs::is_symlink(Path("same.ini")));
    EXPECT_EQ(ReadFile("kept/same.ini").substr(0, 8), "0 0 0 18");
    EXPECT_EQ(Names(), (std::vector<std::string>{"kept", "same.ini"}));
}

// Start-up clears what interrupted writes left, and nothing else.
TEST_F(PlayerFiles, StaleTemporaryFilesAreRemoved) {
    const struct Case {
        const char* name;
        bool stale;
        bool removed;
    } cases[] = {
        {"same.ini.Ab3xYz", true, true},
        {"sav.tmp.000000", true, true},
        {"scoressame.dat.qwErty", true, true},
        {"scoresfalling.dat.a1b2c3", true, true},
        {"my game.sav.ZZZZZZ", true, true},
        {"same.ini.Ab3xYz2", true, false}, // seven characters
        {"same.ini.Ab-xYz", true, false},  // not a letter or digit
        {"notes.txt.Ab3xYz", true, false}, // not one of the game's files
        {"same.ini", true, false},
        {"fruits1.tls.abcdef", true, false},
        {"same.ini.Ab3xYq", false, false}, // a write may still be under way
    };
    for (const Case& c : cases) {
        WriteFile(c.name, "x");
        if (c.stale) {
            const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
            fs::last_write_time(Path(c.name), old);
        }
    }
    game::RemoveStaleTemporaryFiles(folder);
    for (const Case& c : cases) {
        EXPECT_NE(Exists(c.name), c.removed) << c.name;
    }
}

// The readers open only regular files of a size their format can have: a
// FIFO, an endless device or a huge file is treated as an unreadable one.
TEST_F(PlayerFiles, ReadersOpenOnlyRegularFilesOfTheirSize) {
    SetBoard({"012", "201"});
    game->score = 77;
    ASSERT_TRUE(game->SaveGame("before.sav"));
    const std::string saved = ReadFile("before.sav");
    game::theGame = std::move(game);

    enum Kind { kFifo, kEndlessDevice, kHuge };
    for (Kind kind : {kFifo, kEndlessDevice, kHuge}) {
        SCOPED_TRACE(kind);
        for (const char* name : {"same.ini", "bad.sav", "scoressame.dat"}) {
            SCOPED_TRACE(name);
            fs::remove(Path(name));
            if (kind == kFifo) {
                ASSERT_EQ(::mkfifo(Path(name).c_str(), 0644), 0);
            } else if (kind == kEndlessDevice) {
                fs::create_symlink("/dev/urandom", Path(name));
            } else {
                // Valid data, then more blanks than any such file holds.
                const std::string valid = std::string(name) == "same.ini"
                                              ? "1 0 0 20 18 6 31 0 1 1 1 1 1 1 3 a\r\nb\r\n"
                                              : saved;
                WriteFile(name, valid + std::string(2 << 20, ' '));
            }
        }
        bool loaded = true;
        game::HallOfFame table;
        ASSERT_TRUE(testsupport::FinishesInTime([&] {
            game::ReadSettings("same.ini");
            loaded = game::theGame->LoadGame("bad.sav");
            game::LoadHallOfFame(table, "scoressame.dat");
        }));
        EXPECT_FALSE(loaded);
        EXPECT_EQ(game::theGame->endlessMode, 0);
        EXPECT_EQ(game::theGame->columns, 3);
        EXPECT_EQ(table.entries[0].score, 0);
    }
    game = std::move(game::theGame);
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs pick as an unprivileged user (nobody) when the test runs as root, so
// that a folder without write permission is one for it; its answer comes
// back through a pipe. Empty when no such user could be taken on.
std::string PickAsPlayer(const std::function<std::string()>& pick) {
    if (::geteuid() != 0) {
        return pick();
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(2);
        }
        const std::string answer = pick();
        const bool sent = ::write(pipeEnds[1], answer.data(), answer.size()) ==
                          static_cast<ssize_t>(answer.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : std::string();
}

// A game folder the player may write keeps the player's files; one they may
// not write sends them to a folder of their own, made on first use with
// copies of the folder's settings, tables and saved games (writable by the
// player even where the shared copy is not), never of data files, the undo
// file or the memory report. Once made, it is never seeded again.
TEST(PlayerFolder, AGameFolderThePlayerCannotWriteGivesThemAFolderOfTheirOwn) {
    testsupport::ScratchFolder scratch(testsupport::ScratchFolder::kStay);
    const fs::path root = scratch.Path();
    const fs::path game = root / "game";
    const fs::path data = root / "data";
    const fs::path own = data / "Game";
    fs::create_directories(game);
    fs::create_directories(data);
    auto write = [](const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    for (const char* name : {"same.ini", "scoressame.dat", "scoresfalling.dat", "old.sav",
                             "sav.tmp", "videomem.txt", "hard.cfg", "images.ini"}) {
        write(game / name, std::string("shared ") + name);
    }
    ::chmod((game / "scoressame.dat").c_str(), 0444);
    const auto pick = [&] {
        return platform::PickPlayerFolder(game.string(), own.string(), &game::IsSeedFileName);
    };

    // Writable: nothing changes.
    EXPECT_EQ(pick(), game.string());
    EXPECT_FALSE(fs::exists(own));

    ::chmod(root.c_str(), 0755);
    ::chmod(game.c_str(), 0555);
    ::chown(data.c_str(), 65534, 65534);
    const std::string first = PickAsPlayer(pick);
    if (first.empty()) {
        GTEST_SKIP() << "no unprivileged user to run as";
    }
    EXPECT_EQ(first, own.string());
    std::vector<std::string> seeded;
    for (const auto& entry : fs::directory_iterator(own)) {
        seeded.push_back(entry.path().filename().string());
        EXPECT_EQ(Read(entry.path()), "shared " + seeded.back());
        EXPECT_TRUE((entry.status().permissions() & fs::perms::owner_write) != fs::perms::none);
    }
    std::sort(seeded.begin(), seeded.end());
    EXPECT_EQ(seeded, (std::vector<std::string>{"old.sav", "same.ini", "scoresfalling.dat",
                                                "scoressame.dat"}));
    EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_all);

    // The player's own files stand; a saved game they removed stays removed.
    write(own / "same.ini", "mine");
    fs::remove(own / "old.sav");
    EXPECT_EQ(PickAsPlayer(pick), own.string());
    EXPECT_EQ(Read(own / "same.ini"), "mine");
    EXPECT_FALSE(fs::exists(own / "old.sav"));

    // No folder of their own to be had: the game's folder, as before.
    fs::remove_all(data);
    write(data, "a file where the data folder should be");
    EXPECT_EQ(PickAsPlayer(pick), game.string());
    ::chmod(game.c_str(), 0755);
}

// Every file the player makes goes to the player's folder; data files are
// still the working folder's.
TEST_F(PlayerFiles, ThePlayersFilesGoToThePlayersFolder) {
    testsupport::ScratchFolder own(testsupport::ScratchFolder::kStay);
    platform::SetPlayerFolder(own.Path().string());
    game::theGame = std::move(game);
    game::WriteSettings("same.ini");
    game = std::move(game::theGame);
    game->SaveGame("mine.sav");
    game->SaveUndoPoint();
    for (game::HallOfFame& table : game->hallOfFame) {
        game::SaveHallOfFame(table);
    }
    EXPECT_EQ(platform::InWorkingFolder("hard.cfg"), Path("hard.cfg"));
    EXPECT_EQ(platform::InPlayerFolder("/elsewhere/x.sav"), "/elsewhere/x.sav");
    platform::SetPlayerFolder("");
    EXPECT_EQ(Names(), std::vector<std::string>{});
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(own.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"mine.sav", "same.ini", "sav.tmp", "scoresend.dat",
                                               "scoresfalling.dat", "scoresrelapse.dat",
                                               "scoressame.dat"}));
    EXPECT_EQ(platform::InPlayerFolder("same.ini"), Path("same.ini"));
}

} // namespace
