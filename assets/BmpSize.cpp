#include "assets/BmpSize.h"

#include "assets/Alert.h"

#include <cstdio>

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
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        ShowAlert(nullptr, "Cannot open file!", fileName);
        return false;
    }
    int w = 0;
    int h = 0;
    const bool ok = ReadField(file, 18, w) && ReadField(file, 22, h);
    std::fclose(file);
    if (!ok) {
        return false; // too short to hold a header
    }
    width = w;
    height = h;
    return true;
}
