#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace game {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file the game reads for reading, but only when it is a regular file
// of at most maxBytes bytes. A FIFO would block the game and a device such as
// /dev/urandom never ends; a folder or an oversized file holds nothing the
// game wrote. Null otherwise. Links are followed.
FilePtr OpenRegularFile(const std::string& path, std::uint64_t maxBytes);

} // namespace game
