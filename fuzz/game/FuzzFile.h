#pragma once
// The game's readers and writers take file names in the working folder, so
// each input is written to a file in a scratch working folder first.
//
// The folder lives in memory (/dev/shm) where there is one: the game syncs
// every file it keeps to disk, and on a real disk those syncs, not the
// readers, would set the pace of fuzzing. The folder is removed at exit, and
// folders left by fuzzers that were killed are swept at the next start.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <string>
#include <system_error>
#include <unistd.h>

#include "platform/Files.h"

namespace fuzz_detail {

inline constexpr const char* kScratchPrefix = "gamefuzz.";

inline std::filesystem::path ScratchParent() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path(error);
}

// Removes the scratch folders of fuzzers that are no longer running.
inline void SweepStaleFolders(const std::filesystem::path& parent) {
    std::error_code error;
    const std::string prefix = kScratchPrefix;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || *end != '.' ||
            (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            if (pid > 0) {
                std::filesystem::remove_all(entry.path(), error);
            }
        }
    }
}

inline std::string& ScratchFolderName() {
    static std::string name;
    return name;
}

inline void RemoveScratchFolder() {
    std::error_code error;
    if (!ScratchFolderName().empty()) {
        std::filesystem::remove_all(ScratchFolderName(), error);
    }
}

} // namespace fuzz_detail

inline const std::string& FuzzFolder() {
    static const std::string folder = [] {
        const std::filesystem::path parent = fuzz_detail::ScratchParent();
        fuzz_detail::SweepStaleFolders(parent);
        std::string pattern = (parent / fuzz_detail::kScratchPrefix).string() +
                              std::to_string(::getpid()) + ".XXXXXX";
        std::string made = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        if (made.empty()) {
            std::perror("fuzz scratch folder");
            std::abort();
        }
        fuzz_detail::ScratchFolderName() = made;
        std::atexit(fuzz_detail::RemoveScratchFolder);
        platform::SetWorkingFolder(made);
        return made;
    }();
    return folder;
}

inline void WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
    std::string path = FuzzFolder() + "/" + name;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}
