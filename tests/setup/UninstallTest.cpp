// The uninstall program after a scripted install, and the uninstall engine
// on damaged and hostile logs.
#include "setup/Uninstall.h"
#include "platform/Registry.h"

#include "ScratchHome.h"
#include "tests/support/Deadline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <memory>

namespace {

namespace fs = std::filesystem;
using setuptest::ReadFile;

const std::string kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

fs::path InstallWithUninstaller(const setuptest::ScratchHome& home) {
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
    EXPECT_TRUE(home.WaitForSelfRemoval(folder));
    setuptest::StartedProgramMarker(home.Root() / "marker");
    fs::remove(home.Root() / "marker");
    return home.Base() / "Game";
}

TEST(UninstallProgram, RemovesWhatWasInstalledAndNothingElse) {
    setuptest::ScratchHome home;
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

    auto no = setuptest::RunScripted(dest / "uninstall", home.Root(), "answer no\n");
    EXPECT_EQ(no.exitCode, 0);
    EXPECT_EQ(home.Snapshot(), snapshot);

    auto yes = setuptest::RunScripted(dest / "uninstall", home.Root(), "answer yes\n");
    EXPECT_EQ(yes.exitCode, 0) << yes.err;
    EXPECT_EQ(ReadFile(dest / "graphics/deep/mine.png"), "mine");
    EXPECT_FALSE(fs::exists(dest / "puzzle"));
    EXPECT_FALSE(fs::exists(dest / "uninstall"));
    EXPECT_FALSE(fs::exists(dest / "uninst.log"));
    EXPECT_FALSE(fs::exists(home.Programs() / "Game"));
    EXPECT_FALSE(fs::exists(home.Desktop() / "Game.desktop"));
    EXPECT_NE(yes.err.find("holds other files and was kept"), std::string::npos) << yes.err;
}

// The engine on logs written by somebody else.
TEST(Uninstall, HostileLogLinesAreLeftAloneAndReported) {
    setuptest::ScratchHome home;
    fs::path dest = home.Base() / "Game";
    fs::path outsideFolder = home.Root() / "outside";
    setuptest::WriteFile(outsideFolder / "precious", "keep");
    setuptest::WriteFile(home.Root() / "elsewhere.desktop", "keep");
    setuptest::WriteFile(home.Programs() / "Other/app.txt", "keep");
    setuptest::WriteFile(dest / "ours.txt", "ours");
    fs::create_symlink(outsideFolder, dest / "linkdir");
    fs::create_symlink(outsideFolder / "precious", dest / "linkfile");
    fs::create_symlink(outsideFolder, home.Programs() / "Sneaky");

    std::string log;
    for (const std::string& line : std::vector<std::string>{
             (outsideFolder / "precious").string(), dest.string() + "/../outside/precious",
             (dest / "linkdir/precious").string(), (dest / "linkfile").string(),
             (home.Root() / "elsewhere.desktop").string(),
             (home.Programs() / "Other/app.txt").string(),
             (home.Programs() / "Sneaky/precious").string(), "relative/path",
             std::string(10000, '/'), std::string("\x01\x02\xff garbage"),
             (dest / "ours.txt").string(), dest.string()}) {
        log += line + "\n";
    }
    setuptest::WriteFile(dest / "uninst.log", log);

    setup::UninstallReport report =
        setup::Uninstall({dest.string(), home.Programs().string(), home.Desktop().string(),
                          (dest / "uninstall").string()});
    EXPECT_TRUE(report.logReadable);
    EXPECT_EQ(ReadFile(outsideFolder / "precious"), "keep");
    EXPECT_EQ(ReadFile(home.Root() / "elsewhere.desktop"), "keep");
    EXPECT_EQ(ReadFile(home.Programs() / "Other/app.txt"), "keep");
    EXPECT_FALSE(fs::exists(dest / "ours.txt"));
    EXPECT_FALSE(fs::is_symlink(dest / "linkfile")); // the link itself goes
    EXPECT_TRUE(fs::is_symlink(dest / "linkdir"));
    EXPECT_EQ(report.leftAlone.size(), 8u);
    for (const std::string& line : report.leftAlone) {
        EXPECT_LT(line.size(), 310u);
    }
    EXPECT_FALSE(report.destinationRemoved);
}

TEST(Uninstall, DamagedOrHugeLogRemovesNothing) {
    setuptest::ScratchHome home;
    fs::path dest = home.Base() / "Game";
    setuptest::WriteFile(dest / "ours.txt", "ours");
    const std::string file = (dest / "ours.txt").string() + "\n";
    std::string huge;
    while (huge.size() <= (16u << 20)) {
        huge += file;
    }
    setuptest::WriteFile(dest / "uninst.log", huge);
    auto places = setup::UninstallPlaces{dest.string(), home.Programs().string(),
                                         home.Desktop().string(), (dest / "uninstall").string()};
    EXPECT_FALSE(setup::Uninstall(places).logReadable);
    EXPECT_TRUE(fs::exists(dest / "ours.txt"));

    fs::remove(dest / "uninst.log");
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
