/*
 * Tests the platform registry file, the special-folder lookups and desktop-entry writing, each
 * inside a fresh ScratchHome so that HOME, the XDG folders and the registry file all sit in a
 * temporary tree. The registry tests write, read and delete keys. They check case-insensitive
 * value names, removal of the file with its last key, skipping of malformed lines, refusal of
 * anything that is not a regular file, and migration from an older file location. The desktop
 * tests rewrite user-dirs.dirs and compare DesktopFolder with the expected folder. The entry tests
 * check Exec quoting, run desktop-file-validate over generated entries and check that a symlink at
 * the target is replaced. Calls that could block on a FIFO or an endless device run under
 * FinishesInTime.
 */
#include "platform/DesktopEntry.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

#include "ScratchHome.h"
#include "tests/support/Deadline.h"

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The value names "Name", "name" and "NAME" reach the same value, so value names are matched
// without regard to case, and a second write merges into the key rather than replacing it.
TEST(Registry, KeepsValuesAcrossWritesAndDropsAKeyWhole) {
    setuptest::ScratchHome home;
    // The key holds a tab, a newline and a trailing backslash, the characters the file uses to
    // separate and escape fields, so a round trip shows they are escaped on write and restored on
    // read.
    const std::string key = "Software\\Test\\Uninstall\\Odd\tname\nwith breaks\\";
    // The empty value name is the key's default value; both values go in with one write.
    ASSERT_TRUE(platform::RegistryWrite(key, {{"", "DEFAULT_VALUE"}, {"Name", "a\\b\tc\nd"}}));
    // Only "name" is given here, yet the default value must survive this write.
    ASSERT_TRUE(platform::RegistryWrite(key, {{"name", "replaced"}}));
    EXPECT_EQ(platform::RegistryRead(key, "NAME"), "replaced");
    EXPECT_EQ(platform::RegistryRead(key, ""), "DEFAULT_VALUE");
    // A name that was never written reads as an empty optional, not as an empty string.
    EXPECT_FALSE(platform::RegistryRead(key, "other"));
    // The value the scratch home set up is still there.
    EXPECT_EQ(platform::ProgramFilesFolder(), home.Base().string());

    // Deleting drops every value under this key, while the ProgramFilesDir value under the other
    // key is untouched.
    ASSERT_TRUE(platform::RegistryDeleteKey(key));
    EXPECT_FALSE(platform::RegistryRead(key, "name"));
    EXPECT_EQ(platform::ProgramFilesFolder(), home.Base().string());
}

// The constructor's ProgramFilesDir key is the only one in a scratch home, so deleting it leaves
// no key, and both the registry file and its folder must be removed.
TEST(Registry, FileGoesWhenTheLastKeyGoes) {
    setuptest::ScratchHome home;
    ASSERT_TRUE(platform::RegistryDeleteKey("Software\\Microsoft\\Windows\\CurrentVersion"));
    EXPECT_FALSE(fs::exists(home.Registry()));
    EXPECT_FALSE(fs::exists(home.Registry().parent_path()));
}

TEST(Registry, GarbageLinesAreSkipped) {
    setuptest::ScratchHome home;
    // A line with no tabs and a line of control bytes come before one valid line; only the valid
    // line counts.
    setuptest::WriteFile(home.Registry(),
                         std::string("no tabs here\n\x01\x02\x03\n") + "K\tN\tV\\\n");
    // The file holds a single backslash at the end of V with nothing after it to escape, and it
    // reads back as written.
    EXPECT_EQ(platform::RegistryRead("K", "N"), "V\\");
}

