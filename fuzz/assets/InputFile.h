#pragma once
// The readers take file names: each input is put in an in-memory file that
// the reader opens through /proc, so fuzzing touches no disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

inline std::string InputFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("fuzz-input", 0);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        return "/nonexistent";
    }
    return "/proc/self/fd/" + std::to_string(fd);
}
