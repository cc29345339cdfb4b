#pragma once
// Decodes a PNG file into a 24-bit top-down pixel area (blue, green, red,
// rows padded to 4 bytes), ready to be handed to a device-dependent bitmap,
// or into 32-bit rows (blue, green, red, 0) that the caller hands out, such
// as a surface's own pixels.
//
// The decoder is one loader-wide state: the background colour of the last
// file that carried a bKGD chunk is kept and used for the alpha of later
// files. Calls are serialised inside, so any thread may decode.
#include "platform/DefaultInitAllocator.h"
#include "platform/PixelBlocks.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assets {

struct DecodedPng {
    int width = 0;
    int height = 0;
    int stride = 0; // bytes per row: (3 * width + 3) & ~3
    // stride * height bytes, top row first; the padding at the end of each
    // row is 0.
    std::vector<std::uint8_t, platform::DefaultInitAllocator<std::uint8_t>> pixels;
};

struct PngBackground {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Largest image the decoder accepts, so a hostile header cannot make it
// allocate without bound.
inline constexpr std::uint32_t kPngMaxSide = 16384;
inline constexpr std::uint64_t kPngMaxPixels = 40u * 1024u * 1024u;
// Largest file the decoder opens; the game's pictures are a few megabytes.
inline constexpr std::uint64_t kPngMaxFileBytes = std::uint64_t{64} << 20;

// Decodes `path` into `out`. False on any failure; `out` is then untouched.
// Writes the loader's diagnostic lines to standard error as described in
// the loader's notes (a missing file, a file that is not a PNG).
bool DecodePng(const std::string& path, DecodedPng& out);

// Where DecodePngRows writes a picture: the first of `height` rows of
// `width` 32-bit pixels, `stride` bytes apart (at least 4 x width).
struct PngRows {
    std::uint8_t* first = nullptr;
    std::size_t stride = 0;
};

// Asked once, when the picture's size is known and accepted: the rows to
// decode into, or rows with `first` nullptr to give up. Must not throw.
using PngRowsFor = std::function<PngRows(int width, int height)>;

// Decodes `path` into the rows `rowsFor` hands out: every pixel as blue,
// green, red, 0, the same colours DecodePng gives (alpha composited over the
// carried background). False on any failure, with DecodePng's diagnostics;
// the rows may then be partly written.
bool DecodePngRows(const std::string& path, const PngRowsFor& rowsFor);

// 32-bit rows (blue, green, red, 0), width * 4 bytes apart, top row first.
struct DecodedRows {
    int width = 0;
    int height = 0;
    // Rows `width` pixels apart, as a surface keeps them; in pixel blocks: a
    // large picture costs a few page faults, not thousands, and a surface
    // can take them over.
    std::vector<std::uint32_t, platform::PixelAllocator<std::uint32_t>> pixels;
};

// Decodes a PNG file's bytes into `out` exactly as DecodePngRows decodes the
// file, but with a decoding state of its own: any thread may call it beside
// the loader's decodes, and it writes no diagnostics. It gives up (false,
// `out` untouched) on every picture the loader might decode differently or
// with something to say: one with a background colour (bKGD, which the
// loader keeps for later files) or transparency (composited over the
// loader's background), one libpng fails or warns on, one of more than
// maxPixels pixels.
bool DecodeOpaquePng(const std::vector<std::uint8_t>& bytes, std::uint64_t maxPixels,
                     DecodedRows& out);

// The background colour the next decode composites over.
PngBackground CurrentPngBackground();

// Row stride of a 24-bit DIB of the given width.
inline int DibStride(int width) {
    return (3 * width + 3) & ~3;
}

} // namespace assets
