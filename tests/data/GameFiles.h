#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Reading back the generated game folder.
namespace gamefiles {

std::filesystem::path GameDir();
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // 3 bytes a pixel, rows top to bottom

    const std::uint8_t* At(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
    bool IsBlack(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
};

// Any PNG, converted to 8-bit RGB (alpha dropped). Empty on failure.
std::optional<Image> ReadPng(const std::filesystem::path& path);

struct AtlasRecord {
    std::string name;
    int x, y, width, height;
};
std::vector<AtlasRecord> ReadImagesIni(const std::filesystem::path& path);

} // namespace gamefiles
