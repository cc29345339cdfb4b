#include "platform/DesktopEntry.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

#include "ScratchHome.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(Registry, KeepsValuesAcrossWritesAndDropsAKeyWhole) {
    setuptest::ScratchHome home;
    const std::string key = "Software\\Test\\Uninstall\\Odd\tname\nwith breaks\\";
    ASSERT_TRUE(platform::RegistryWrite(key, {{"", "DEFAULT_VALUE"}, {"Name", "a\\b\tc\nd"}}));
    ASSERT_TRUE(platform::RegistryWrite(key, {{"name", "replaced"}}));
    EXPECT_EQ(platform::RegistryRead(key, "NAME"), "replaced");
    EXPECT_EQ(platform::RegistryRead(key, ""), "DEFAULT_VALUE");
    EXPECT_FALSE(platform::RegistryRead(key, "other"));
    // The value the scratch home set up is still there.
    EXPECT_EQ(platform::ProgramFilesFolder(), home.Base().string());

    ASSERT_TRUE(platform::RegistryDeleteKey(key));
    EXPECT_FALSE(platform::RegistryRead(key, "name"));
    EXPECT_EQ(platform::ProgramFilesFolder(), home.Base().string());
}

TEST(Registry, FileGoesWhenTheLastKeyGoes) {
    setuptest::ScratchHome home;
    ASSERT_TRUE(platform::RegistryDeleteKey("Software\\Microsoft\\Windows\\CurrentVersion"));
    EXPECT_FALSE(fs::exists(home.Registry()));
    EXPECT_FALSE(fs::exists(home.Registry().parent_path()));
}

TEST(Registry, GarbageLinesAreSkipped) {
    setuptest::ScratchHome home;
    setuptest::WriteFile(home.Registry(),
                         std::string("no tabs here\n\x01\x02\x03\n") + "K\tN\tV\\\n");
    EXPECT_EQ(platform::RegistryRead("K", "N"), "V\\");
}

TEST(SpecialFolders, FollowTheScratchHome) {
    setuptest::ScratchHome home;
    EXPECT_EQ(platform::ProgramsFolder(), home.Programs().string());
    EXPECT_EQ(platform::DesktopFolder(), home.Desktop().string());
    EXPECT_EQ(platform::TempFolder(), home.Temp().string());
}

TEST(DesktopEntry, ExecArgumentsAreQuoted) {
    EXPECT_EQ(platform::QuoteExecArgument("/opt/Game/puzzle"), "/opt/Game/puzzle");
    EXPECT_EQ(platform::QuoteExecArgument("/opt/My Game/puzzle"), "\"/opt/My Game/puzzle\"");
    EXPECT_EQ(platform::QuoteExecArgument("/a/$x`y`\"z\"\\"), "\"/a/\\$x\\`y\\`\\\"z\\\"\\\\\"");
    EXPECT_EQ(platform::QuoteExecArgument("/a/100%"), "/a/100%%");
}

// Hostile names still give entries that the freedesktop validator accepts.
TEST(DesktopEntry, EntriesValidate) {
    setuptest::ScratchHome home;
    const std::string names[] = {"Game", "My \"Game\" $(touch x) `id` 100% \\ ; & |",
                                 "Tab\there\nNew line"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fs::path folder = home.Root() / ("dest " + name.substr(0, 20));
        platform::DesktopEntry entry{name,
                                     "Comment " + name,
                                     (folder / "puzzle").string(),
                                     folder.string(),
                                     (folder / "setup.ico").string(),
                                     "Game;LogicGame;",
                                     "tiles;" + name + ";"};
        fs::path file = home.Desktop() / "Game.desktop";
        ASSERT_TRUE(platform::WriteDesktopEntry(file.string(), entry));
        EXPECT_TRUE((fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none);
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
