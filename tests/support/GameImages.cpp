/*
 * Writes the picture files the display tests load, from pixels the tests can predict. The PNGs go
 * through WriteRgbPng into a PngFixture, and the BMP is assembled by hand and written raw.
 * WriteGameImages writes the whole set under fixed names relative to the working folder.
 */
#include "tests/support/GameImages.h"

#include "tests/support/PngFixture.h"

namespace testsupport {

bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint32_t>& pixels) {
    PngFixture png;
    png.width = width;
    png.height = height;
    // Three bytes a pixel, red, green and blue, to match the fixture's default 8-bit RGB type; the
    // top byte of each XRGB value is dropped.
    png.rows.reserve(pixels.size() * 3);
    for (std::uint32_t p : pixels) {
        png.rows.push_back(static_cast<std::uint8_t>(p >> 16));
        png.rows.push_back(static_cast<std::uint8_t>(p >> 8));
        png.rows.push_back(static_cast<std::uint8_t>(p));
    }
    return png.Write(path);
}

bool WriteSolidBmp(const std::string& path, int width, int height, std::uint32_t colour) {
    // Each BMP row is padded to a multiple of four bytes: width 5 needs 15 bytes and is rounded up
    // to 16.
    const int stride = (3 * width + 3) & ~3;
    const std::uint32_t size = 54 + std::uint32_t(stride) * height;
    std::vector<std::uint8_t> bytes(size, 0);
    auto put32 = [&bytes](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    };
    // A 14-byte file header and a 40-byte info header put the pixels at 54. Bytes 26 and 28 hold
    // one plane and 24 bits a pixel, and the remaining zeros mean no compression.
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = bytes.data() + 54 + std::size_t(y) * stride + x * 3;
            // BMP stores each pixel as blue, green, red.
            p[0] = static_cast<std::uint8_t>(colour);
            p[1] = static_cast<std::uint8_t>(colour >> 8);
            p[2] = static_cast<std::uint8_t>(colour >> 16);
        }
    }
    WriteBytes(path, bytes);
    return true;
}

bool WriteTestFont(const std::string& path, int glyphs, int height) {
    int width = 0;
    for (int i = 0; i < glyphs; ++i) {
        // The extra column after each glyph stays black as a gap, so widths 2, 3, 4 and 5 take 18
        // columns.
        width += TestGlyphWidth(i) + 1;
    }
    std::vector<std::uint32_t> pixels(std::size_t(width) * height, 0);
    int x = 0;
    for (int i = 0; i < glyphs; ++i) {
        const std::uint32_t colour = (std::uint32_t(i + 1) << 16) | (100u << 8) | 200u;
        for (int dx = 0; dx < TestGlyphWidth(i); ++dx) {
            for (int y = 0; y < height - 1; ++y) {
                pixels[std::size_t(y) * width + x + dx] = colour;
            }
            // The bottom row is white under every glyph and black under the gaps.
            pixels[std::size_t(height - 1) * width + x + dx] = 0xFFFFFF;
        }
        x += TestGlyphWidth(i) + 1;
    }
    return WriteRgbPng(path, width, height, pixels);
}

bool WriteTestTileset(const std::string& path) {
    const int width = 1488;
    const int height = 384;
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cells are 48 pixels square, 31 across and 8 down. Pixel (100, 50) lies in kind 1,
            // frame 2, so it is coloured (24, 45, 200).
            pixels[std::size_t(y) * width + x] = TileColour(y / 48, x / 48);
        }
    }
    return WriteRgbPng(path, width, height, pixels);
}

bool WriteGameImages(int frameWidth, int frameHeight, int debrisWidth, int debrisHeight) {
    std::vector<std::uint32_t> frame(std::size_t(frameWidth) * frameHeight);
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            frame[std::size_t(y) * frameWidth + x] =
                0x102030u + std::uint32_t(x * 255 / frameWidth);
        }
    }
    // The && chain stops at the first file that fails, and the later files are not written.
    return WriteRgbPng("init.png", 8, 6, std::vector<std::uint32_t>(48, 0x336699)) &&
           WriteTestTileset("fruits1.tls") &&
           WriteRgbPng("mainfrm.png", frameWidth, frameHeight, frame) &&
           WriteTestFont("small.fnt", 90, 9) && WriteTestFont("medium.fnt", 90, 13) &&
           WriteTestFont("large.fnt", 90, 17) &&
           WriteRgbPng(
               "debris.png", debrisWidth, debrisHeight,
               std::vector<std::uint32_t>(std::size_t(debrisWidth) * debrisHeight, 0x808080)) &&
           WriteRgbPng("loading.png", 20, 10, std::vector<std::uint32_t>(200, 0x00FF00));
}

} // namespace testsupport
