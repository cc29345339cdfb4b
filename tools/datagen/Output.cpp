/*
 * Turns finished cairo ARGB32 drawings into files below one output folder: flattened RGB PNGs
 * through libpng, 24-bit BMPs, and single-image icon and cursor files built byte by byte. Call
 * SetOutputFolder before any writer, because OutputPath joins each name to the stored folder and
 * creates its parent directories. Every writer except WritePng ends in WriteBytes; WritePng opens
 * its own FILE for libpng. Each writer flushes the surface first so that pending drawing reaches
 * the pixel data it reads, then reads each pixel as a native 32-bit word with alpha in the top
 * byte and premultiplied colour below it.
 */
#include "Output.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace datagen {

namespace {

// Read by OutputPath on every write. While it is empty, names resolve against the current
// directory.
std::filesystem::path theOutputFolder;

// Lets unique_ptr close the file on every exit from WritePng, including the throws after a libpng
// error.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Little-endian words, as the bitmap, icon and cursor formats store them.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Low byte first, so 0x1234 becomes 34 12. Bits above 16 are dropped.
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::uint8_t(v >> (8 * i)));
    }
}

// The icon directory's type is 1 for an icon and 2 for a cursor; its two
// words after the colour count hold an icon's planes and bit count, or a
// cursor's hotspot.
void WriteIconDirectory(const std::string& name, cairo_surface_t* surface, std::uint16_t type,
                        std::uint16_t word1, std::uint16_t word2) {
    // Only the width is read and it is used for both sides, so the surface is taken to be square.
    cairo_surface_flush(surface);
    const int size = cairo_image_surface_get_width(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Each AND-mask row holds one bit per pixel, padded to a 4-byte boundary: a size of 48 gives
    // (48 + 31) / 32 * 4 = 8 bytes.
    const std::uint32_t maskStride = ((std::uint32_t(size) + 31) / 32) * 4;
    // For a size of 32 this is 32 * 32 * 4 + 4 * 32 = 4224 bytes of colour and mask.
    const std::uint32_t pixels = std::uint32_t(size * size) * 4 + maskStride * std::uint32_t(size);
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, 1); // one image
    out.push_back(std::uint8_t(size));
    out.push_back(std::uint8_t(size));
    out.push_back(0); // no palette
    out.push_back(0);
    Put16(out, word1);
    Put16(out, word2);
    // The bytes of this image: the 40-byte bitmap header plus the pixels and the mask.
    Put32(out, 40 + pixels);
    // The image starts after the 6-byte directory header and its single 16-byte entry.
    Put32(out, 6 + 16);
    // From here on, a 40-byte bitmap info header.
    Put32(out, 40);
    Put32(out, std::uint32_t(size));
    Put32(out, std::uint32_t(size) * 2); // colour rows and mask rows
    Put16(out, 1);
    Put16(out, 32);
    // Compression 0 stores the pixels uncompressed; the image size follows.
    Put32(out, 0);
    Put32(out, pixels);
    // Resolutions and colour counts, all left at zero.
    for (int i = 0; i < 4; ++i) {
        Put32(out, 0);
    }
    std::vector<std::uint8_t> mask;
    // Rows are written from the bottom up, as bitmaps store them.
    for (int y = size - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::vector<std::uint8_t> bits(maskStride, 0);
        for (int x = 0; x < size; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Shifts 0, 8 and 16 give blue, green and red, so each pixel is stored in BGRA order.
            for (int shift : {0, 8, 16}) {
                const std::uint32_t v = (p >> shift) & 0xFF;
                out.push_back(
                    a == 0 ? 0 : std::uint8_t(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a)));
            }
            out.push_back(std::uint8_t(a));
            // Fully transparent pixels set their mask bit, high bit first: x = 9 sets 0x40 in byte
            // 1.
            if (a == 0) {
                bits[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
            }
        }
        mask.insert(mask.end(), bits.begin(), bits.end());
    }
    // The whole mask follows all the colour rows.
    out.insert(out.end(), mask.begin(), mask.end());
    WriteBytes(name, out);
}

} // namespace

