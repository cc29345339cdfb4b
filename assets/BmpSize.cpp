#include "assets/BmpSize.h"

#include "assets/Alert.h"
#include "platform/Files.h"

#include <cstdio>

namespace assets {

namespace {

// Reads a little-endian 16-bit field at `offset`.
bool ReadField(std::FILE* file, long offset, int& value) {
    unsigned char bytes[2];
    if (std::fseek(file, offset, SEEK_SET) != 0 || std::fread(bytes, 1, 2, file) != 2) {
        return false;
    }
    value = bytes[0] | (bytes[1] << 8);
    return true;
}

} // namespace

bool ReadBmpSize(const std::string& fileName, int& width, int& height) {
    // Pictures are a few megabytes; the limit matches the BMP loader's.
    constexpr std::uint64_t kMaxBmpFileBytes = std::uint64_t{64} << 20;
    const platform::FilePtr opened = platform::OpenRegularFile(fileName, kMaxBmpFileBytes);
    std::FILE* file = opened.get();
    if (file == nullptr) {
        ShowAlert(nullptr, "Cannot open file!", fileName);
        return false;
    }
    int w = 0;
    int h = 0;
    const bool ok = ReadField(file, 18, w) && ReadField(file, 22, h);
    if (!ok) {
        return false; // too short to hold a header
    }
    width = w;
    height = h;
    return true;
}

} // namespace assets
