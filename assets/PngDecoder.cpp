#include "assets/PngDecoder.h"

#include "platform/Files.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>

namespace assets {

namespace {

// Result codes of the header stage.
constexpr int kNotPng = 1;
constexpr int kLibpngError = 2;
constexpr int kOutOfMemory = 4;

// The one decoding state of the program. libpng reports errors by
// longjmp, so everything a jump may cross lives here rather than in
// locals with destructors.
struct PngDecoder {
    std::mutex lock; // three threads load images; decodes must not overlap
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int channels = 0;
    std::size_t rowBytes = 0;
    std::vector<png_bytep> rows;
    PngBackground background; // black until a file with bKGD is read
    // A decode of bytes in memory (no file): silent, and refusing every
    // picture whose pixels could depend on the loader's background.
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t readOffset = 0;
    bool warned = false;
};

PngDecoder& Decoder() {
    static PngDecoder decoder;
    return decoder;
}

void WriteVersionLines() {
    std::fprintf(stderr, "   Compiled with libpng %s; using libpng %s.\n", PNG_LIBPNG_VER_STRING,
                 png_get_libpng_ver(nullptr));
    std::fprintf(stderr, "   Compiled with zlib %s; using zlib %s.\n", ZLIB_VERSION, zlibVersion());
}

void DestroyStructs(PngDecoder& d) {
    if (d.png != nullptr) {
        png_destroy_read_struct(&d.png, d.info != nullptr ? &d.info : nullptr, nullptr);
    }
    d.png = nullptr;
    d.info = nullptr;
}

void CloseFile(PngDecoder& d) {
    if (d.file != nullptr) {
        std::fclose(d.file);
        d.file = nullptr;
    }
}

// A decode from memory says nothing: an error only ends it, a warning is
// noted (its caller then leaves the file to the loader, which says it).
[[noreturn]] void QuietError(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

void NoteWarning(png_structp png, png_const_charp /*message*/) {
    static_cast<PngDecoder*>(png_get_error_ptr(png))->warned = true;
}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    PngDecoder& d = *static_cast<PngDecoder*>(png_get_io_ptr(png));
    if (length > d.bytes->size() - d.readOffset) {
        png_error(png, "Read Error");
    }
    std::copy_n(d.bytes->data() + d.readOffset, length, out);
    d.readOffset += length;
}

// Signature, structures, header chunk. 0 or a result code.
int ReadHeader(PngDecoder& d) {
    png_byte signature[8];
    if (d.bytes != nullptr) {
        if (d.bytes->size() < 8) {
            return kNotPng;
        }
        std::copy_n(d.bytes->data(), 8, signature);
        d.readOffset = 8;
    } else if (std::fread(signature, 1, 8, d.file) != 8) {
        return kNotPng;
    }
    if (png_sig_cmp(signature, 0, 8) != 0) {
        return kNotPng;
    }
    // The structures must be made with the version of the headers we are
    // built with, or libpng refuses to read anything.
    d.png = d.bytes != nullptr
                ? png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, QuietError, NoteWarning)
                : png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (d.png == nullptr) {
        return kOutOfMemory;
    }
    d.info = png_create_info_struct(d.png);
    if (d.info == nullptr) {
        DestroyStructs(d);
        return kOutOfMemory;
    }
    if (setjmp(png_jmpbuf(d.png))) {
        DestroyStructs(d);
        return kLibpngError;
    }
    png_set_user_limits(d.png, kPngMaxSide, kPngMaxSide);
    if (d.bytes != nullptr) {
        png_set_read_fn(d.png, &d, ReadFromMemory);
    } else {
        png_init_io(d.png, d.file);
    }
    png_set_sig_bytes(d.png, 8);
    png_read_info(d.png, d.info);
    png_get_IHDR(d.png, d.info, &d.width, &d.height, &d.bitDepth, &d.colourType, nullptr, nullptr,
                 nullptr);
    return 0;
}

bool ReadBackground(PngDecoder& d) {
    if (setjmp(png_jmpbuf(d.png))) {
        DestroyStructs(d);
        return false;
    }
    png_color_16p bkgd = nullptr;
    if (!png_get_valid(d.png, d.info, PNG_INFO_bKGD) || png_get_bKGD(d.png, d.info, &bkgd) == 0 ||
        bkgd == nullptr) {
        return true; // the colour of an earlier file stays
    }
    PngBackground& bg = d.background;
    if (d.bitDepth == 16) {
        bg.red = static_cast<std::uint8_t>(bkgd->red >> 8);
        bg.green = static_cast<std::uint8_t>(bkgd->green >> 8);
        bg.blue = static_cast<std::uint8_t>(bkgd->blue >> 8);
    } else if (d.colourType == PNG_COLOR_TYPE_GRAY && d.bitDepth < 8) {
        // Low-bit grey levels are spread over the whole 8-bit range.
        int level = 0;
        if (d.bitDepth == 1) {
            level = bkgd->gray != 0 ? 255 : 0;
        } else if (d.bitDepth == 2) {
            level = (bkgd->gray & 3) * 85;
        } else {
            level = (bkgd->gray & 15) * 17;
        }
        bg.red = bg.green = bg.blue = static_cast<std::uint8_t>(level);
    } else {
        bg.red = static_cast<std::uint8_t>(bkgd->red);
        bg.green = static_cast<std::uint8_t>(bkgd->green);
        bg.blue = static_cast<std::uint8_t>(bkgd->blue);
    }
    return true;
}

// Grows a vector without letting an allocation failure escape.
template <typename T> bool Allocate(std::vector<T>& v, std::size_t n) {
    try {
        v.assign(n, T{});
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Asks for the rows without letting an exception cross libpng's frames.
PngRows RowsFor(const PngRowsFor& rowsFor, int width, int height) {
    try {
        return rowsFor(width, height);
    } catch (...) {
        return {};
    }
}

// Reads the image into the rows the caller hands out, every file kind as
// 32-bit blue, green, red and a fourth byte: the alpha when the file has
// transparency (`alpha` is then set), else 0. `target` gets the rows.
bool DecodeImage(PngDecoder& d, const PngRowsFor& rowsFor, PngRows& target, bool& alpha) {
    if (setjmp(png_jmpbuf(d.png))) {
        std::vector<png_bytep>().swap(d.rows);
        DestroyStructs(d);
        return false;
    }
    if (d.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(d.png);
    }
    if (d.colourType == PNG_COLOR_TYPE_GRAY && d.bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(d.png);
    }
    if (png_get_valid(d.png, d.info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(d.png);
    }
    if (d.bitDepth == 16) {
        png_set_strip_16(d.png);
    }
    if (d.colourType == PNG_COLOR_TYPE_GRAY || d.colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(d.png);
    }
    png_set_bgr(d.png);
    // Pictures without alpha get a 0 fourth byte, as the screen's pixels.
    png_set_filler(d.png, 0, PNG_FILLER_AFTER);
    // Interlaced files: libpng puts the seven passes together when the
    // whole image is read at once.
    png_set_interlace_handling(d.png);
    // No gamma transformation: the samples are shown as stored.
    png_read_update_info(d.png, d.info);
    d.rowBytes = png_get_rowbytes(d.png, d.info);
    d.channels = png_get_channels(d.png, d.info);
    alpha = (png_get_color_type(d.png, d.info) & PNG_COLOR_MASK_ALPHA) != 0;
    const std::uint64_t pixels = std::uint64_t{d.width} * d.height;
    if ((alpha && d.bytes != nullptr) || d.channels != 4 || d.width == 0 || d.height == 0 ||
        pixels > kPngMaxPixels || d.rowBytes != std::size_t{d.width} * 4) {
        DestroyStructs(d);
        return false;
    }
    target = RowsFor(rowsFor, static_cast<int>(d.width), static_cast<int>(d.height));
    if (target.first == nullptr || target.stride < d.rowBytes || !Allocate(d.rows, d.height)) {
        std::vector<png_bytep>().swap(d.rows);
        DestroyStructs(d);
        return false;
    }
    for (png_uint_32 y = 0; y < d.height; ++y) {
        d.rows[y] = target.first + std::size_t{y} * target.stride;
    }
    png_read_image(d.png, d.rows.data());
    std::vector<png_bytep>().swap(d.rows);
    png_read_end(d.png, nullptr);
    return true;
}

// Puts the decoded blue-green-red-alpha pixels over the background and
// clears their fourth byte.
void CompositeAlpha(const PngRows& rows, int width, int height, PngBackground bg) {
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = rows.first + std::size_t(y) * rows.stride;
        for (int x = 0; x < width; ++x, p += 4) {
            const unsigned alpha = p[3];
            if (alpha == 0) {
                p[0] = bg.blue;
                p[1] = bg.green;
                p[2] = bg.red;
            } else if (alpha != 255) {
                auto blend = [alpha](unsigned fg, unsigned back) {
                    const unsigned t = fg * alpha + back * (255 - alpha) + 128;
                    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
                };
                p[0] = blend(p[0], bg.blue);
                p[1] = blend(p[1], bg.green);
                p[2] = blend(p[2], bg.red);
            }
            p[3] = 0;
        }
    }
}

} // namespace

bool DecodePngRows(const std::string& path, const PngRowsFor& rowsFor) {
    PngDecoder& d = Decoder();
    std::lock_guard guard(d.lock);

    d.file = platform::OpenRegularFile(path, kPngMaxFileBytes).release();
    if (d.file == nullptr) {
        std::fprintf(stderr, ":  can't open PNG file [%s]\n", path.c_str());
        WriteVersionLines();
        return false;
    }
    if (ReadHeader(d) != 0) {
        CloseFile(d);
        WriteVersionLines();
        return false;
    }
    PngRows rows;
    bool alpha = false;
    if (!ReadBackground(d) || !DecodeImage(d, rowsFor, rows, alpha)) {
        CloseFile(d);
        return false;
    }
    DestroyStructs(d);
    CloseFile(d);
    if (alpha) {
        CompositeAlpha(rows, static_cast<int>(d.width), static_cast<int>(d.height), d.background);
    }
    return true;
}

bool DecodePng(const std::string& path, DecodedPng& out) {
    // Decoded as 32-bit rows first, then packed into the 24-bit DIB.
    std::vector<std::uint8_t, platform::DefaultInitAllocator<std::uint8_t>> wide;
    int width = 0;
    int height = 0;
    const bool decoded = DecodePngRows(path, [&](int w, int h) -> PngRows {
        try {
            wide.resize(std::size_t(w) * 4 * h);
        } catch (const std::bad_alloc&) {
            return {};
        }
        width = w;
        height = h;
        return {wide.data(), std::size_t(w) * 4};
    });
    if (!decoded) {
        return false;
    }
    const int stride = DibStride(width);
    // Every byte is written below: the rows are not cleared first.
    decltype(out.pixels) dib;
    try {
        dib.resize(std::size_t(stride) * height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* dst = dib.data() + std::size_t(y) * stride;
        std::fill(dst + 3 * width, dst + stride, std::uint8_t{0});
        const std::uint8_t* src = wide.data() + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, dst += 3, src += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
    out.width = width;
    out.height = height;
    out.stride = stride;
    out.pixels = std::move(dib);
    return true;
}

bool DecodeOpaquePng(const std::vector<std::uint8_t>& bytes, std::uint64_t maxPixels,
                     DecodedRows& out) {
    PngDecoder d; // of its own: the loader's state and lock stay untouched
    d.bytes = &bytes;
    if (ReadHeader(d) != 0) {
        return false;
    }
    // A background colour would become the loader's for later files.
    if (png_get_valid(d.png, d.info, PNG_INFO_bKGD) != 0) {
        DestroyStructs(d);
        return false;
    }
    decltype(out.pixels) pixels;
    int width = 0;
    int height = 0;
    PngRows rows;
    bool alpha = false;
    const bool decoded = DecodeImage(
        d,
        [&](int w, int h) -> PngRows {
            if (std::uint64_t(w) * std::uint64_t(h) > maxPixels) {
                return {};
            }
            pixels.resize(std::size_t(w) * h); // bad_alloc: RowsFor gives up
            width = w;
            height = h;
            return {reinterpret_cast<std::uint8_t*>(pixels.data()), std::size_t(w) * 4};
        },
        rows, alpha);
    if (!decoded) {
        return false;
    }
    DestroyStructs(d);
    if (d.warned) {
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels = std::move(pixels);
    return true;
}

PngBackground CurrentPngBackground() {
    PngDecoder& d = Decoder();
    std::lock_guard guard(d.lock);
    return d.background;
}

} // namespace assets
