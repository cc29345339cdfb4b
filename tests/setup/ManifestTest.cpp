/*
 * Tests for setup::LoadManifest, which reads package.manifest from a package folder into an
 * ordered list of relative file paths, or fails and fills a message. Each test builds its own tree
 * under a ScratchHome root, writes or plants the manifest, and checks either the list or the
 * wording and size of the message. The cases cover line endings, blank and repeated lines, paths
 * that leave or bend around the package, a missing manifest, and a manifest that is a FIFO or a
 * symbolic link.
 */
#include "setup/Manifest.h"

#include "ScratchHome.h"

#include "setup/ProjectFile.h"
#include "tests/support/Deadline.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

TEST(Manifest, ListsThePackageFilesInOrder) {
    setuptest::ScratchHome home;
    fs::path package = home.Root() / "package";
    setuptest::WriteFile(package / "b.txt", "b");
    setuptest::WriteFile(package / "graphics/a.png", "a");
    // CR LF is cut like LF, the empty line is skipped and the second b.txt is dropped, so the list
    // keeps first appearances in order: {"b.txt", "graphics/a.png"}.
    setuptest::WriteFile(package / "package.manifest", "b.txt\r\n\ngraphics/a.png\nb.txt\n");
    std::string message;
    auto manifest = setup::LoadManifest(package.string(), &message);
    ASSERT_TRUE(manifest) << message;
    EXPECT_EQ(manifest->files, (std::vector<std::string>{"b.txt", "graphics/a.png"}));
}

TEST(Manifest, RefusesWhatIsNotAFileOfThePackage) {
    setuptest::ScratchHome home;
    fs::path package = home.Root() / "package";
    setuptest::WriteFile(package / "good.txt", "g");
    setuptest::WriteFile(home.Root() / "outside", "o");
    fs::create_directories(package / "graphics");
    fs::create_symlink(home.Root() / "outside", package / "link");
    fs::create_symlink(home.Root(), package / "up");
    // Each line is refused for its own reason: escaping with "..", an absolute path, a folder, a
    // missing file, a link out or a path through one, forms that are not written plainly, a
    // control character, the manifest itself, an overlong name and backslash separators.
    const std::string cases[] = {
        "../outside",
        "/etc/passwd",
        "graphics", // a folder
        "missing.txt",
        "link",       // a link to a file outside
        "up/outside", // a path through a link
        "./good.txt",
        "graphics/../good.txt",
        "graphics//good.txt",
        "bad\x01name",
        "package.manifest",
        std::string(10000, 'a'),
        "a\\..\\..\\outside",
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line.substr(0, 40));
        // good.txt comes first, so a refusal can only be caused by the case's line.
        setuptest::WriteFile(package / "package.manifest", "good.txt\n" + line + "\n");
        std::string message;
        EXPECT_FALSE(setup::LoadManifest(package.string(), &message));
        EXPECT_NE(message.find("not a file inside the package folder"), std::string::npos)
            << message;
        // Even the 10000-character line must yield a short message, so the offending name is not
        // echoed whole.
        EXPECT_LT(message.size(), 400u);
    }
}

// With no manifest at all, the message must name package.manifest.
TEST(Manifest, NoManifestIsRefused) {
    setuptest::ScratchHome home;
    fs::create_directories(home.Root() / "package");
    std::string message;
    EXPECT_FALSE(setup::LoadManifest((home.Root() / "package").string(), &message));
    EXPECT_NE(message.find("package.manifest"), std::string::npos) << message;
}

// A FIFO is refused at once, not waited on (the readers open before they
// look, so one swapped in after a look cannot hang them either); the
// manifest must be the package's own file, not a link to one.
TEST(Manifest, AManifestOrProjectFileThatIsNoPlainFileIsRefusedWithoutWaiting) {
    setuptest::ScratchHome home;
    fs::path package = home.Root() / "package";
    setuptest::WriteFile(package / "good.txt", "g");
    setuptest::WriteFile(home.Root() / "elsewhere.manifest", "good.txt\n");
    ASSERT_EQ(mkfifo((package / "package.manifest").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((package / "a.prj").c_str(), 0600), 0);
    std::string message;
    // Wrapping both calls in FinishesInTime makes a blocking open on a FIFO a test failure instead
    // of a hang.
    EXPECT_TRUE(testsupport::FinishesInTime([&] {
        EXPECT_FALSE(setup::LoadManifest(package.string(), &message));
        EXPECT_FALSE(setup::LoadProjectFile(package.string(), &message));
    }));
    fs::remove(package / "package.manifest");
    // A link to a valid manifest elsewhere still counts as no manifest.
    fs::create_symlink(home.Root() / "elsewhere.manifest", package / "package.manifest");
    EXPECT_FALSE(setup::LoadManifest(package.string(), &message));
    EXPECT_NE(message.find("no package manifest"), std::string::npos) << message;
}

} // namespace