// Whatever stands where the registry file goes, reading it neither hangs
// nor aborts: a regular file is read, anything else reads as empty, is never
// written over and is named in a message.
TEST(Registry, RefusesWhatIsNotARegistryFile) {
    // plant puts something at the registry path; problem is the text RegistryProblem must contain,
    // and an empty one means the file must be accepted.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        const char* problem; // part of the message; "" for none
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); },
         "is a folder"},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to an endless device",
         [](const fs::path& file) { fs::create_symlink("/dev/urandom", file); },
         "not a regular file"},
        {"a huge file",
         [](const fs::path& file) {
             setuptest::WriteFile(file, "K\tN\tV\n");
             // The file becomes 3 << 30 = 3221225472 bytes, enough to trip the size limit that
             // RegistryProblem reports as "larger than".
             fs::resize_file(file, 3ull << 30); // sparse: takes no room
         },
         "larger than"},
        {"a link to a registry file elsewhere",
         [](const fs::path& file) {
             // A symlink to a regular file elsewhere is followed and treated like the file itself.
             setuptest::WriteFile(file.parent_path() / "kept/elsewhere.txt", "K\tN\tV\n");
             fs::create_symlink(file.parent_path() / "kept/elsewhere.txt", file);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setuptest::ScratchHome home;
        // The constructor already wrote a registry file, so it is removed to let plant create its
        // own object at that path.
        fs::remove(home.Registry());
        c.plant(home.Registry());
        struct Outcome {
            std::string problem;
            std::optional<std::string> read;
            bool written = true;
        };
        // Shared with the call, which may outlive a failed wait.
        auto out = std::make_shared<Outcome>();
        // Opening a FIFO or reading /dev/urandom could block or never end, so the calls run with a
        // time limit; the lambda keeps its own shared_ptr so a call that finishes late still
        // writes into live memory.
        ASSERT_TRUE(testsupport::FinishesInTime([out] {
            out->problem = platform::RegistryProblem();
            out->read = platform::RegistryRead("K", "N");
            out->written = platform::RegistryWrite("K", {{"N", "W"}});
        }));
        // Only the followed link is accepted: it reads V and takes the write.
        if (c.problem[0] == '\0') {
            EXPECT_EQ(out->problem, "");
            EXPECT_EQ(out->read, "V");
            EXPECT_TRUE(out->written);
            continue;
        }
        EXPECT_NE(out->problem.find(c.problem), std::string::npos) << out->problem;
        // The message must name the registry path as well as the problem.
        EXPECT_NE(out->problem.find(home.Registry().string()), std::string::npos) << out->problem;
        EXPECT_FALSE(out->read);
        EXPECT_FALSE(out->written);
        // Deleting is refused too while the file is unusable.
        EXPECT_FALSE(platform::RegistryDeleteKey("K"));
    }
}

// The file of earlier versions is read while the new one is missing; the
// first write moves what it held, and nothing is left of it.
TEST(Registry, ReadsTheEarlierLocationUntilTheFirstWrite) {
    setuptest::ScratchHome home;
    // The new location's folder is removed so that only the earlier file exists.
    fs::remove_all(home.Registry().parent_path());
    const fs::path old = home.Home() / ".local/share/registry/registry.txt";
    // A backslash in a key is doubled in the file: the file text Old\\Key is the key Old\Key.
    setuptest::WriteFile(old, "Old\\\\Key\tName\tvalue\n");
    EXPECT_EQ(platform::RegistryProblem(), "");
    // Reading from the old file must not create the new one.
    EXPECT_EQ(platform::RegistryRead("Old\\Key", "name"), "value");
    EXPECT_FALSE(fs::exists(home.Registry()));

    // The first write carries the old entries into the new file and removes the old folder; both
    // the moved key and the new one then read back.
    ASSERT_TRUE(platform::RegistryWrite("New", {{"A", "b"}}));
    EXPECT_EQ(platform::RegistryRead("Old\\Key", "Name"), "value");
    EXPECT_EQ(platform::RegistryRead("New", "A"), "b");
    EXPECT_FALSE(fs::exists(old.parent_path()));

    // Another program's folder of that name is not ours to look into.
    fs::remove_all(home.Registry().parent_path());
    // A folder named registry.txt at the old place is neither read nor removed, and it is not
    // reported as a problem.
    fs::create_directories(old);
    EXPECT_EQ(platform::RegistryProblem(), "");
    EXPECT_TRUE(platform::RegistryWrite("New", {{"A", "b"}}));
    EXPECT_TRUE(fs::is_directory(old));
}

TEST(SpecialFolders, FollowTheScratchHome) {
    setuptest::ScratchHome home;
    EXPECT_EQ(platform::ProgramsFolder(), home.Programs().string());
    EXPECT_EQ(platform::DesktopFolder(), home.Desktop().string());
    EXPECT_EQ(platform::TempFolder(), home.Temp().string());
}

