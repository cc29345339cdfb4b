#include "Output.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace datagen {

namespace {

std::filesystem::path theOutputFolder;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

void SetOutputFolder(const std::filesystem::path& folder) {
    theOutputFolder = folder;
}

std::filesystem::path OutputPath(const std::string& name) {
    std::filesystem::path path = theOutputFolder / name;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(OutputPath(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

void WriteText(const std::string& name, const std::string& text) {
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
            if (!flatten.opaque && a < flatten.minAlpha) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            const double rest = 1.0 - a / 255.0;
            r += flatten.matteR * rest;
            g += flatten.matteG * rest;
            b += flatten.matteB * rest;
            out[0] = std::uint8_t(std::lround(std::min(255.0, r)));
            out[1] = std::uint8_t(std::lround(std::min(255.0, g)));
            out[2] = std::uint8_t(std::lround(std::min(255.0, b)));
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
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng: cannot write " + name);
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, &rgb[std::size_t(y) * width * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

} // namespace datagen
