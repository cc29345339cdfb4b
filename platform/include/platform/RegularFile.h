#pragma once
// Reading the files the programs are handed (pictures, cursors, effects).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads the whole file into bytes, but only when it is a regular file of at
// most maxBytes bytes: a FIFO would block, a device such as /dev/urandom
// never ends, and an oversized file is not one of the formats read. False
// (bytes unchanged) otherwise. Links are followed.
bool ReadRegularFile(const std::string& path, std::size_t maxBytes,
                     std::vector<std::uint8_t>& bytes);

} // namespace platform
