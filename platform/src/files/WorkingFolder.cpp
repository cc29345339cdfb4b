#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

struct Folder {
    std::mutex mutex;
    std::string path;
    std::string playerPath; // empty: the working folder
};

// Never destroyed: the game may still write its files while static objects
// of other files are being torn down at exit.
Folder& TheFolder() {
    static Folder* folder = new Folder;
    return *folder;
}

} // namespace

void SetWorkingFolder(std::string_view folder) {
    Folder& f = TheFolder();
    std::lock_guard lock(f.mutex);
    f.path = folder;
}

std::string WorkingFolder() {
    Folder& f = TheFolder();
    std::lock_guard lock(f.mutex);
    return f.path;
}

namespace {
std::string InFolder(std::string folder, std::string_view name) {
    if (folder.empty() || (!name.empty() && name.front() == '/')) {
        return std::string(name);
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder + std::string(name);
}

// Copies the picked files of from into to, each readable and writable by
// the player whatever mode the shared copy has.
void SeedFolder(const std::string& from, const std::string& to,
                bool (*seed)(std::string_view name)) {
    for (const std::string& path : FolderEntries(from)) {
        const std::string name = FileNameOf(path);
        if (!seed(name) || KindOf(path, LinkRule::Refuse) != FileKind::Regular) {
            continue;
        }
        const std::string copy = JoinPath(to, name);
        if (CopyFileReplacing(path, copy, copy + ".seed")) {
            struct stat info {};
            if (::stat(copy.c_str(), &info) == 0) {
                ::chmod(copy.c_str(), (info.st_mode & 0777) | S_IRUSR | S_IWUSR);
            }
        }
    }
}
} // namespace

std::string InWorkingFolder(std::string_view name) {
    return InFolder(WorkingFolder(), name);
}

void SetPlayerFolder(std::string_view folder) {
    Folder& f = TheFolder();
    std::lock_guard lock(f.mutex);
    f.playerPath = folder;
}

std::string PlayerFolder() {
    Folder& f = TheFolder();
    std::lock_guard lock(f.mutex);
    return f.playerPath.empty() ? f.path : f.playerPath;
}

std::string InPlayerFolder(std::string_view name) {
    return InFolder(PlayerFolder(), name);
}

std::string PickPlayerFolder(const std::string& gameFolder, const std::string& ownFolder,
                             bool (*seed)(std::string_view name)) {
    // The effective user decides, and a read-only file system counts as a
    // folder nobody may write.
    const std::string game = gameFolder.empty() ? "." : gameFolder;
    if (::faccessat(AT_FDCWD, game.c_str(), W_OK, AT_EACCESS) == 0 || ownFolder.empty()) {
        return gameFolder;
    }
    if (KindOf(ownFolder) == FileKind::Folder) {
        return ownFolder;
    }
    MakeFolders(ParentFolder(ownFolder));
    if (::mkdir(ownFolder.c_str(), 0700) != 0) {
        return KindOf(ownFolder) == FileKind::Folder ? ownFolder : gameFolder;
    }
    SeedFolder(gameFolder, ownFolder, seed);
    return ownFolder;
}

void EnterProgramFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        exe = std::filesystem::absolute(argv0, error);
    }
    if (!error && exe.has_parent_path()) {
        std::filesystem::current_path(exe.parent_path(), error);
    }
}

} // namespace platform
