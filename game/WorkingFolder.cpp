#include "game/WorkingFolder.h"

#include <mutex>

namespace game {
namespace {
std::mutex folderMutex;
std::string folderPath;
} // namespace

void SetWorkingFolder(std::string_view folder) {
    std::lock_guard lock(folderMutex);
    folderPath = folder;
}

std::string WorkingFolder() {
    std::lock_guard lock(folderMutex);
    return folderPath;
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

} // namespace game
