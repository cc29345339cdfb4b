// Hostile places around an installation, each with the outcome it gets:
// destinations that cannot take the package (a link, a folder in the way, a
// full file system, a read-only folder, a log that cannot be written) and
// registry files that are not registry files. setup stops with a message
// that names the file and the reason, puts back what it had copied and
// leaves the package whole; nothing hangs or aborts.
#include "platform/Registry.h"

#include "ScratchHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using setuptest::ReadFile;

const std::string kInstall = "press 1002\npress 1\npress 1\n";
const std::string kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Game";

// Runs setup in a mount namespace of its own where the base folder is a
// small file system ("full") or the destination is mounted read-only
// ("readonly"); lists what the base folder holds afterwards, as setup left
// it, into the file LISTING. Exits 77 when the machine allows no namespace.
const char* const kWrapper = R"(#!/bin/sh
unshare --mount --map-root-user true 2>/dev/null || exit 77
exec unshare --mount --map-root-user sh -c '
case "$WRAP_MOUNT" in
full) mount -t tmpfs -o size=64k tmpfs "$WRAP_BASE" || exit 77 ;;
readonly) { mount --bind "$WRAP_DEST" "$WRAP_DEST" &&
            mount -o remount,bind,ro "$WRAP_DEST"; } || exit 77 ;;
esac
"$WRAP_SETUP"
status=$?
find "$WRAP_BASE" -mindepth 1 > "$WRAP_LISTING"
exit $status'
)";

struct Place {
    const char* what;
    std::function<void(const setuptest::ScratchHome&, const fs::path& dest)> prepare;
    const char* mount;                 // "" or the wrapper's WRAP_MOUNT
    std::vector<std::string> expected; // parts of the message
};

