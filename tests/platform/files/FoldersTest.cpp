// Looking at, making and removing files and folders for the installer and
// the game's checks.
#include "platform/Files.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using platform::FileKind;
using platform::LinkRule;

// Binary mode keeps the text byte for byte, and the temporary stream closes at the end of the
// statement, so the file is complete before any later read; a failed open is ignored.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Following a link looks at what it reaches; refusing shows the link.
TEST(Folders, KindOfTellsWhatAPathNamesWithAndWithoutFollowingLinks) {
    testsupport::ScratchFolder scratch(testsupport::ScratchFolder::kStay);
    Write(scratch / "file", "x");
    fs::create_directory(scratch / "folder");
    fs::create_symlink(scratch / "file", scratch / "to-file");
    fs::create_symlink(scratch / "folder", scratch / "to-folder");
    fs::create_symlink(scratch / "gone", scratch / "dangling");
    // A named pipe is neither a regular file, a folder nor a link, so it stands for the Other
    // kind.
    ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0600), 0);

    struct Case {
        const char* name;
        FileKind followed;
        FileKind refused;
    };
    // The last case runs a path through a regular file: both rules answer Missing for it, as for a
    // name that is not there.
    const Case cases[] = {
        {"file", FileKind::Regular, FileKind::Regular},
        {"folder", FileKind::Folder, FileKind::Folder},
        {"to-file", FileKind::Regular, FileKind::Link},
        {"to-folder", FileKind::Folder, FileKind::Link},
        {"dangling", FileKind::Missing, FileKind::Link},
        {"fifo", FileKind::Other, FileKind::Other},
        {"missing", FileKind::Missing, FileKind::Missing},
        {"file/below", FileKind::Missing, FileKind::Missing},
    };
    for (const Case& c : cases) {
        const std::string path = scratch / c.name;
        EXPECT_EQ(platform::KindOf(path, LinkRule::Follow), c.followed) << c.name;
        EXPECT_EQ(platform::KindOf(path, LinkRule::Refuse), c.refused) << c.name;
    }
}

// MakeFolder answers true for a name that is already there, whatever it is:
// the installer looks at what it got before it uses it.
TEST(Folders, FoldersAreMadeAndRemovedOnlyAsAsked) {
    testsupport::ScratchFolder scratch(testsupport::ScratchFolder::kStay);
    const std::string made = scratch / "made";
    ASSERT_TRUE(platform::MakeFolder(made));
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    // Only bounds the bits from above: no permission beyond 0755, such as group or other write,
    // may be set, while the umask may clear more.
    EXPECT_EQ(info.st_mode & 0777 & ~0755, 0u);
    EXPECT_TRUE(platform::MakeFolder(made));
    Write(scratch / "file", "x");
    EXPECT_TRUE(platform::MakeFolder(scratch / "file"));
    EXPECT_EQ(platform::KindOf(scratch / "file"), FileKind::Regular);
    // MakeFolder makes one level only; with the parent missing it fails, unlike MakeFolders below,
    // which makes each missing level.
    EXPECT_FALSE(platform::MakeFolder(scratch / "no" / "such"));

    platform::MakeFolders(scratch / "a" / "b" / "c");
    EXPECT_EQ(platform::KindOf(scratch / "a" / "b" / "c"), FileKind::Folder);
    // RemoveFolder refuses a folder that still holds anything, and RemoveFile refuses a folder.
    EXPECT_FALSE(platform::RemoveFolder(scratch / "a")) << "not empty";
    EXPECT_FALSE(platform::RemoveFile(scratch / "a" / "b" / "c")) << "a folder";
    EXPECT_TRUE(platform::RemoveFolder(scratch / "a" / "b" / "c"));

    fs::create_symlink(scratch / "file", scratch / "link");
    EXPECT_TRUE(platform::RemoveFile(scratch / "link"));
    EXPECT_EQ(platform::KindOf(scratch / "link", LinkRule::Refuse), FileKind::Missing);
    EXPECT_EQ(Read(scratch / "file"), "x") << "what the link named stays";

    // Entries come back as full paths, not bare names; after c was removed, b is the only one
    // left.
    const std::vector<std::string> entries = platform::FolderEntries(scratch / "a");
    EXPECT_EQ(entries, std::vector<std::string>{scratch / "a" / "b"});
    EXPECT_TRUE(platform::FolderEntries(scratch / "missing").empty());
}

TEST(Folders, WrittenFilesHoldWhatWasWritten) {
    testsupport::ScratchFolder scratch(testsupport::ScratchFolder::kStay);
    const std::string report = scratch / "report.txt";
    // Append makes the file when it is not there yet; Replace drops what it held.
    EXPECT_TRUE(platform::WriteToFile(report, "one\n", platform::WriteMode::Append));
    EXPECT_TRUE(platform::WriteToFile(report, "two\n", platform::WriteMode::Append));
    EXPECT_EQ(Read(report), "one\ntwo\n");
    EXPECT_TRUE(platform::WriteToFile(report, "three\n", platform::WriteMode::Replace));
    EXPECT_EQ(Read(report), "three\n");
    EXPECT_FALSE(
        platform::WriteToFile(scratch / "no" / "report.txt", "x", platform::WriteMode::Replace));

    // A unique file knows its own name (a script that removes itself).
    const std::string unique = platform::WriteUniqueFile(
        scratch / "script-XXXXXX", [](const std::string& name) { return "rm " + name; });
    // The Xs are replaced to make the name unique, and the callback gets that final name, so the
    // text it returns can refer to the file itself.
    ASSERT_FALSE(unique.empty());
    EXPECT_EQ(Read(unique), "rm " + unique);
    struct stat info {};
    ASSERT_EQ(::stat(unique.c_str(), &info), 0);
    // Exactly owner read and write, whatever the umask allows.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(platform::WriteUniqueFile(scratch / "no" / "script-XXXXXX", [](const std::string&) {
                    return std::string("x");
                }).empty());
}

} // namespace
