/*
 * Thin wrappers over POSIX and std::filesystem for classifying, listing, resolving, joining,
 * creating and removing paths. Failures come back as values rather than exceptions: an empty
 * string, an empty or partial list, FileKind::Missing or false. The std::filesystem calls that
 * could fail are given an error_code for this purpose.
 */
#include "platform/Files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

FileKind KindOf(const std::string& path, LinkRule links) {
    struct stat info {};
    // With Follow, a link reports what it points at; otherwise a link shows up as FileKind::Link.
    const int looked =
        links == LinkRule::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (looked != 0) {
        // Any stat failure counts as Missing, not only a nonexistent path; a path inside an
        // unsearchable folder is one example.
        return FileKind::Missing;
    }
    if (S_ISREG(info.st_mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(info.st_mode)) {
        return FileKind::Folder;
    }
    return S_ISLNK(info.st_mode) ? FileKind::Link : FileKind::Other;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> entries;
    std::error_code error;
    // Entries are full paths in the order the directory yields them; an error partway through
    // returns what was read so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        entries.push_back(it->path().string());
    }
    return entries;
}

std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    // Resolves links, dot segments and relative parts; a path that does not exist gives an empty
    // string.
    return ::realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string CurrentFolder() {
    std::error_code error;
    // Gives an empty string when the current folder cannot be determined.
    return std::filesystem::current_path(error).string();
}

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    return std::filesystem::absolute(path, error).string();
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string ParentFolder(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An absolute name replaces folder entirely, following std::filesystem's / operator.
    return (std::filesystem::path(folder) / name).string();
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool MakeFolder(const std::string& path) {
    // Any existing path counts as success, even a regular file with that name.
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

void MakeFolders(const std::string& path) {
    std::error_code ignored;
    // Errors are dropped, including a file standing where a folder should be.
    std::filesystem::create_directories(path, ignored);
}

bool RemoveFolder(const std::string& path) {
    // rmdir removes only an empty folder.
    return ::rmdir(path.c_str()) == 0;
}

} // namespace platform
