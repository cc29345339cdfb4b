// The uninstall program after a scripted install, and the uninstall engine
// on damaged and hostile logs.
#include "setup/Uninstall.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

#include "ScratchHome.h"
#include "tests/support/Deadline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <memory>

namespace {

namespace fs = std::filesystem;
using setuptest::ReadFile;

// Each product's entry lives under this prefix plus its name; for example, Game's entry is read
// and deleted at kUninstallKey + "Game".
const std::string kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Builds a package holding a project file, an executable marker program, a nested data file and a
// copy of the real uninstall program. It runs setup on that package with a scripted input and
// waits for setup to delete itself. It returns where Game lands under the program files folder.
// With the default expectedMessage of "", find returns 0, so the message check always passes.
fs::path InstallWithUninstaller(const setuptest::ScratchHome& home,
                                const std::string& expectedMessage = "") {
    fs::path folder = home.Root() / "package";
    std::string uninstaller = ReadFile(setuptest::InstallerProgram("uninstall"));
    setuptest::MakePackage(
        folder,
        {{"game.prj", setuptest::ProjectText(setuptest::ProjectEntries("Game", "Game", "puzzle"))},
         {"puzzle", setuptest::MarkerProgram(), true},
         {"graphics/deep/tile.png", "tile"},
         {"uninstall", uninstaller, true}},
        "");
    auto result =
        setuptest::RunScripted(folder / "setup", folder, "press 1002\npress 1\npress 1\n",
                               {{"SETUP_TEST_MARKER", (home.Root() / "marker").string()}});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find(expectedMessage), std::string::npos) << result.err;
    // Setup removes itself from the package folder after installing, so the tests wait for that
    // before taking any snapshot.
    EXPECT_TRUE(home.WaitForSelfRemoval(folder));
    // The marker path was handed to the installed program through SETUP_TEST_MARKER. The file is
    // then removed so that later snapshots do not show it as a difference.
    setuptest::StartedProgramMarker(home.Root() / "marker");
    fs::remove(home.Root() / "marker");
    return fs::path(platform::ProgramFilesFolder()) / "Game";
}

TEST(UninstallProgram, RemovesWhatWasInstalledAndNothingElse) {
    setuptest::ScratchHome home;
    // Another product's entry is written before the install; it must still be there after the
    // uninstall.
    platform::RegistryWrite(kUninstallKey + "Other", {{"DisplayName", "Other"}});
    auto before = home.Snapshot();
    fs::path dest = InstallWithUninstaller(home);
    ASSERT_TRUE(fs::exists(dest / "uninstall"));

    auto result = setuptest::RunScripted(dest / "uninstall", home.Root(), "answer yes\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("message box: Uninstall Game: Do you want to remove Game"),
              std::string::npos)
        << result.err;
    // Folders that did not exist before may stay empty (the applications
    // folder); files are as they were.
    auto after = home.Snapshot();
    // Snapshot keys that end in '/' are folders. Folders that were absent before the install and
    // are empty now are dropped, so only files and pre-existing folders are compared.
    std::erase_if(after, [&](const auto& entry) {
        return entry.first.back() == '/' && !before.contains(entry.first) &&
               fs::is_empty(home.Root() / entry.first);
    });
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists(dest));
    EXPECT_EQ(platform::RegistryRead(kUninstallKey + "Other", "DisplayName"), "Other");
    EXPECT_FALSE(platform::RegistryRead(kUninstallKey + "Game", "DisplayName"));
}