void SetOutputFolder(const std::filesystem::path& folder) {
    theOutputFolder = folder;
}

// Creates any missing parent directories as a side effect; std::filesystem throws if it cannot.
std::filesystem::path OutputPath(const std::string& name) {
    std::filesystem::path path = theOutputFolder / name;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

// Truncates any old file. The stream is checked only after the write, so a failed open and a
// failed write both reach the throw.
void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(OutputPath(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

void WriteText(const std::string& name, const std::string& text) {
    // The characters are written byte for byte, with no newline conversion.
    WriteBytes(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void WritePng(const std::string& name, cairo_surface_t* surface, const Flatten& flatten) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const int a = int(p >> 24);
            // Premultiplied: the stored channels already are "over black".
            double r = double((p >> 16) & 0xFF);
            double g = double((p >> 8) & 0xFF);
            double b = double(p & 0xFF);
            std::uint8_t* out = &rgb[(std::size_t(y) * width + x) * 3];
            // Unless the picture is opaque, weak coverage becomes pure black, whatever its colour.
            if (!flatten.opaque && a < flatten.minAlpha) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            // The matte is added on the 0-255 scale in proportion to the uncovered part. For a =
            // 128, r = 100 and matteR = 200, rest is about 0.498, so r = 199.6, which rounds to
            // 200.
            const double rest = 1.0 - a / 255.0;
            r += flatten.matteR * rest;
            g += flatten.matteG * rest;
            b += flatten.matteB * rest;
            out[0] = std::uint8_t(std::lround(std::min(255.0, r)));
            out[1] = std::uint8_t(std::lround(std::min(255.0, g)));
            out[2] = std::uint8_t(std::lround(std::min(255.0, b)));
            // Covered pixels never come out pure black, so they stay apart from the black of
            // skipped pixels.
            if (out[0] == 0 && out[1] == 0 && out[2] == 0) {
                out[0] = out[1] = out[2] = 1;
            }
        }
    }

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(OutputPath(name).c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("cannot write " + name);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng: out of memory");
    }
    // libpng jumps back here on any error after this point; the struct is freed before the throw,
    // and the file is closed by its owner.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng: cannot write " + name);
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The RGB buffer is top-down, which is the row order PNG expects.
    for (int y = 0; y < height; ++y) {
        png_write_row(png, &rgb[std::size_t(y) * width * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

// Alpha is ignored and the premultiplied channels are written as they are.
void WriteBmp(const std::string& name, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are padded to 4 bytes: a width of 10 gives 30 bytes, padded to 32.
    const std::uint32_t rowBytes = (std::uint32_t(w) * 3 + 3) & ~3u;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + rowBytes * std::uint32_t(h));
    Put32(out, 0);
    // Pixels start after the 14-byte file header and the 40-byte info header.
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, std::uint32_t(w));
    Put32(out, std::uint32_t(h));
    Put16(out, 1);
    Put16(out, 24);
    for (int i = 0; i < 6; ++i) {
        // These six fields are compression 0, the image size, a horizontal and vertical resolution
        // of 2835 pixels per metre (72 dpi), and zero colour counts.
        Put32(out, i == 1 ? rowBytes * std::uint32_t(h) : (i == 2 || i == 3) ? 2835 : 0);
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Low byte first, so each pixel is written as blue, green, red.
            out.push_back(std::uint8_t(row[x]));
            out.push_back(std::uint8_t(row[x] >> 8));
            out.push_back(std::uint8_t(row[x] >> 16));
        }
        out.resize(out.size() + (rowBytes - std::uint32_t(w) * 3), 0);
    }
    WriteBytes(name, out);
}

void WriteIcon(const std::string& name, cairo_surface_t* surface) {
    // Type 1 marks an icon; its two directory words are one plane and 32 bits per pixel.
    WriteIconDirectory(name, surface, 1, 1, 32);
}

void WriteCursor(const std::string& name, cairo_surface_t* surface, int hotX, int hotY) {
    // The hotspot is truncated to 16 bits.
    WriteIconDirectory(name, surface, 2, std::uint16_t(hotX), std::uint16_t(hotY));
}

} // namespace datagen
