#include "game/WorkingFolder.h"

#include <mutex>

namespace game {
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

bool IsPlainFileName(std::string_view name) {
    return name.find('/') == std::string_view::npos && name != "." && name != "..";
}

} // namespace game