TEST(HostilePlaces, DestinationsThatCannotTakeThePackage) {
    const std::vector<Place> places = {
        {"a link planted at a folder of the package",
         [](const setuptest::ScratchHome& home, const fs::path& dest) {
             fs::create_directories(dest);
             fs::create_directories(home.Root() / "elsewhere");
             fs::create_directory_symlink(home.Root() / "elsewhere", dest / "graphics");
         },
         "",
         {"graphics/tile.png", "is in the way: it is a symbolic link"}},
        {"a folder in the way of a file",
         [](const setuptest::ScratchHome&, const fs::path& dest) {
             fs::create_directories(dest / "puzzle/inside");
         },
         "",
         {"could not copy puzzle", "is in the way: it is a folder"}},
        {"a log that cannot be written",
         [](const setuptest::ScratchHome&, const fs::path& dest) {
             fs::create_directories(dest / "uninst.log");
         },
         "",
         {"could not write the uninstall log", "Is a directory"}},
        {"a full file system",
         [](const setuptest::ScratchHome&, const fs::path&) {},
         "full",
         {"could not copy big.bin", "No space left on device"}},
        {"a read-only folder",
         [](const setuptest::ScratchHome&, const fs::path& dest) { fs::create_directories(dest); },
         "readonly",
         {"could not copy", "Read-only file system"}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        setuptest::ScratchHome home;
        const fs::path folder = home.Root() / "package";
        const fs::path dest = home.Base() / "Game Folder";
        setuptest::MakePackage(folder,
                               {{"game.prj", setuptest::ProjectText(setuptest::ProjectEntries(
                                                 "Game", "Game Folder", "puzzle"))},
                                {"puzzle", setuptest::MarkerProgram(), true},
                                {"graphics/tile.png", "tile"},
                                {"big.bin", std::string(256 * 1024, 'b')}},
                               "");
        place.prepare(home, dest);
        auto packageBefore = setuptest::ScratchHome::SnapshotOf(folder);
        auto destBefore = setuptest::ScratchHome::SnapshotOf(home.Base());
        const fs::path listing = home.Root() / "listing";

        setuptest::RunResult result;
        if (place.mount[0] == '\0') {
            result = setuptest::RunScripted(folder / "setup", folder, kInstall);
        } else {
            setuptest::WriteFile(home.Root() / "wrapper", kWrapper, true);
            result = setuptest::RunScripted(home.Root() / "wrapper", folder, kInstall,
                                            {{"WRAP_MOUNT", place.mount},
                                             {"WRAP_BASE", home.Base().string()},
                                             {"WRAP_DEST", dest.string()},
                                             {"WRAP_SETUP", (folder / "setup").string()},
                                             {"WRAP_LISTING", listing.string()}});
            if (result.exitCode == 77) {
                GTEST_LOG_(INFO) << "skipped: no mount namespace here";
                continue;
            }
        }
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_NE(result.err.find("message box: Game: Setup could not"), std::string::npos)
            << result.err;
        for (const std::string& part : place.expected) {
            EXPECT_NE(result.err.find(part), std::string::npos) << part << "\n" << result.err;
        }
        EXPECT_NE(result.err.find("the package is as it was"), std::string::npos) << result.err;
        // The package whole, the destination as it was (the folder the
        // destination page makes aside), nothing registered, no entries.
        EXPECT_EQ(setuptest::ScratchHome::SnapshotOf(folder), packageBefore);
        if (place.mount[0] == '\0') {
            auto destAfter = setuptest::ScratchHome::SnapshotOf(home.Base());
            destBefore.try_emplace("Game Folder/", "");
            EXPECT_EQ(destAfter, destBefore);
            EXPECT_TRUE(!fs::exists(home.Root() / "elsewhere") ||
                        fs::is_empty(home.Root() / "elsewhere"));
        } else {
            EXPECT_EQ(ReadFile(listing), dest.string() + "\n") << "left in the destination";
        }
        EXPECT_FALSE(platform::RegistryRead(kKey, "DisplayName"));
        EXPECT_FALSE(fs::exists(home.Programs() / "Game Folder"));
        EXPECT_FALSE(fs::exists(home.Desktop() / "Game.desktop"));
    }
}

// Whatever stands where the registry file goes, setup and uninstall say so
// and end, changing nothing; neither hangs nor aborts.
TEST(HostilePlaces, RegistryFilesThatAreNoRegistryFiles) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        const char* problem;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file); }, "is a folder"},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to /dev/urandom",
         [](const fs::path& file) { fs::create_symlink("/dev/urandom", file); },
         "not a regular file"},
        {"a 3 GB file",
         [](const fs::path& file) {
             setuptest::WriteFile(file, "");
             fs::resize_file(file, 3ull << 30);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setuptest::ScratchHome home;
        const fs::path folder = home.Root() / "package";
        setuptest::MakePackage(
            folder,
            {{"game.prj", setuptest::ProjectText(setuptest::ProjectEntries("Game", "Game", "p"))},
             {"p", setuptest::MarkerProgram(), true}},
            "");
        const fs::path dest = home.Base() / "Game";
        setuptest::WriteFile(dest / "p", "installed");
        setuptest::WriteFile(dest / "uninst.log", (dest / "p").string() + "\n");
        fs::copy_file(setuptest::InstallerProgram("uninstall"), dest / "uninstall");
        fs::remove(home.Registry());
        c.plant(home.Registry());
        auto before = home.Snapshot();

        auto setupRun = setuptest::RunScripted(folder / "setup", folder, kInstall);
        EXPECT_EQ(setupRun.exitCode, 1) << setupRun.err;
        EXPECT_NE(setupRun.err.find(c.problem), std::string::npos) << setupRun.err;
        EXPECT_NE(setupRun.err.find("Setup ends without changes"), std::string::npos)
            << setupRun.err;

        auto uninstallRun = setuptest::RunScripted(dest / "uninstall", dest, "answer yes\n");
        EXPECT_EQ(uninstallRun.exitCode, 1) << uninstallRun.err;
        EXPECT_NE(uninstallRun.err.find(c.problem), std::string::npos) << uninstallRun.err;
        EXPECT_NE(uninstallRun.err.find("Nothing was removed"), std::string::npos)
            << uninstallRun.err;
        EXPECT_EQ(home.Snapshot(), before);
    }
}

} // namespace
