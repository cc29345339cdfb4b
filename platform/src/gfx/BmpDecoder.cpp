/*
 * Parses a BMP file's core or info header, its optional bit-field masks and its palette, then
 * converts every row into a fresh 32-bit XRGB buffer with row 0 at the top. Reader checks that the
 * bytes exist before any field is read, and Channel rescales each masked channel to 0..255. An
 * unsupported depth, compression or size, or pixel data that does not fit in the bytes, gives an
 * empty result.
 */
#include "BmpDecoder.h"

#include <array>
#include <bit>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kMaxSide = 16384;

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}
    // Written as a subtraction so that offset + count cannot overflow size_t.
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= bytes.size() && count <= bytes.size() - offset;
    }
    // There is no bounds check here; callers first prove with Has that the bytes exist.
    std::uint32_t U16(std::size_t o) const { return bytes[o] | (bytes[o + 1] << 8); }
    std::uint32_t U32(std::size_t o) const {
        return static_cast<std::uint32_t>(bytes[o]) |
               (static_cast<std::uint32_t>(bytes[o + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes[o + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes[o + 3]) << 24);
    }
    const std::uint8_t* At(std::size_t o) const { return bytes.data() + o; }
    std::size_t Size() const { return bytes.size(); }

private:
    std::span<const std::uint8_t> bytes;
};

// A channel of a bit-field pixel, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // Example: mask 0x03E0 gives shift 5 and max 31, so a 5-bit value of 31 maps to 255 and 16
    // maps to 131.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    std::uint32_t Of(std::uint32_t pixel) const {
        // An all-zero mask makes a channel that is always 0, rather than dividing by zero.
        if (max == 0) {
            return 0;
        }
        return ((pixel & mask) >> shift) * 255u / max;
    }
};

} // namespace