TEST(UninstallProgram, KeepsFilesTheUserAddedAndAsksFirst) {
    setuptest::ScratchHome home;
    fs::path dest = InstallWithUninstaller(home);
    setuptest::WriteFile(dest / "graphics/deep/mine.png", "mine");
    auto snapshot = home.Snapshot();

    // Answering no must leave the snapshot unchanged, including the file the user added.
    auto no = setuptest::RunScripted(dest / "uninstall", home.Root(), "answer no\n");
    EXPECT_EQ(no.exitCode, 0);
    EXPECT_EQ(home.Snapshot(), snapshot);

    auto yes = setuptest::RunScripted(dest / "uninstall", home.Root(), "answer yes\n");
    EXPECT_EQ(yes.exitCode, 0) << yes.err;
    // The user's file stays, which keeps graphics/deep and the destination folder itself. The
    // uninstall reports that the destination was kept because it still holds files.
    EXPECT_EQ(ReadFile(dest / "graphics/deep/mine.png"), "mine");
    EXPECT_FALSE(fs::exists(dest / "puzzle"));
    EXPECT_FALSE(fs::exists(dest / "uninstall"));
    EXPECT_FALSE(fs::exists(dest / "uninst.log"));
    EXPECT_FALSE(fs::exists(home.Programs() / "Game"));
    EXPECT_FALSE(fs::exists(home.Desktop() / "Game.desktop"));
    EXPECT_NE(yes.err.find("was kept because it still holds files"), std::string::npos) << yes.err;
}

