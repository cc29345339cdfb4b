// Decoding cursor files: a directory of images with hotspots, each image a
// device-independent bitmap of twice its height (colour rows, then the
// one-bit AND mask), rows bottom-up and padded to four bytes.
#include "platform/Cursor.h"

#include <cstring>

namespace platform {

namespace {

// Reads little-endian integers from one byte range; U8 through I32 and At check nothing
// themselves, so each read must lie inside a range that Has has already accepted.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    // Written as count <= size - offset so that a huge offset plus count cannot wrap round and
    // pass.
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= size && count <= size - offset;
    }
    std::uint32_t U8(std::size_t offset) const { return data[offset]; }
    std::uint32_t U16(std::size_t offset) const { return data[offset] | (data[offset + 1] << 8); }
    std::uint32_t U32(std::size_t offset) const {
        return U16(offset) | (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
    }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    const std::uint8_t* At(std::size_t offset) const { return data + offset; }

private:
    const std::uint8_t* data;
    std::size_t size;
};

// Largest width and height accepted; it also keeps every stride, offset and pixel count far from
// overflowing.
constexpr int kLargestCursor = 256;

// Bytes per stored row, rounded up to whole 32-bit words: width 5 at 4 bits is 20 bits, one word,
// 4 bytes; width 33 at 1 bit is two words, 8 bytes.
std::size_t Stride(int width, int bits) {
    return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

} // namespace

std::optional<CursorImage> DecodeCursorFile(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) {
        return std::nullopt;
    }
    Reader file(data, size);
    constexpr std::size_t directorySize = 6;
    constexpr std::size_t entrySize = 16;
    // Directory: a reserved 0, type field 2 and a nonzero image count; only the first 16-byte
    // entry is ever read.
    if (!file.Has(0, directorySize) || file.U16(0) != 0 || file.U16(2) != 2 || file.U16(4) == 0 ||
        !file.Has(directorySize, entrySize)) {
        return std::nullopt;
    }
    const std::size_t entry = directorySize;
    // The entry holds the hotspot at bytes 4 and 6, the image length at 8 and its offset at 12.
    int hotX = static_cast<int>(file.U16(entry + 4));
    int hotY = static_cast<int>(file.U16(entry + 6));
    std::size_t imageSize = file.U32(entry + 8);
    std::size_t imageOffset = file.U32(entry + 12);
    if (!file.Has(imageOffset, imageSize)) {
        return std::nullopt;
    }
    // From here on every read stays inside the image's own bytes.
    Reader image(file.At(imageOffset), imageSize);
    if (!image.Has(0, 40)) {
        return std::nullopt;
    }
    std::size_t headerSize = image.U32(0);
    std::int32_t width = image.I32(4);
    std::int32_t doubleHeight = image.I32(8);
    std::uint32_t planes = image.U16(12);
    std::uint32_t bits = image.U16(14);
    std::uint32_t compression = image.U32(16);
    std::uint32_t coloursUsed = image.U32(32);
    // A header longer than 40 bytes is allowed, since the palette starts at headerSize; the stored
    // height must be even because it counts the mask rows too.
    if (headerSize < 40 || width <= 0 || width > kLargestCursor || doubleHeight <= 0 ||
        doubleHeight % 2 != 0 || doubleHeight / 2 > kLargestCursor || planes != 1 ||
        compression != 0) {
        return std::nullopt;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        return std::nullopt;
    }
    const int height = doubleHeight / 2;
    // The hotspot values are unsigned 16-bit, so only the upper bound needs checking.
    if (hotX >= width || hotY >= height) {
        return std::nullopt;
    }
    std::size_t paletteSize = 0;
    // Up to 8 bits per pixel use a palette of 4-byte entries; coloursUsed 0 means the full 2^bits
    // (16 at 4 bits), and more than that is refused.
    if (bits <= 8) {
        std::size_t full = std::size_t{1} << bits;
        paletteSize = coloursUsed == 0 ? full : coloursUsed;
        if (paletteSize > full) {
            return std::nullopt;
        }
    }
    std::size_t paletteOffset = headerSize;
    std::size_t colourOffset = paletteOffset + paletteSize * 4;
    std::size_t colourStride = Stride(width, static_cast<int>(bits));
    std::size_t maskOffset = colourOffset + colourStride * height;
    std::size_t maskStride = Stride(width, 1);
    // The pixel loops read only inside these three ranges, so once they pass no further checks are
    // needed.
    if (!image.Has(paletteOffset, paletteSize * 4) ||
        !image.Has(colourOffset, colourStride * height) ||
        !image.Has(maskOffset, maskStride * height)) {
        return std::nullopt;
    }

