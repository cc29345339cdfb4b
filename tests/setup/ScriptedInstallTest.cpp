// Scripted runs of the real setup program in a scratch home.
#include "platform/Process.h"
#include "platform/Registry.h"

#include "ScratchHome.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using setuptest::ReadFile;
using setuptest::ReadLines;

// The key ends in a backslash so that the product name can be appended directly.
const char* const kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

struct Package {
    fs::path folder;
    std::string name;
    std::vector<setuptest::PackageFile> files;
};

// Three files besides setup and the manifest: the project file, the main
// program (a stand-in that writes a marker) and a picture in a subfolder.
Package StandardPackage(const setuptest::ScratchHome& home, const std::string& name = "Game",
                        const std::string& folder = "Game Folder") {
    // The main program is given as a drive-letter path, yet the tests expect setup to use only its
    // last part, puzzle, in the destination.
    Package package;
    package.folder = home.Root() / "package";
    package.name = name;
    package.files = {{"game.prj", setuptest::ProjectText(setuptest::ProjectEntries(
                                      name, folder, "C:\\Program Files\\Game\\puzzle"))},
                     {"puzzle", setuptest::MarkerProgram(), true},
                     {"graphics/tile.png", "tile"}};
    // projectText is "" because game.prj is already among the files and so appears in the
    // manifest.
    setuptest::MakePackage(package.folder, package.files, "");
    return package;
}

setuptest::RunResult RunSetup(const setuptest::ScratchHome& home, const Package& package,
                              const std::string& script) {
    // The package folder is both the program's folder and its working folder, and the marker path
    // reaches the started program through the environment.
    return setuptest::RunScripted(package.folder / "setup", package.folder, script,
                                  {{"SETUP_TEST_MARKER", (home.Root() / "marker").string()}});
}

// As the cancel tests show, 1002 leaves the welcome page, 1 leaves the destination page, and 1 on
// the options page installs; 2 cancels.
const std::string kInstall = "press 1002\npress 1\npress 1\n";

// What the destination box showed at each "show" of the destination page.
std::vector<std::string> ShownDestinations(const std::string& pages) {
    std::vector<std::string> shown;
    // Each match begins with "  1005: ", which is 8 characters long, so at += 8 lands on the value
    // that runs to the line end.
    for (std::size_t at = 0; (at = pages.find("  1005: ", at)) != std::string::npos;) {
        at += 8;
        shown.push_back(pages.substr(at, pages.find('\n', at) - at));
    }
    return shown;
}

