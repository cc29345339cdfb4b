/*
 * Saves a buffer of 32-bit pixels as an 8-bit RGB PNG file. WritePng checks the arguments and
 * converts every row into one packed RGB buffer with a pointer per row. It then opens the file and
 * creates the libpng structures, which WriteStructs owns. Last it calls WriteRows, the only part
 * that runs under setjmp. Every failure returns false, and FileCloser closes the file on every
 * return after a successful open.
 */
#include "platform/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct WriteStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // The info pointer is passed only once it has been created, so this destructor also serves the
    // early returns after a failed creation.
    ~WriteStructs() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// libpng reports errors by longjmp; nothing with a destructor may live
// between the setjmp and the calls that can jump, so the rows are prepared
// by the caller.
bool WriteRows(std::FILE* file, WriteStructs& s, int width, int height,
               std::vector<png_bytep>& rows) {
    // setjmp returns nonzero when libpng jumps back after an error, so the write reports failure
    // and the caller's WriteStructs still frees the structures.
    if (setjmp(png_jmpbuf(s.png))) {
        return false;
    }
    png_init_io(s.png, file);
    png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(s.png, 3);
    png_write_info(s.png, s.info);
    png_write_image(s.png, rows.data());
    png_write_end(s.png, nullptr);
    return true;
}

} // namespace

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              int pitch) {
    // A pitch below width would make the source rows overlap.
    if (pixels == nullptr || width < 1 || height < 1 || pitch < width || width > 65535 ||
        height > 65535) {
        return false;
    }
    std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = pixels + static_cast<std::size_t>(y) * pitch;
        png_bytep out = rgb.data() + static_cast<std::size_t>(y) * width * 3;
        rows[y] = out;
        for (int x = 0; x < width; ++x) {
            // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, and the
            // top byte is dropped: 0x00FF8040 becomes the bytes FF, 80, 40.
            out[3 * x] = static_cast<png_byte>(in[x] >> 16);
            out[3 * x + 1] = static_cast<png_byte>(in[x] >> 8);
            out[3 * x + 2] = static_cast<png_byte>(in[x]);
        }
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    WriteStructs s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (s.png == nullptr) {
        return false;
    }
    s.info = png_create_info_struct(s.png);
    if (s.info == nullptr) {
        return false;
    }
    if (!WriteRows(file.get(), s, width, height, rows)) {
        return false;
    }
    // Buffered data reaches the file only here, so a flush failure is a write failure; FileCloser
    // ignores the result of fclose.
    return std::fflush(file.get()) == 0;
}

} // namespace platform