// The desktop folder as the user's settings name it, in the forms
// xdg-user-dirs writes; a folder pointed at the home folder is no desktop.
TEST(SpecialFolders, DesktopFolderFollowsTheUserDirsFile) {
    setuptest::ScratchHome home;
    const std::string h = home.Home().string();
    // file "-" means no user-dirs.dirs at all; named is what DesktopFolderIsNamed must return.
    struct Case {
        std::string file; // user-dirs.dirs; "-" for none
        std::string folder;
        bool named;
    };
    // Worked cases: leading spaces are allowed, and a trailing slash is dropped from /srv/desk/.
    // Escaped \" and \$ become " and $. With two XDG_DESKTOP_DIR lines the last wins. "$HOME/"
    // names the home folder itself, which gives "" yet still counts as named. A relative path or
    // an unclosed quote is ignored, so the result falls back to ~/Desktop, not named.
    const Case cases[] = {
        {"-", h + "/Desktop", false},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", h + "/Desktop", false},
        {"# written by hand\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n", h + "/Bureau", true},
        {"  XDG_DESKTOP_DIR=\"/srv/desk/\"\n", "/srv/desk", true},
        {"XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\" \\$x\"\n", h + "/My \"Desk\" $x", true},
        {"XDG_DESKTOP_DIR=\"$HOME/A\"\nXDG_DESKTOP_DIR=\"$HOME/B\"\n", h + "/B", true},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", "", true},
        {"XDG_DESKTOP_DIR=\"relative\"\nXDG_DESKTOP_DIR=\"$HOME/unclosed\n", h + "/Desktop", false},
    };
    const fs::path file = home.Home() / ".config/user-dirs.dirs";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove(file);
        if (c.file != "-") {
            setuptest::WriteFile(file, c.file);
        }
        EXPECT_EQ(platform::DesktopFolder(), c.folder);
        EXPECT_EQ(platform::DesktopFolderIsNamed(), c.named);
    }
    fs::remove(file);
    // With a FIFO as user-dirs.dirs, DesktopFolder must still return within the time limit instead
    // of blocking on open.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_TRUE(testsupport::FinishesInTime([] { platform::DesktopFolder(); }));
}

TEST(DesktopEntry, ExecArgumentsAreQuoted) {
    // A path with no special characters stays bare, and a space makes the whole argument
    // double-quoted.
    EXPECT_EQ(platform::QuoteExecArgument("/opt/Game/puzzle"), "/opt/Game/puzzle");
    EXPECT_EQ(platform::QuoteExecArgument("/opt/My Game/puzzle"), "\"/opt/My Game/puzzle\"");
    EXPECT_EQ(platform::QuoteExecArgument("/a/$x`y`\"z\"\\"), "\"/a/\\$x\\`y\\`\\\"z\\\"\\\\\"");
    // A percent sign is doubled even when no quotes are needed: "/a/100%" gives "/a/100%%".
    EXPECT_EQ(platform::QuoteExecArgument("/a/100%"), "/a/100%%");
}

// Hostile names still give entries that the freedesktop validator accepts.
TEST(DesktopEntry, EntriesValidate) {
    setuptest::ScratchHome home;
    // The names carry quotes, command substitution, backticks, a percent sign, a backslash, shell
    // separators, a tab and a newline.
    const std::string names[] = {"Game", "My \"Game\" $(touch x) `id` 100% \\ ; & |",
                                 "Tab\there\nNew line"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The first 20 characters of the second name end exactly at "$(touch x)", and the third
        // name is short enough to keep its tab and newline, so the paths carry the same
        // characters.
        fs::path folder = home.Root() / ("dest " + name.substr(0, 20));
        // The values are the name, a comment, the program path, its working folder, an icon,
        // categories and keywords, in that order.
        platform::DesktopEntry entry{name,
                                     "Comment " + name,
                                     (folder / "puzzle").string(),
                                     folder.string(),
                                     (folder / "setup.ico").string(),
                                     "Game;LogicGame;",
                                     "tiles;" + name + ";"};
        fs::path file = home.Desktop() / "Game.desktop";
        ASSERT_TRUE(platform::WriteDesktopEntry(file.string(), entry));
        // The written entry must carry the owner's execute bit.
        EXPECT_TRUE((fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none);
        // The validator's standard error is merged into the pipe, so any warning at all, not only
        // a failing exit status, fails the test.
        std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        EXPECT_EQ(pclose(pipe), 0) << output << setuptest::ReadFile(file);
        EXPECT_EQ(output, "") << setuptest::ReadFile(file);
    }
}

// A symlink already stands at the entry's path; writing must replace the link with a new file and
// leave the file it pointed to as it was.
TEST(DesktopEntry, ReplacesALinkInsteadOfWritingThroughIt) {
    setuptest::ScratchHome home;
    setuptest::WriteFile(home.Root() / "precious", "keep");
    fs::create_symlink(home.Root() / "precious", home.Desktop() / "Game.desktop");
    platform::DesktopEntry entry{"Game", "", "/opt/Game/puzzle", "/opt/Game", "", "", ""};
    ASSERT_TRUE(platform::WriteDesktopEntry((home.Desktop() / "Game.desktop").string(), entry));
    EXPECT_EQ(setuptest::ReadFile(home.Root() / "precious"), "keep");
    EXPECT_FALSE(fs::is_symlink(home.Desktop() / "Game.desktop"));
}

} // namespace