TEST(ScriptedInstall, MovesThePackageLogsInOrderAndRemovesItself) {
    setuptest::ScratchHome home;
    Package package = StandardPackage(home);
    setuptest::WriteFile(home.Root() / "package-neighbour", "not touched");
    auto result = RunSetup(home, package, kInstall);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // The destination is the base folder from ProgramFilesDir joined with project entry 16.
    fs::path dest = home.Base() / "Game Folder";
    for (const auto& file : package.files) {
        EXPECT_EQ(ReadFile(dest / file.path), file.content) << file.path;
    }
    EXPECT_TRUE((fs::status(dest / "puzzle").permissions() & fs::perms::owner_exec) !=
                fs::perms::none);
    fs::path group = home.Programs() / "Game Folder";
    // The log holds the files in manifest order, then the two menu entries, the menu folder and
    // the desktop entry, and last the destination folder.
    EXPECT_EQ(ReadLines(dest / "uninst.log"),
              (std::vector<std::string>{
                  (dest / "game.prj").string(), (dest / "puzzle").string(),
                  (dest / "graphics/tile.png").string(), (group / "Game.desktop").string(),
                  (group / "Uninstall.desktop").string(), (group / "Game").string(),
                  (home.Desktop() / "Game.desktop").string(), dest.string()}));
    std::string key = std::string(kUninstallKey) + "Game";
    EXPECT_EQ(platform::RegistryRead(key, ""), "DEFAULT_VALUE");
    EXPECT_EQ(platform::RegistryRead(key, "DisplayName"), "Game");
    EXPECT_EQ(platform::RegistryRead(key, "UninstallString"), (dest / "uninstall").string());

    std::string entry = ReadFile(group / "Game.desktop");
    // The program path contains a space ("Game Folder"), so Exec is quoted while Path stays bare.
    EXPECT_NE(entry.find("Exec=\"" + (dest / "puzzle").string() + "\"\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("Path=" + dest.string() + "\n"), std::string::npos) << entry;
    // The game among logic games with its own icon, found by its keywords;
    // the uninstaller among the system's tools, not in the games' menu.
    const std::string lines[] = {"Comment=A game to test Game\n", "Categories=Game;LogicGame;\n",
                                 "Keywords=tiles;match;\n",
                                 "Icon=" + (dest / "graphics/tile.png").string() + "\n"};
    for (const std::string& line : lines) {
        EXPECT_NE(entry.find(line), std::string::npos) << line << entry;
    }
    std::string uninstallEntry = ReadFile(group / "Uninstall.desktop");
    EXPECT_NE(uninstallEntry.find("\nCategories=System;\n"), std::string::npos) << uninstallEntry;
    for (const fs::path& file :
         {group / "Game.desktop", group / "Uninstall.desktop", home.Desktop() / "Game.desktop"}) {
        std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string said;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            said += buffer;
        }
        EXPECT_EQ(pclose(pipe), 0) << file;
        EXPECT_EQ(said, "") << file << "\n" << ReadFile(file);
    }

    // The installed program was started in the destination; not by root,
    // whose run would leave its files in a folder shared by every player.
    ASSERT_TRUE(home.WaitForSelfRemoval(package.folder)) << "setup and its folder stay";
    EXPECT_EQ(setuptest::StartedProgramMarker(home.Root() / "marker"),
              platform::RunsAsAdministrator() ? "" : dest.string() + "\n");
    EXPECT_EQ(ReadFile(home.Root() / "package-neighbour"), "not touched");
    EXPECT_TRUE(fs::is_empty(home.Temp())) << "the removal script stays";
}

TEST(ScriptedInstall, BothOptionsOffLogsFilesAndDestinationOnly) {
    setuptest::ScratchHome home;
    Package package = StandardPackage(home);
    auto result =
        RunSetup(home, package, "press 1002\npress 1\ncheck 1009 0\ncheck 1010 0\npress 1\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    fs::path dest = home.Base() / "Game Folder";
    EXPECT_EQ(ReadLines(dest / "uninst.log"),
              (std::vector<std::string>{(dest / "game.prj").string(), (dest / "puzzle").string(),
                                        (dest / "graphics/tile.png").string(), dest.string()}));
    EXPECT_FALSE(fs::exists(home.Programs() / "Game Folder"));
    EXPECT_TRUE(fs::is_empty(home.Desktop()));
    EXPECT_TRUE(home.WaitForSelfRemoval(package.folder));
}

TEST(ScriptedInstall, OverAnEarlierInstallReplacesFilesAndAppendsToTheLog) {
    setuptest::ScratchHome home;
    Package first = StandardPackage(home);
    ASSERT_EQ(RunSetup(home, first, kInstall).exitCode, 0);
    ASSERT_TRUE(home.WaitForSelfRemoval(first.folder));
    fs::path dest = home.Base() / "Game Folder";
    std::size_t linesBefore = ReadLines(dest / "uninst.log").size();

    Package second = StandardPackage(home);
    // The second package's tile is rewritten after MakePackage, so the second install must replace
    // the first one's copy.
    setuptest::WriteFile(second.folder / "graphics/tile.png", "new tile");
    ASSERT_EQ(RunSetup(home, second, kInstall).exitCode, 0);
    EXPECT_EQ(ReadFile(dest / "graphics/tile.png"), "new tile");
    // The second run appends its lines to the existing log rather than replacing it, so the line
    // count doubles.
    EXPECT_EQ(ReadLines(dest / "uninst.log").size(), 2 * linesBefore);
}

TEST(ScriptedInstall, CancelOnOptionsRemovesThePackageAndKeepsTheProgramFolder) {
    setuptest::ScratchHome home;
    Package package = StandardPackage(home);
    setuptest::WriteFile(package.folder / "my-own-file.txt", "the user's");
    // The destination page has already made the program folder when the options page is cancelled.
    auto result = RunSetup(home, package, "press 1002\npress 1\npress 2\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const auto& file : package.files) {
        EXPECT_FALSE(fs::exists(package.folder / file.path)) << file.path;
    }
    EXPECT_FALSE(fs::exists(package.folder / "graphics"));
    EXPECT_FALSE(fs::exists(package.folder / "package.manifest"));
    EXPECT_EQ(ReadFile(package.folder / "my-own-file.txt"), "the user's");
    // The program folder stays behind, empty; the registry key was never written.
    EXPECT_TRUE(fs::is_directory(home.Base() / "Game Folder"));
    EXPECT_TRUE(fs::is_empty(home.Base() / "Game Folder"));
    EXPECT_FALSE(platform::RegistryRead(std::string(kUninstallKey) + "Game", "DisplayName"));
    // setup goes; its folder stays for the user's file.
    EXPECT_TRUE(home.WaitForSelfRemoval(package.folder, false));
    EXPECT_TRUE(fs::exists(package.folder / "my-own-file.txt"));
}

TEST(ScriptedInstall, CancelOnWelcomeOrDestinationChangesNothing) {
    // Cancel on the welcome page, closing the window, cancel on the destination page, typing a
    // name then going back before cancelling, and an empty script must all exit 0 and leave the
    // tree exactly as it was.
    const std::string scripts[] = {"press 2\n", "close\n", "press 1002\npress 2\n",
                                   "press 1002\ntype 1006 Other\npress 1012\npress 2\n", ""};
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        setuptest::ScratchHome home;
        Package package = StandardPackage(home);
        auto before = home.Snapshot();
        auto result = RunSetup(home, package, script);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(home.Snapshot(), before);
    }
}

TEST(ScriptedInstall, DestinationFollowsTheFolderNameAndBaseFolder) {
    setuptest::ScratchHome home;
    Package package = StandardPackage(home);
    // The script shows the destination page after each of these steps: opening it, typing
    // My:Game?, choosing "/" through 1000, and 1012 then 1002.
    auto result = RunSetup(home, package,
                           "press 1002\nshow\ntype 1006 My:Game?\nshow\npress 1000\nchoose /\n"
                           "show\npress 1012\npress 1002\nshow\npress 2\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The real destination from the start (never the project's sample
    // text), the typed name cleaned, then "/" as the base with no doubled
    // separator; Back and Next starts again from the folder name.
    const std::string pages = result.out;
    // "My:Game?" loses ':' and '?' to become "MyGame"; base "/" gives "/MyGame", not "//MyGame";
    // after going back and forward the name resets to the project's "Game Folder" while the base
    // stays "/".
    EXPECT_EQ(
        ShownDestinations(pages),
        (std::vector<std::string>{(home.Base() / "Game Folder").string(),
                                  (home.Base() / "MyGame").string(), "/MyGame", "/Game Folder"}))
        << pages;
    EXPECT_NE(pages.find("  1006: Game Folder\n"), std::string::npos) << pages;
    // The destination page is page 131 and shows project entry 34.
    EXPECT_NE(pages.find("page 131: text34 \n"), std::string::npos) << pages;
    EXPECT_NE(
        pages.find("folder chooser: Select a Starting Directory: " + home.Base().string() + "\n"),
        std::string::npos)
        << pages;
}

// The per-user base folder ~/.local/opt is made on first use; a folder
// chosen with Browse instead is checked as it is.
TEST(ScriptedInstall, DefaultBaseIsShownAndAChosenFolderIsChecked) {
    setuptest::ScratchHome home;
    Package package = StandardPackage(home);
    // This base does not exist in the scratch home; it is still shown as the starting destination.
    const fs::path defaultBase = home.Home() / ".local/opt";
    platform::RegistryWrite("Software\\Microsoft\\Windows\\CurrentVersion",
                            {{"ProgramFilesDir", defaultBase.string()}});
    const fs::path missing = home.Root() / "nowhere";
    // Choosing the missing folder and pressing 1 gives an error and the page stays. Choosing Base
    // and pressing 1 makes the program folder there, and then the script goes back and cancels.
    auto result = RunSetup(home, package,
                           "press 1002\nshow\npress 1000\nchoose " + missing.string() +
                               "\npress 1\npress 1000\nchoose " + home.Base().string() +
                               "\npress 1\npress 1012\npress 2\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ShownDestinations(result.out).at(0), (defaultBase / "Game Folder").string())
        << result.out;
    EXPECT_NE(result.out.find(
                  "folder chooser: Select a Starting Directory: " + defaultBase.string() + "\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(
        result.out.find("folder chooser: Select a Starting Directory: " + missing.string() + "\n"),
        std::string::npos)
        << result.out;
    EXPECT_NE(result.err.find("message box: " + missing.string() + ": Directory doesn't exist!"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(missing));
    // Neither folder is created: the missing one was refused, and the default base was replaced by
    // the choice before anything was made.
    EXPECT_FALSE(fs::exists(defaultBase));
    // The second choice exists: Next made the program folder there.
    EXPECT_TRUE(fs::is_directory(home.Base() / "Game Folder"));
}

TEST(ScriptedInstall, StartedFromAnotherFolderInstallsThePackageBesideIt) {
    setuptest::ScratchHome home;
    Package package = StandardPackage(home);
    // The working folder is the scratch root, not the package folder, yet setup must still find
    // and install the package next to itself.
    auto result =
        setuptest::RunScripted(package.folder / "setup", home.Root(),
                               "press 1002\npress 1\ncheck 1009 0\ncheck 1010 0\npress 1\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const auto& file : package.files) {
        EXPECT_EQ(ReadFile(home.Base() / "Game Folder" / file.path), file.content) << file.path;
    }
    EXPECT_TRUE(home.WaitForSelfRemoval(package.folder));
}

TEST(ScriptedInstall, PagesShowTheProjectTexts) {
    setuptest::ScratchHome home;
    auto entries = setuptest::ProjectEntries("Game", "Game Folder", "puzzle");
    // Entry 51 appears between entries 1 and 2 around the name, giving "text1 Game todaytext2 " at
    // 1014.
    entries[51] = "today";
    Package package;
    package.folder = home.Root() / "package";
    setuptest::MakePackage(package.folder, {{"game.prj", setuptest::ProjectText(entries)}}, "");
    // welcome.bmp holds no valid picture, and the pages must still be shown.
    setuptest::WriteFile(package.folder / "welcome.bmp", "not really a picture");
    auto result = RunSetup(home, package,
                           "show\npress 1002\npress 1\nshow\npress 1012\n"
                           "press 1012\npress 2\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string& out = result.out;
    EXPECT_NE(out.find("page 102: text33 Game\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  1014: text1 Game todaytext2 \n"), std::string::npos) << out;
    EXPECT_NE(out.find("  1002: text19 \n"), std::string::npos) << out;
    EXPECT_NE(out.find("  1000: text18 \n"), std::string::npos) << out;
    EXPECT_NE(out.find("pictures: 20,20"), std::string::npos) << out;
    EXPECT_NE(out.find("page 132: text35 \n"), std::string::npos) << out;
    EXPECT_NE(out.find("  1009: [x] text24 Gametext25 \n"), std::string::npos) << out;
    EXPECT_NE(out.find("  1024: text28 text29 text30 Gametext31 \n"), std::string::npos) << out;
    EXPECT_NE(out.find("  1: text32 \n"), std::string::npos) << out;
}

TEST(ScriptedInstall, AboutBoxOpensFromTheWelcomePageMenu) {
    setuptest::ScratchHome home;
    Package package = StandardPackage(home);
    auto result = RunSetup(home, package, "syscommand 16\nshow\npress 1\nshow\npress 2\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string& out = result.out;
    std::size_t about = out.find("page 100: Dravolin\n");
    ASSERT_NE(about, std::string::npos) << out;
    EXPECT_NE(out.find("Dravolin Version 1.0", about), std::string::npos) << out;
    // OK closes the About box and the welcome page is back.
    EXPECT_NE(out.find("page 102: text33 Game\n", about), std::string::npos) << out;
}

TEST(ScriptedInstall, MissingBaseFolderIsReportedAndThePageStays) {
    setuptest::ScratchHome home;
    Package package = StandardPackage(home);
    // ProgramFilesDir now names a folder that does not exist, so pressing 1 on the destination
    // page reports it and page 131 stays up.
    platform::RegistryWrite("Software\\Microsoft\\Windows\\CurrentVersion",
                            {{"ProgramFilesDir", (home.Root() / "nowhere").string()}});
    auto result = RunSetup(home, package, "press 1002\npress 1\nshow\npress 2\n");
    EXPECT_NE(result.err.find("message box: " + (home.Root() / "nowhere").string() +
                              ": Directory doesn't exist!"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.out.find("page 131:"), std::string::npos);
    EXPECT_FALSE(fs::exists(home.Root() / "nowhere"));
}

// Hostile project files and packages: a clear message, setup ends, nothing
// on disk changes and no command runs.
TEST(ScriptedInstall, HostilePackagesAreRefusedWithoutChanges) {
    struct Case {
        const char* what;
        std::string name, folder, program;
        std::vector<std::string> manifestExtra;
        std::string expected; // part of the message
    };
    // The cases cover a product name with slashes, folder "..", an escape sequence in the name, a
    // main program whose last part is "..", and manifest lines that go up, are absolute or pass
    // through a symlink; a 10000-character line must be shortened in the message to a form
    // containing "nnnn...".
    const Case cases[] = {
        {"product name with a slash", "../../../outside", "Game", "puzzle", {}, "product name"},
        {"folder name ..", "Game", "..", "puzzle", {}, "program folder name"},
        {"control character", "Game\x1b[2J", "Game", "puzzle", {}, "product name"},
        {"main program ..", "Game", "Game", "C:\\..", {}, "main program name"},
        {"manifest going up", "Game", "Game", "puzzle", {"../outside"}, "../outside"},
        {"manifest naming a system file", "Game", "Game", "puzzle", {"/etc/passwd"}, "/etc/passwd"},
        {"manifest naming a link out", "Game", "Game", "puzzle", {"escape"}, "escape"},
        {"long line", "Game", "Game", "puzzle", {std::string(10000, 'n')}, "nnnn..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setuptest::ScratchHome home;
        fs::path folder = home.Root() / "package";
        setuptest::WriteFile(home.Root() / "outside", "outside");
        auto entries = setuptest::ProjectEntries(c.name, c.folder, c.program);
        setuptest::MakePackage(folder,
                               {{"game.prj", setuptest::ProjectText(entries)},
                                {"puzzle", setuptest::MarkerProgram(), true}},
                               "", c.manifestExtra);
        // The escape link and the outside file exist in every case, yet only one case names the
        // link in its manifest.
        fs::create_symlink(home.Root() / "outside", folder / "escape");
        auto before = home.Snapshot();
        auto result = setuptest::RunScripted(folder / "setup", folder, kInstall);
        // Each refusal exits 1, and the message must say that nothing was changed.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find("message box: Setup: "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("without changes"), std::string::npos) << result.err;
        EXPECT_EQ(home.Snapshot(), before);
    }
}

TEST(ScriptedInstall, NoManifestMeansNoChanges) {
    setuptest::ScratchHome home;
    Package package = StandardPackage(home);
    // Without the manifest, setup must stop with exit 1 before touching anything.
    fs::remove(package.folder / "package.manifest");
    auto before = home.Snapshot();
    auto result = RunSetup(home, package, kInstall);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("package manifest"), std::string::npos) << result.err;
    EXPECT_EQ(home.Snapshot(), before);
}

// Names full of shell and desktop-entry syntax install like any other and
// run nothing.
TEST(ScriptedInstall, HostileButPlainNamesInstallSafely) {
    setuptest::ScratchHome home;
    // A command that would leave a file named RAN in whatever folder it ran.
    const std::string run = "$(touch RAN)";
    // The product name carries both kinds of quotes, command substitution, backticks, a percent
    // sign and shell separators. The folder name and the package path carry $(touch RAN) as well,
    // so any shell expansion anywhere would create a file named RAN.
    const std::string name = "Ga'me \"" + run + "\" `touch RAN` 100% ;|&";
    const std::string folder = "Folder " + run;
    Package package;
    package.folder = home.Root() / ("pack 'age' " + run);
    package.files = {
        {"game.prj", setuptest::ProjectText(setuptest::ProjectEntries(name, folder, "puzzle"))},
        {"puzzle", setuptest::MarkerProgram(), true}};
    setuptest::MakePackage(package.folder, package.files, "");
    auto result = RunSetup(home, package, kInstall);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    fs::path dest = home.Base() / folder;
    EXPECT_EQ(ReadFile(dest / "puzzle"), setuptest::MarkerProgram());
    fs::path entry = home.Programs() / folder / (name + ".desktop");
    EXPECT_TRUE(fs::exists(entry));
    EXPECT_TRUE(fs::exists(home.Desktop() / (name + ".desktop")));
    EXPECT_TRUE(home.WaitForSelfRemoval(package.folder));
    EXPECT_EQ(setuptest::StartedProgramMarker(home.Root() / "marker"),
              platform::RunsAsAdministrator() ? "" : dest.string() + "\n");
    // Any file named RAN anywhere under the root means a command was run.
    for (const auto& [path, content] : home.Snapshot()) {
        EXPECT_NE(fs::path(path).filename().string(), "RAN") << "a command ran: " << path;
    }
    // "/RAN" is checked too, since a command run from the root folder would leave its file there.
    EXPECT_FALSE(fs::exists("/RAN"));
}

} // namespace
