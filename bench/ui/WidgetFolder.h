#pragma once
// The widget benchmarks' scratch game folder: the game's widget images
// (linked from the built game folder, PUZZLE_GAME_DIR) in a folder of this
// process's own, made the working folder.
#include "platform/Files.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace benchsupport {

inline void EnterWidgetFolder(const std::string& tag) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("puzzle-bench-" + tag + "-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::error_code error;
    fs::create_directory_symlink(fs::path(PUZZLE_GAME_DIR) / "graphics", folder / "graphics",
                                 error);
    fs::create_symlink(fs::path(PUZZLE_GAME_DIR) / "images.ini", folder / "images.ini", error);
    platform::SetWorkingFolder(folder.string());
}

} // namespace benchsupport