DecodedBmp DecodeBmp(std::span<const std::uint8_t> bytes) {
    const Reader in(bytes);
    // These 18 bytes cover the file header and the header-size field at offset 14.
    if (!in.Has(0, 18) || bytes[0] != 'B' || bytes[1] != 'M') {
        return {};
    }
    const std::uint32_t dataOffset = in.U32(10);
    const std::uint32_t headerSize = in.U32(14);
    if (headerSize < 12 || !in.Has(14, headerSize)) {
        return {};
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    int paletteEntrySize = 4;
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t afterHeader = 14 + static_cast<std::size_t>(headerSize);
    // A 12-byte core header holds 16-bit unsigned width and height, so it can never be top-down,
    // and its palette entries are three bytes.
    if (headerSize == 12) {
        width = in.U16(18);
        height = in.U16(20);
        bitCount = in.U16(24);
        paletteEntrySize = 3;
    } else if (headerSize >= 40) {
        // The signed cast matters because a negative height marks a top-down file.
        width = static_cast<std::int32_t>(in.U32(18));
        height = static_cast<std::int32_t>(in.U32(22));
        bitCount = in.U16(28);
        compression = in.U32(30);
        colorsUsed = in.U32(46);
        // Bit-field compression (3 or 6) needs masks, found inside a header of at least 52 bytes
        // or else in the 12 bytes right after it; those 12 bytes then push back the palette and
        // the fallback pixel start.
        if (compression == 3 || compression == 6) {
            if (headerSize >= 52) {
                masks[0] = in.U32(54);
                masks[1] = in.U32(58);
                masks[2] = in.U32(62);
            } else if (in.Has(afterHeader, 12)) {
                masks[0] = in.U32(afterHeader);
                masks[1] = in.U32(afterHeader + 4);
                masks[2] = in.U32(afterHeader + 8);
                afterHeader += 12;
            } else {
                return {};
            }
        }
    } else {
        return {};
    }
    const bool topDown = height < 0;
    // llabs of a 32-bit value held in 64 bits cannot overflow, even for INT32_MIN.
    height = std::llabs(height);
    // Capping each side keeps stride * height far inside 64 bits and makes the later casts to int
    // exact.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return {};
    }
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (compression != 0) {
            return {};
        }
        break;
    case 16:
    case 32:
        // Uncompressed 16- and 32-bit pixels use the fixed 5-5-5 and 8-8-8 masks.
        if (compression == 0) {
            masks[0] = bitCount == 16 ? 0x7C00u : 0x00FF0000u;
            masks[1] = bitCount == 16 ? 0x03E0u : 0x0000FF00u;
            masks[2] = bitCount == 16 ? 0x001Fu : 0x000000FFu;
        } else if (compression != 3 && compression != 6) {
            return {};
        }
        break;
    default:
        return {};
    }

    // Palette.
    std::array<std::uint32_t, 256> palette{};
    if (bitCount <= 8) {
        const std::uint32_t maxColors = 1u << bitCount;
        // Example: an 8-bit file with colorsUsed 16 reads 16 entries, while 0 or more than 256
        // reads all 256.
        const std::uint32_t count =
            colorsUsed == 0 || colorsUsed > maxColors ? maxColors : colorsUsed;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t o = afterHeader + static_cast<std::size_t>(i) * paletteEntrySize;
            // A palette cut short by the end of the file leaves its remaining entries zero, which
            // is black.
            if (!in.Has(o, 3)) {
                break;
            }
            palette[i] =
                (std::uint32_t{bytes[o + 2]} << 16) | (std::uint32_t{bytes[o + 1]} << 8) | bytes[o];
        }
        afterHeader += static_cast<std::size_t>(count) * paletteEntrySize;
    }

    // Rows are padded to whole 32-bit words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
    // bytes.
    const std::int64_t stride = (width * bitCount + 31) / 32 * 4;
    const std::int64_t dataSize = stride * height;
    std::size_t offset = dataOffset;
    if (offset == 0 || !in.Has(offset, static_cast<std::size_t>(dataSize))) {
        // Some writers leave the offset wrong: take the rows that follow the
        // palette when they are all there.
        offset = afterHeader;
        if (!in.Has(offset, static_cast<std::size_t>(dataSize))) {
            return {};
        }
    }

    // A failed allocation still ends decoding with an empty result.
    auto pixels = PixelBuffer::MakeForOverwrite(static_cast<int>(width), static_cast<int>(height));
    if (!pixels) {
        return {};
    }
    const Channel red(masks[0]);
    const Channel green(masks[1]);
    const Channel blue(masks[2]);
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* src = in.At(offset + static_cast<std::size_t>(stride * row));
        // Bottom-up files store the last picture row first, so file row 0 goes to y = height - 1.
        const int y = static_cast<int>(topDown ? row : height - 1 - row);
        std::uint32_t* out = pixels->Row(y);
        for (std::int64_t x = 0; x < width; ++x) {
            std::uint32_t value = 0;
            switch (bitCount) {
            case 1:
                // 1-bit pixels are packed most significant bit first: x = 9 reads bit 6 of byte 1.
                value = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                // 4-bit pixels take the high nibble for even x and the low nibble for odd x.
                value = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
                break;
            case 8:
                value = palette[src[x]];
                break;
            case 24:
                value = (std::uint32_t{src[3 * x + 2]} << 16) |
                        (std::uint32_t{src[3 * x + 1]} << 8) | src[3 * x];
                break;
            case 16: {
                const std::uint32_t p = src[2 * x] | (src[2 * x + 1] << 8);
                value = (red.Of(p) << 16) | (green.Of(p) << 8) | blue.Of(p);
                break;
            }
            case 32: {
                const std::uint32_t p = static_cast<std::uint32_t>(src[4 * x]) |
                                        (static_cast<std::uint32_t>(src[4 * x + 1]) << 8) |
                                        (static_cast<std::uint32_t>(src[4 * x + 2]) << 16) |
                                        (static_cast<std::uint32_t>(src[4 * x + 3]) << 24);
                value = (red.Of(p) << 16) | (green.Of(p) << 8) | blue.Of(p);
                break;
            }
            }
            out[x] = value;
        }
    }
    // bitCount reports the file's depth; the buffer holds 32-bit pixels whatever it was.
    return {std::move(pixels), static_cast<int>(bitCount)};
}

} // namespace platform
