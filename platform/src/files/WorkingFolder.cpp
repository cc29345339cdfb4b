#include "platform/Files.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

struct Folder {
    std::mutex mutex;
    std::string path;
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

std::string InWorkingFolder(std::string_view name) {
    std::string folder = WorkingFolder();
    if (folder.empty() || (!name.empty() && name.front() == '/')) {
        return std::string(name);
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder + std::string(name);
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
