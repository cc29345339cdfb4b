/*
 * Tests for the project file and destination helpers: ProjectFile::Parse splits raw bytes into
 * numbered entries, MissingEntry and Has report gaps, and LoadProjectFile picks a *.prj file from
 * a package folder. Further tests check CheckProjectNames on the name, folder and program entries,
 * the cleaning done by CategoryList and RelativePlainPath, and how JoinDestination and
 * IsUsableDestination build and judge an install path. Entries are mostly built with
 * setuptest::ProjectEntries and ProjectText, then trimmed with resize to make files that lack
 * entries.
 */
#include "setup/ProjectFile.h"
#include "setup/Destination.h"

#include "ScratchHome.h"

#include <gtest/gtest.h>

namespace {

using setup::ProjectFile;

// entries lists only the leading entries that are checked; count is the total Parse must report.
struct ParseCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> entries; // the first entries expected
    std::size_t count;
};

// The first line's second number is how many non-empty lines to skip as comments. For "0
// 2\nc1\n\nc2\nzero\none\n" the lines c1 and c2 are skipped, the blank line is not counted, and
// zero and one remain, giving a count of 2. A 1000-character line is cut after 998 characters into
// two entries, 998 x's and "xx".
TEST(ProjectFile, SplitsIntoEntries) {
    const std::string longLine(1000, 'x');
    const ParseCase cases[] = {
        {"comment count skips that many non-empty lines",
         "0 2\nc1\n\nc2\nzero\none\n",
         {"zero", "one"},
         2},
        {"CR LF and LF both end lines", "0 0\r\nzero\r\none\ntwo\r\n", {"zero", "one", "two"}, 3},
        {"empty lines get no number", "0 0\n\n\nzero\n\r\n\none", {"zero", "one"}, 2},
        {"a line over 998 characters becomes two entries",
         "0 0\n" + longLine + "\nnext",
         {std::string(998, 'x'), "xx", "next"},
         3},
        {"exactly 998 characters stay one entry",
         "0 0\n" + std::string(998, 'y') + "\r\nnext",
         {std::string(998, 'y'), "next"},
         2},
        {"a text ends at a CR inside the line", "0 0\nab\rcd\nnext", {"ab", "next"}, 2},
        {"a first line without numbers skips nothing", "garbage\nzero", {"zero"}, 1},
        {"a negative comment count skips nothing", "0 -5\nzero\n", {"zero"}, 1},
        {"an out-of-range comment count skips nothing",
         "0 99999999999999999999\nzero\n",
         {"zero"},
         1},
        {"empty file", "", {}, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFile project = ProjectFile::Parse(c.bytes);
        EXPECT_EQ(project.Count(), c.count);
        // Entry takes an int index, hence the cast.
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(project.Entry(static_cast<int>(i)), c.entries[i]) << "entry " << i;
        }
    }
}

TEST(ProjectFile, BinaryGarbageNeverCrashesAndLacksEntries) {
    std::string garbage;
    // A fixed seed makes the same 100000 garbage bytes on every run; each byte is the top 8 bits
    // of the generator's state.
    std::uint32_t state = 12345;
    for (int i = 0; i < 100000; ++i) {
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>(state >> 24);
    }
    ProjectFile project = ProjectFile::Parse(garbage);
    for (std::size_t i = 0; i < project.Count(); ++i) {
        // Every entry parsed from garbage must stay within kMaxEntryLength and hold no CR, LF or
        // NUL.
        EXPECT_LE(project.Entry(static_cast<int>(i)).size(), setup::kMaxEntryLength);
        EXPECT_EQ(project.Entry(static_cast<int>(i)).find_first_of(std::string("\r\n\0", 3)),
                  std::string::npos);
    }
    // An index past the last entry yields an empty string rather than failing.
    EXPECT_EQ(project.Entry(100000), "");
}

TEST(ProjectFile, RequiredEntriesAreZeroTo38AndFifty) {
    auto entries = setuptest::ProjectEntries("Game", "Game", "game");
    EXPECT_FALSE(ProjectFile::Parse(setuptest::ProjectText(entries)).MissingEntry());

    // Keeping 51 entries leaves indices 0 to 50, so the file is still complete but the headline
    // suffix entry is absent.
    entries.resize(51); // without 51: still complete
    ProjectFile without51 = ProjectFile::Parse(setuptest::ProjectText(entries));
    EXPECT_FALSE(without51.MissingEntry());
    EXPECT_FALSE(without51.Has(setup::kHeadlineSuffix));

    entries.resize(50);
    // Keeping 50 entries drops index 50, so MissingEntry reports 50; keeping 20 drops 20 onward,
    // and the first gap reported is 20.
    EXPECT_EQ(ProjectFile::Parse(setuptest::ProjectText(entries)).MissingEntry(), 50);
    entries.resize(20);
    EXPECT_EQ(ProjectFile::Parse(setuptest::ProjectText(entries)).MissingEntry(), 20);
}