// The desktop shortcut goes where the user's settings put the desktop,
// into a folder made for it when they name one that is missing, and is
// logged only when made; uninstall removes what setup made, the folders it
// made for it too once empty (the menu group, ~/.local/opt), and has
// nothing to report.
TEST(UninstallProgram, ShortcutsGoWhereTheDesktopIsAndFoldersSetupMadeGoToo) {
    // Each case gives the contents of user-dirs.dirs, the desktop folder setup is expected to
    // create relative to the home, and a part of a message setup is expected to print.
    struct Case {
        const char* what;
        std::string userDirs;  // "" for none
        const char* desktop;   // relative to the home; "" for none made
        const char* setupSays; // part of a message of setup, or ""
    };
    const Case cases[] = {
        {"the settings name a folder that is missing", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n",
         "Bureau", ""},
        {"no settings and no ~/Desktop", "", "", "no desktop folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setuptest::ScratchHome home;
        // ~/Desktop is removed, so the shortcut can only go where the settings point, or nowhere.
        fs::remove_all(home.Desktop());
        if (!c.userDirs.empty()) {
            setuptest::WriteFile(home.Home() / ".config/user-dirs.dirs", c.userDirs);
        }
        // The per-user default base folder, made by setup.
        platform::RegistryWrite("Software\\Microsoft\\Windows\\CurrentVersion",
                                {{"ProgramFilesDir", (home.Home() / ".local/opt").string()}});
        // The menu folder is created before the snapshot, so its presence is not a difference
        // afterwards.
        fs::create_directories(home.Programs());
        auto before = home.Snapshot();

        fs::path dest = InstallWithUninstaller(home, c.setupSays);
        ASSERT_EQ(dest, home.Home() / ".local/opt/Game");
        auto log = setuptest::ReadLines(dest / "uninst.log");
        // Only the shortcut lines of the log are kept. The expected order is the two menu entries
        // in the Game group, then the desktop shortcut if one was made.
        std::erase_if(log,
                      [](const std::string& line) { return line.find(".desktop") == line.npos; });
        std::vector<std::string> entries = {(home.Programs() / "Game/Game.desktop").string(),
                                            (home.Programs() / "Game/Uninstall.desktop").string()};
        // An empty desktop string, whose first character is '\0', means that no desktop shortcut
        // is expected.
        if (c.desktop[0] != '\0') {
            entries.push_back((home.Home() / c.desktop / "Game.desktop").string());
        }
        EXPECT_EQ(log, entries);
        for (const std::string& entry : entries) {
            EXPECT_TRUE(fs::exists(entry)) << entry;
        }
        EXPECT_FALSE(fs::exists(home.Desktop()));
        EXPECT_EQ(setuptest::ReadLines(dest / "uninst.log").back(),
                  (home.Home() / ".local/opt").string());

        auto result = setuptest::RunScripted(dest / "uninstall", home.Root(), "answer yes\n");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.err.find("Game was removed.\n"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("left as they are"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("was kept"), std::string::npos) << result.err;
        // Only the desktop folder the settings named stays, empty.
        auto after = home.Snapshot();
        if (c.desktop[0] != '\0') {
            // The desktop folder that setup made for the settings stays behind, empty. erase
            // returning 1 proves it was in the snapshot under a key such as "home/Bureau/".
            EXPECT_EQ(after.erase("home/" + std::string(c.desktop) + "/"), 1u);
        }
        EXPECT_EQ(after, before);
    }
}

// An uninstall stopped after removing its log and its entry, just before
// removing itself: running it again removes it and its folder.
TEST(UninstallProgram, AfterEverythingButItselfWasRemovedItRemovesItself) {
    // This simulates an uninstall interrupted after removing the log and the entry: the
    // destination holds only a copy of the uninstaller, and the registry key is gone.
    setuptest::ScratchHome home;
    fs::path dest = InstallWithUninstaller(home);
    fs::path keep = home.Root() / "uninstall-copy";
    fs::copy_file(dest / "uninstall", keep);
    fs::remove_all(dest);
    fs::create_directories(dest);
    fs::copy_file(keep, dest / "uninstall");
    platform::RegistryDeleteKey(kUninstallKey + "Game");
    auto result = setuptest::RunScripted(dest / "uninstall", home.Root(), "answer yes\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("had already been removed"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(dest));
}

// The engine on logs written by somebody else: inside the destination
// only what lies there goes, never through a link; outside it only the
// entries setup makes for this product, named after its project file.
TEST(Uninstall, HostileLogLinesAreLeftAloneAndReported) {
    setuptest::ScratchHome home;
    // The destination is placed under the scratch base, with real targets outside it for the links
    // and for "../" paths to reach.
    fs::path dest = home.Base() / "Game";
    fs::path outsideFolder = home.Root() / "outside";
    setuptest::WriteFile(outsideFolder / "precious", "keep");
    setuptest::WriteFile(home.Root() / "elsewhere.desktop", "keep");
    setuptest::WriteFile(home.Programs() / "Other/app.txt", "keep");
    setuptest::WriteFile(dest / "ours.txt", "ours");
    setuptest::WriteFile(dest / "game.prj", setuptest::ProjectText(setuptest::ProjectEntries(
                                                "Game", "Game Folder", "puzzle")));
    // linkdir and the menu link Sneaky lead out of their folders. A path through either of them
    // must not reach precious.
    fs::create_symlink(outsideFolder, dest / "linkdir");
    fs::create_symlink(outsideFolder / "precious", dest / "linkfile");
    fs::create_symlink(outsideFolder, home.Programs() / "Sneaky");
    // Other programs' entries beside ours.
    const fs::path group = home.Programs() / "Game Folder";
    // These shortcut files do not belong to Game, even though one of them sits in Game's menu
    // group.
    for (const fs::path& entry : {home.Desktop() / "Other.desktop",
                                  home.Programs() / "other.desktop", group / "Other.desktop"}) {
        setuptest::WriteFile(entry, "keep");
    }
    for (const fs::path& entry :
         {home.Desktop() / "Game.desktop", group / "Game.desktop", group / "Uninstall.desktop"}) {
        setuptest::WriteFile(entry, "ours");
    }

    // Every line here must be left alone and reported. The list covers an absolute outside path, a
    // "../" escape, a path through a link, shortcuts and files that are not this product's, a
    // relative path, 10000 slashes and bytes that are not text.
    const std::vector<std::string> foreign = {
        (outsideFolder / "precious").string(),
        dest.string() + "/../outside/precious",
        (dest / "linkdir/precious").string(),
        (home.Root() / "elsewhere.desktop").string(),
        (home.Programs() / "Other/app.txt").string(),
        (home.Programs() / "Sneaky/precious").string(),
        (home.Desktop() / "Other.desktop").string(),
        (home.Programs() / "other.desktop").string(),
        (group / "Other.desktop").string(),
        "relative/path",
        std::string(10000, '/'),
        std::string("\x01\x02\xff garbage"),
    };
    std::string log;
    for (const std::string& line : foreign) {
        log += line + "\n";
    }
    // These lines name Game's own files, a link inside the destination, paths that do not exist
    // and the destination itself. None of them is reported.
    for (const fs::path& line :
         {dest / "linkfile", dest / "ours.txt", home.Desktop() / "Game.desktop",
          group / "Game.desktop", group / "Uninstall.desktop", group / "Game",
          home.Desktop() / "Gone.desktop", dest}) {
        log += line.string() + "\n";
    }
    setuptest::WriteFile(dest / "uninst.log", log);

    // The places are, in order: the destination, the menu folder, the desktop folder and the
    // uninstaller's path.
    setup::UninstallReport report =
        setup::Uninstall({dest.string(), home.Programs().string(), home.Desktop().string(),
                          (dest / "uninstall").string()});
    EXPECT_TRUE(report.logReadable);
    EXPECT_EQ(ReadFile(outsideFolder / "precious"), "keep");
    EXPECT_EQ(ReadFile(home.Root() / "elsewhere.desktop"), "keep");
    EXPECT_EQ(ReadFile(home.Programs() / "Other/app.txt"), "keep");
    EXPECT_EQ(ReadFile(home.Desktop() / "Other.desktop"), "keep");
    EXPECT_EQ(ReadFile(home.Programs() / "other.desktop"), "keep");
    EXPECT_EQ(ReadFile(group / "Other.desktop"), "keep");
    EXPECT_FALSE(fs::exists(home.Desktop() / "Game.desktop"));
    EXPECT_FALSE(fs::exists(group / "Game.desktop"));
    EXPECT_FALSE(fs::exists(group / "Uninstall.desktop"));
    EXPECT_FALSE(fs::exists(dest / "ours.txt"));
    EXPECT_FALSE(fs::is_symlink(dest / "linkfile")); // the link itself goes
    EXPECT_TRUE(fs::is_symlink(dest / "linkdir"));
    // Every foreign line is listed, shortened; a line naming nothing is not.
    EXPECT_EQ(report.leftAlone.size(), foreign.size());
    // The first nine foreign lines come back unchanged. The last three, a relative path, the 10000
    // slashes and the raw bytes, are only checked for length, each under 310 characters.
    for (std::size_t i = 0; i < 9 && i < report.leftAlone.size(); ++i) {
        EXPECT_EQ(report.leftAlone[i], foreign[i]);
    }
    for (const std::string& line : report.leftAlone) {
        EXPECT_LT(line.size(), 310u);
    }
    // The destination still holds linkdir and game.prj, which no line names on its own, so it
    // stays.
    EXPECT_FALSE(report.destinationRemoved);
}

TEST(Uninstall, DamagedOrHugeLogRemovesNothing) {
    setuptest::ScratchHome home;
    fs::path dest = home.Base() / "Game";
    setuptest::WriteFile(dest / "ours.txt", "ours");
    const std::string file = (dest / "ours.txt").string() + "\n";
    std::string huge;
    // The same line is repeated until the log passes 16u << 20 = 16,777,216 bytes. A log that
    // large must be refused whole rather than partly acted on.
    while (huge.size() <= (16u << 20)) {
        huge += file;
    }
    setuptest::WriteFile(dest / "uninst.log", huge);
    auto places = setup::UninstallPlaces{dest.string(), home.Programs().string(),
                                         home.Desktop().string(), (dest / "uninstall").string()};
    EXPECT_FALSE(setup::Uninstall(places).logReadable);
    EXPECT_TRUE(fs::exists(dest / "ours.txt"));

    fs::remove(dest / "uninst.log");
    // A log that is a symbolic link is refused, even though it points at a readable file inside
    // the destination.
    fs::create_symlink(dest / "ours.txt", dest / "uninst.log");
    EXPECT_FALSE(setup::Uninstall(places).logReadable);
    EXPECT_TRUE(fs::exists(dest / "ours.txt"));

    // A FIFO has no writer: opening it must not wait for one.
    fs::remove(dest / "uninst.log");
    ASSERT_EQ(mkfifo((dest / "uninst.log").c_str(), 0600), 0);
    auto readable = std::make_shared<std::atomic<bool>>(true);
    EXPECT_TRUE(testsupport::FinishesInTime(
        [places, readable] { *readable = setup::Uninstall(places).logReadable; }));
    EXPECT_FALSE(*readable);
    EXPECT_TRUE(fs::exists(dest / "ours.txt"));
}

} // namespace