    CursorImage result;
    result.width = width;
    result.height = height;
    result.hotX = hotX;
    result.hotY = hotY;
    result.argb.resize(static_cast<std::size_t>(width) * height);
    bool anyAlpha = false;
    // For 32-bit images the mask matters only if no pixel has alpha, which is known after the
    // loop, so it is kept per pixel.
    std::vector<bool> maskedOut(bits == 32 ? result.argb.size() : 0);
    for (int y = 0; y < height; ++y) {
        // Bottom-up rows: the last stored row is the top of the picture.
        std::size_t colourRow = colourOffset + colourStride * (height - 1 - y);
        std::size_t maskRow = maskOffset + maskStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            if (bits == 32) {
                std::size_t p = colourRow + static_cast<std::size_t>(x) * 4;
                argb = image.U8(p) | (image.U8(p + 1) << 8) | (image.U8(p + 2) << 16) |
                       (image.U8(p + 3) << 24);
                anyAlpha = anyAlpha || (argb >> 24) != 0;
            } else if (bits == 24) {
                std::size_t p = colourRow + static_cast<std::size_t>(x) * 3;
                argb = image.U8(p) | (image.U8(p + 1) << 8) | (image.U8(p + 2) << 16);
            } else {
                // Packed pixels fill each byte from its high bits: at 4 bits, x = 3 is bit 12, so
                // byte 1, shift 8 - 4 - 4 = 0, the low nibble.
                std::size_t bit = static_cast<std::size_t>(x) * bits;
                std::uint32_t byte = image.U8(colourRow + bit / 8);
                std::uint32_t shift = 8 - bits - static_cast<std::uint32_t>(bit % 8);
                std::uint32_t index = (byte >> shift) & ((1u << bits) - 1);
                // Only paletteSize entries were bounds-checked, so a larger index must be refused.
                if (index >= paletteSize) {
                    return std::nullopt;
                }
                std::size_t p = paletteOffset + index * 4;
                // Entries are stored blue, green, red, which puts blue in the low byte of the ARGB
                // word; alpha is left at 0 here.
                argb = image.U8(p) | (image.U8(p + 1) << 8) | (image.U8(p + 2) << 16);
            }
            // Mask bits run most significant first, one per pixel.
            bool masked = (image.U8(maskRow + x / 8) >> (7 - x % 8)) & 1;
            std::uint32_t& pixel = result.argb[static_cast<std::size_t>(y) * width + x];
            if (bits == 32) {
                pixel = argb;
                maskedOut[static_cast<std::size_t>(y) * width + x] = masked;
            } else if (masked) {
                // AND set over black is see-through; AND set over a colour
                // would invert the screen, which we draw as plain black.
                pixel = (argb & 0xFFFFFF) == 0 ? 0 : 0xFF000000u;
            } else {
                // Unmasked palette and 24-bit pixels are fully opaque.
                pixel = argb | 0xFF000000u;
            }
        }
    }
    // When any pixel carries alpha, alpha alone decides and the mask is ignored.
    if (bits == 32 && !anyAlpha) {
        // Old-style 32-bit images leave alpha empty and rely on the mask.
        for (std::size_t i = 0; i < result.argb.size(); ++i) {
            result.argb[i] = maskedOut[i] ? 0 : (result.argb[i] | 0xFF000000u);
        }
    }
    return result;
}

} // namespace platform