TEST(ProjectFile, LoadNamesTheMissingFileOrEntry) {
    setuptest::ScratchHome home;
    auto package = home.Root() / "package";
    std::filesystem::create_directories(package);
    std::string message;
    // An empty package folder fails with a message naming the *.prj pattern.
    EXPECT_FALSE(setup::LoadProjectFile(package.string(), &message));
    EXPECT_NE(message.find("*.prj"), std::string::npos) << message;

    auto entries = setuptest::ProjectEntries("Game", "Game", "game");
    entries.resize(30);
    setuptest::WriteFile(package / "b.prj", setuptest::ProjectText(entries));
    // A file with only entries 0 to 29 fails, and the message names both the file and entry 30.
    EXPECT_FALSE(setup::LoadProjectFile(package.string(), &message));
    EXPECT_NE(message.find("b.prj"), std::string::npos) << message;
    EXPECT_NE(message.find("entry 30"), std::string::npos) << message;

    // The first by name is the project file.
    setuptest::WriteFile(package / "a.prj",
                         setuptest::ProjectText(setuptest::ProjectEntries("A", "A", "a")));
    // a.prj sorts before b.prj, so it is the one loaded, and b.prj's missing entries no longer
    // matter.
    auto project = setup::LoadProjectFile(package.string(), &message);
    ASSERT_TRUE(project) << message;
    EXPECT_EQ(project->Entry(0), "A");
}

TEST(ProjectFile, NamesThatWouldLeaveTheirFolderAreRefused) {
    struct Case {
        std::string name, folder, program;
        bool usable;
    };
    // Quotes and shell syntax are accepted as plain text; a name or folder that contains "..", a
    // slash or a control character is refused, as is a program ending in ".." or a trailing
    // backslash.
    const Case cases[] = {
        {"My Game", "My Game", "C:\\Games\\game.exe", true},
        {"Quotes \" ' $(touch x) `y`", "Folder $(id)", "game", true},
        {"../../etc", "Game", "game", false},
        {"Game", "..", "game", false},
        {"Game", "a/b", "game", false},
        {"Ga\x01me", "Game", "game", false},
        {"Game", "Game", "bin\\..", false},
        {"Game", "Game", "bin\\", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " | " + c.folder + " | " + c.program);
        auto entries = setuptest::ProjectEntries(c.name, c.folder, c.program);
        ProjectFile project = ProjectFile::Parse(setuptest::ProjectText(entries));
        EXPECT_EQ(setup::CheckProjectNames(project).empty(), c.usable);
    }
}

// The menu entry's categories and icon come from the project file: only
// category names and paths that stay inside the destination are taken.
TEST(ProjectFile, MenuCategoriesAndIconPathAreCleaned) {
    // A trailing semicolon is added to the list; empty items, items with spaces and the text after
    // the newline are dropped, and "(not used)" yields nothing.
    const std::pair<std::string, std::string> categories[] = {
        {"Game;LogicGame;", "Game;LogicGame;"},
        {"Game;LogicGame", "Game;LogicGame;"},
        {"Game;;Not one;X-Own_1;\nExec=id;", "Game;X-Own_1;"},
        {"(not used)", ""},
        {"", ""},
    };
    for (const auto& [entry, list] : categories) {
        EXPECT_EQ(setup::CategoryList(entry), list) << entry;
    }
    // Only relative paths with plain components survive; absolute paths, "..", doubled or trailing
    // slashes and drive-letter paths with backslashes all become empty.
    const std::pair<std::string, std::string> paths[] = {
        {"icons/hicolor/256x256/apps/game.png", "icons/hicolor/256x256/apps/game.png"},
        {"game.png", "game.png"},
        {"/etc/passwd", ""},
        {"icons/../../outside.png", ""},
        {"icons//game.png", ""},
        {"icons/", ""},
        {"C:\\icons\\game.png", ""},
        {"", ""},
    };
    for (const auto& [entry, path] : paths) {
        EXPECT_EQ(setup::RelativePlainPath(entry), path) << entry;
    }
}

TEST(Destination, CleanedNameJoinsTheBaseFolder) {
    EXPECT_EQ(setup::JoinDestination("/opt", "My:Game?"), "/opt/MyGame");
    EXPECT_EQ(setup::JoinDestination("/", "My:Game?"), "/MyGame");
    EXPECT_EQ(setup::JoinDestination("/home/ann/", "Game"), "/home/ann/Game");
    EXPECT_EQ(setup::JoinDestination("", "Game"), "/Game");
    EXPECT_EQ(setup::JoinDestination("/opt", "a\"*/:<>?\\|b"), "/opt/ab");

    // A usable destination is absolute, ends in a real name that is neither empty nor "..", and
    // holds no newline.
    EXPECT_TRUE(setup::IsUsableDestination("/opt/Game"));
    EXPECT_FALSE(setup::IsUsableDestination("/opt/.."));
    EXPECT_FALSE(setup::IsUsableDestination("/opt/"));
    EXPECT_FALSE(setup::IsUsableDestination("/opt/a\nb"));
    EXPECT_FALSE(setup::IsUsableDestination("relative/Game"));
}

} // namespace
