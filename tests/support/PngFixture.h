#pragma once
// Writes small PNG files of any colour type for the image tests, with the
// optional chunks the loader cares about.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PngFixture {
    int width = 1;
    int height = 1;
    int bitDepth = 8;
    int colourType = 2; // PNG_COLOR_TYPE_RGB
    // Samples, one row after another, packed as the PNG format packs them
    // (big-endian 16-bit samples, several low-bit samples per byte).
    std::vector<std::uint8_t> rows;
    // Palette entries as red, green, blue triples.
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> paletteAlpha; // tRNS for palette images
    // tRNS for RGB images (red, green, blue) and grey ones (the first value).
    std::optional<std::array<std::uint16_t, 3>> transparentColour;
    struct Background {
        std::uint16_t red = 0, green = 0, blue = 0, gray = 0;
        std::uint8_t index = 0;
    };
    std::optional<Background> background; // bKGD
    std::optional<double> gamma;          // gAMA
    bool interlaced = false;              // Adam7

    // False when libpng refused to write it.
    bool Write(const std::string& path) const;
};

// Writes raw bytes (damaged files).
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
