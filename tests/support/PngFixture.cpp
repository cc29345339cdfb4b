/*
 * Writes a PngFixture's fields out through libpng, and reads and writes raw byte files for the
 * damaged-file tests. Write sets the header first, then each optional chunk that is present, then
 * the rows.
 */
#include "tests/support/PngFixture.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

bool PngFixture::Write(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rowPointers(height);
    // libpng reports an error by jumping back here, so the structs are freed and the file closed
    // before false is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, bitDepth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) {
        // Palette bytes are read as triples, and a trailing incomplete triple is ignored.
        std::vector<png_color> entries(palette.size() / 3);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i] = {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
        }
        png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    }
    if (!paletteAlpha.empty()) {
        png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()),
                     nullptr);
    }
    if (transparentColour) {
        png_color_16 colour{};
        colour.red = (*transparentColour)[0];
        colour.green = (*transparentColour)[1];
        colour.blue = (*transparentColour)[2];
        // A grey image takes its transparent level from the first value.
        colour.gray = (*transparentColour)[0];
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (background) {
        png_color_16 bkgd{};
        bkgd.index = background->index;
        bkgd.red = background->red;
        bkgd.green = background->green;
        bkgd.blue = background->blue;
        bkgd.gray = background->gray;
        png_set_bKGD(png, info, &bkgd);
    }
    if (gamma) {
        png_set_gAMA(png, info, *gamma);
    }
    png_write_info(png, info);
    // Rows are split evenly: 144 bytes of 8-bit RGB over height 6 give 24 bytes, or width 8, a
    // row.
    const std::size_t rowBytes = rows.size() / height;
    for (int y = 0; y < height; ++y) {
        rowPointers[y] = const_cast<png_bytep>(rows.data() + y * rowBytes);
    }
    if (interlaced) {
        // Lets libpng make the seven Adam7 passes itself from whole rows.
        png_set_interlace_handling(png);
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
