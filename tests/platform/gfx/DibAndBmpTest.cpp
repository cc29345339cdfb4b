// Device-independent rows and BMP files.
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Dib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low 16 bits of v little-endian with no bounds check. For example, v = 0x1234 puts
// 0x34 at b[at] and 0x12 at b[at + 1]. Higher bits are dropped, which lets the damage table write
// 16-bit fields such as the bit count.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Writes two 16-bit halves, low half first, so 0x11223344 becomes the bytes 44 33 22 11, the byte
// order of every multi-byte BMP field.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

// Pixels of a bitmap as XRGB, read through a context.
std::vector<Pixel> PixelsOf(Bitmap& bitmap) {
    // Keeps the bitmap selected in a new memory context while selected lives and reads it row by
    // row from the top, so index y * width + x holds pixel (x, y), the order kImage uses.
    auto dc = CreateMemoryDC();
    ScopedBitmap selected(*dc, &bitmap);
    std::vector<Pixel> out;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            out.push_back(ColorToPixel(dc->GetPixel(x, y)));
        }
    }
    return out;
}

// The test image, 3 x 2, top row first.
const std::vector<Pixel> kImage = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFF00FF};
// Each kIndices entry is the palette index of the kImage pixel in the same place; for example,
// kImage[0], 0xFF0000, is kPalette[1]. Entries 0 and 1, black and red, are all that a 1-bit file's
// two-entry palette holds.
const std::vector<Pixel> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFF00FF};
const std::vector<int> kIndices = {1, 2, 3, 4, 0, 5};

// Describes one layout for EncodeBmp. Compression 3 adds three masks after the header. The masks
// also feed Pack at 16 and 32 bits when compression is 0. coreHeader picks the 12-byte header with
// 3-byte palette entries, which has no height sign and no compression field.
struct BmpShape {
    const char* name;
    int bitCount;
    bool topDown;
    std::uint32_t compression;
    std::uint32_t masks[3];
    bool coreHeader;
};

// Scales each 8-bit channel into its mask: shift is the mask's lowest set bit and max is the mask
// shifted down. With 0xF800 that gives shift 11 and max 31, so red 255 becomes 31 << 11 = 0xF800
// and 128 becomes 128 * 31 / 255 = 15. Each mask needs a set bit for the scan to stop, and is
// treated as one run of bits.
std::uint32_t Pack(Pixel p, const std::uint32_t masks[3]) {
    std::uint32_t out = 0;
    const std::uint32_t channels[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t mask = masks[c];
        int shift = 0;
        while (((mask >> shift) & 1) == 0) {
            ++shift;
        }
        const std::uint32_t max = mask >> shift;
        out |= (channels[c] * max / 255) << shift;
    }
    return out;
}

// Lays out a 14-byte file header, the info header, optional masks, a full 2^bitCount palette and
// 4-byte-padded rows. At 8 bits the pixels start at 14 + 40 + 256 * 4 = 1078 and the file is 1086
// bytes. Larger sizes repeat kImage through the wrapping index i.
Bytes EncodeBmp(const BmpShape& shape, int width = 3, int height = 2) {
    const bool paletted = shape.bitCount <= 8;
    const int headerSize = shape.coreHeader ? 12 : 40;
    const int entrySize = shape.coreHeader ? 3 : 4;
    const int paletteBytes = paletted ? (1 << shape.bitCount) * entrySize : 0;
    const int maskBytes = shape.compression == 3 ? 12 : 0;
    // Rounds each row up to whole 32-bit words: 3 pixels at 24 bits take (72 + 31) / 32 * 4 = 12
    // bytes, 9 of them pixels and 3 padding.
    const int stride = (width * shape.bitCount + 31) / 32 * 4;
    const int offset = 14 + headerSize + maskBytes + paletteBytes;
    // The zero fill matters because the 1- and 4-bit cases OR bits into bytes and padding is never
    // written.
    Bytes b(static_cast<std::size_t>(offset + stride * height), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(offset));
    Put32(b, 14, static_cast<std::uint32_t>(headerSize));
    // The core header holds 16-bit width, height, planes and bit count, with no sign for row
    // order; the core shapes used here are all bottom-up.
    if (shape.coreHeader) {
        Put16(b, 18, static_cast<std::uint32_t>(width));
        Put16(b, 20, static_cast<std::uint32_t>(height));
        Put16(b, 22, 1);
        Put16(b, 24, static_cast<std::uint32_t>(shape.bitCount));
    } else {
        Put32(b, 18, static_cast<std::uint32_t>(width));
        // A negative height marks top-down rows; -2 is stored as 0xFFFFFFFE.
        Put32(b, 22, static_cast<std::uint32_t>(shape.topDown ? -height : height));
        Put16(b, 26, 1);
        Put16(b, 28, static_cast<std::uint32_t>(shape.bitCount));
        Put32(b, 30, shape.compression);
    }
    // Masks sit straight after the header and the palette after them, matching the offset sum
    // above.
    std::size_t at = 14 + headerSize;
    if (maskBytes) {
        for (int c = 0; c < 3; ++c) {
            Put32(b, at + 4 * c, shape.masks[c]);
        }
        at += 12;
    }
    if (paletted) {
        for (int i = 0; i < (1 << shape.bitCount); ++i) {
            // Entries are written blue, green, red, and the fourth byte of a 4-byte entry stays
            // zero. Entries past kPalette stay black, such as 6 to 15 of a 4-bit palette.
            const Pixel p = i < static_cast<int>(kPalette.size()) ? kPalette[i] : 0;
            b[at + i * entrySize] = static_cast<std::uint8_t>(p);
            b[at + i * entrySize + 1] = static_cast<std::uint8_t>(p >> 8);
            b[at + i * entrySize + 2] = static_cast<std::uint8_t>(p >> 16);
        }
    }
    for (int y = 0; y < height; ++y) {
        // Bottom-up files store the last image row first, so of 2 rows, image row 0 goes to file
        // row 1.
        const int fileRow = shape.topDown ? y : height - 1 - y;
        std::uint8_t* row = b.data() + offset + fileRow * stride;
        for (int x = 0; x < width; ++x) {
            const int i = (y * 3 + x % 3) % 6;
            // With only black and red in a 1-bit palette, red takes index 1 and every other colour
            // becomes black.
            const int index = shape.bitCount == 1 ? (kImage[i] == 0xFF0000 ? 1 : 0) : kIndices[i];
            const Pixel p = kImage[i];
            switch (shape.bitCount) {
            case 1:
                // The leftmost pixel takes the high bit: x = 0 sets bit 7, and x = 2 sets bit 5.
                row[x / 8] |= static_cast<std::uint8_t>(index << (7 - x % 8));
                break;
            case 4:
                row[x / 2] |= static_cast<std::uint8_t>(index << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[x] = static_cast<std::uint8_t>(index);
                break;
            case 16: {
                const std::uint32_t v = Pack(p, shape.masks);
                row[2 * x] = static_cast<std::uint8_t>(v);
                row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            }
            case 24:
                row[3 * x] = static_cast<std::uint8_t>(p);
                row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
                row[3 * x + 2] = static_cast<std::uint8_t>(p >> 16);
                break;
            case 32: {
                const std::uint32_t v = Pack(p, shape.masks);
                for (int k = 0; k < 4; ++k) {
                    // The packed value is written low byte first, so with k888 the bytes come out
                    // blue, green, red, zero.
                    row[4 * x + k] = static_cast<std::uint8_t>(v >> (8 * k));
                }
                break;
            }
            }
        }
    }
    return b;
}

constexpr std::uint32_t k555[3] = {0x7C00, 0x03E0, 0x001F};
constexpr std::uint32_t k565[3] = {0xF800, 0x07E0, 0x001F};
constexpr std::uint32_t k888[3] = {0xFF0000, 0x00FF00, 0x0000FF};
// kBgr puts red in the low byte, the reverse of k888, so only a decoder that reads the masks gets
// the colours right.
constexpr std::uint32_t kBgr[3] = {0x000000FF, 0x0000FF00, 0x00FF0000};

// Each shape must load as a DIB section of its own bit depth and give kImage back pixel for pixel.
TEST(BmpFiles, EveryBitDepthAndRowOrderDecodes) {
    const BmpShape shapes[] = {
        {"1 bit", 1, false, 0, {}, false},
        {"4 bits", 4, false, 0, {}, false},
        {"8 bits", 8, false, 0, {}, false},
        {"8 bits top-down", 8, true, 0, {}, false},
        {"8 bits, core header", 8, false, 0, {}, true},
        {"16 bits 5-5-5", 16, false, 0, {k555[0], k555[1], k555[2]}, false},
        {"16 bits 5-6-5 bit fields", 16, true, 3, {k565[0], k565[1], k565[2]}, false},
        {"24 bits", 24, false, 0, {}, false},
        {"24 bits top-down", 24, true, 0, {}, false},
        {"24 bits, core header", 24, false, 0, {}, true},
        {"32 bits", 32, false, 0, {k888[0], k888[1], k888[2]}, false},
        {"32 bits swapped bit fields", 32, true, 3, {kBgr[0], kBgr[1], kBgr[2]}, false},
    };
    for (const BmpShape& shape : shapes) {
        const Bytes file = EncodeBmp(shape);
        auto bitmap = LoadBmpMemory(file);
        ASSERT_NE(bitmap, nullptr) << shape.name;
        EXPECT_EQ(bitmap->GetSize(), (Size{3, 2})) << shape.name;
        EXPECT_EQ(bitmap->BitsPerPixel(), shape.bitCount) << shape.name;
        EXPECT_EQ(bitmap->Kind(), BitmapKind::DibSection) << shape.name;
        std::vector<Pixel> expected = kImage;
        // In the 1-bit file every non-red pixel was written as index 0, black.
        if (shape.bitCount == 1) {
            for (Pixel& p : expected) {
                p = p == 0xFF0000 ? 0xFF0000 : 0x000000;
            }
        }
        EXPECT_EQ(PixelsOf(*bitmap), expected) << shape.name;
    }
}

// Writes to the working directory. At 6 x 4, the checks expect each source pixel to fill a 2 x 2
// block.
TEST(BmpFiles, LoadsFromAFileAtItsOwnOrAGivenSize) {
    const std::string path = "dib_test_image.bmp";
    const Bytes file = EncodeBmp({"24", 24, false, 0, {}, false});
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // LoadBmpFile runs.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    auto own = LoadBmpFile(path);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(PixelsOf(*own), kImage);
    auto stretched = LoadBmpFile(path, 6, 4);
    ASSERT_NE(stretched, nullptr);
    ASSERT_EQ(stretched->GetSize(), (Size{6, 4}));
    const auto pixels = PixelsOf(*stretched);
    EXPECT_EQ(pixels[0], kImage[0]);
    EXPECT_EQ(pixels[1], kImage[0]);
    EXPECT_EQ(pixels[2], kImage[1]);
    // Row 3, column 5 of the 6-wide result lies in the block of source pixel (2, 1), which is
    // kImage[5].
    EXPECT_EQ(pixels[6 * 3 + 5], kImage[5]);
    std::remove(path.c_str());
    EXPECT_EQ(LoadBmpFile("no such file.bmp"), nullptr);
}

// Each damage edits a copy of a valid 8-bit file at a header offset: 0 signature, 14 header size,
// 18 width, 22 height, 28 bit count, 30 compression. word selects a 32-bit write.
TEST(BmpFiles, DamagedFilesAreRefused) {
    const Bytes good = EncodeBmp({"8", 8, false, 0, {}, false});
    struct Damage {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        bool word;
    };
    const Damage damages[] = {
        {"bad signature", 0, 'X', false},
        {"zero width", 18, 0, true},
        {"huge width", 18, 1u << 30, true},
        {"huge height", 22, 0x7FFFFFFF, true},
        {"bit count 7", 28, 7, false},
        {"run-length compression", 30, 1, true},
        {"header size past the end", 14, 100000, true},
    };
    for (const Damage& d : damages) {
        Bytes bad = good;
        if (d.word) {
            Put32(bad, d.at, d.value);
        } else {
            Put16(bad, d.at, d.value);
        }
        EXPECT_EQ(LoadBmpMemory(bad), nullptr) << d.name;
    }
    // The truncations are: empty, inside the file header, headers only with no palette or rows,
    // and one byte short of the end.
    for (std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{54}, good.size() - 1}) {
        Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(LoadBmpMemory(truncated), nullptr) << size;
    }
}

TEST(Dibs, RowsRoundTripInBothOrders) {
    auto source = LoadBmpMemory(EncodeBmp({"24", 24, false, 0, {}, false}));
    ASSERT_NE(source, nullptr);
    for (int height : {-2, 2}) {
        BitmapInfoHeader info;
        info.width = 3;
        info.height = height;
        info.bitCount = 24;
        // The buffer is prefilled with 0xEE, so a zero in the padding can only have come from
        // GetDIBits.
        Bytes rows(static_cast<std::size_t>(DibStride(3, 24) * 2), 0xEE);
        ASSERT_EQ(DibStride(3, 24), 12);
        ASSERT_EQ(GetDIBits(nullptr, *source, 0, 2, rows, info), 2) << height;
        // Blue, green, red; the padding is zeroed.
        const std::size_t topRow = height < 0 ? 0 : 12;
        // The top image row is stored first when height is negative and 12 bytes in when it is
        // positive. Byte 9 is the padding right after three 3-byte pixels.
        EXPECT_EQ(rows[topRow + 2], 0xFF);
        EXPECT_EQ(rows[topRow + 0], 0x00);
        EXPECT_EQ(rows[topRow + 9], 0x00);
        auto copy = CreateCompatibleBitmap(nullptr, 3, 2);
        ASSERT_EQ(SetDIBits(nullptr, *copy, 0, 2, rows, info), 2) << height;
        EXPECT_EQ(PixelsOf(*copy), kImage) << height;
        auto made = CreateDIBitmap(nullptr, info, rows);
        ASSERT_NE(made, nullptr) << height;
        EXPECT_EQ(PixelsOf(*made), kImage) << height;
    }
}

// A bitmap made from rows is not cleared first: the memory of a large bitmap
// that died before (kept for reuse) must not show through anywhere.
TEST(Dibs, ABitmapMadeFromRowsHoldsOnlyThem) {
    // 301 pixels of 3 bytes make 903 bytes, padded to a 904-byte stride, so every row also has a
    // padding byte to skip.
    constexpr int kWidth = 301;
    constexpr int kHeight = 256;
    for (int height : {-kHeight, kHeight}) {
        {
            // Because of this scope, the filled bitmap is destroyed before the new one is made.
            auto old = CreateCompatibleBitmap(nullptr, kWidth, kHeight);
            ASSERT_NE(old, nullptr);
            auto dc = CreateMemoryDC();
            ScopedBitmap selected(*dc, old.get());
            dc->FillRect({0, 0, kWidth, kHeight}, Rgb(1, 2, 3));
        }
        BitmapInfoHeader info;
        info.width = kWidth;
        info.height = height;
        info.bitCount = 24;
        const std::size_t stride = static_cast<std::size_t>(DibStride(kWidth, 24));
        Bytes rows(stride * kHeight);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The byte pattern varies along and between rows, so a leftover Rgb(1, 2, 3) or a
            // misplaced row shows.
            rows[i] = static_cast<std::uint8_t>(i * 7 + 11);
        }
        auto made = CreateDIBitmap(nullptr, info, rows);
        ASSERT_NE(made, nullptr);
        const std::vector<Pixel> pixels = PixelsOf(*made);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            // Bottom-up rows hold image row y at stored row kHeight - 1 - y.
            const std::size_t row =
                stride * static_cast<std::size_t>(height < 0 ? y : kHeight - 1 - y);
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* p = rows.data() + row + 3 * static_cast<std::size_t>(x);
                const Pixel expected = (Pixel{p[2]} << 16) | (Pixel{p[1]} << 8) | p[0];
                wrong += pixels[static_cast<std::size_t>(y) * kWidth + x] != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << height;
    }
}

TEST(Dibs, ANewBitmapStartsBlackOverTheStorageOfALargerOrSmallerDeadOne) {
    // Large buffers are kept for the next one and given room to spare, so a
    // new bitmap may sit on pixels a dead one of another size left behind.
    const struct {
        // The cases make a larger bitmap after a smaller dead one, a smaller after a larger, and
        // one a column wider and a row shorter.
        int deadWidth, deadHeight, width, height;
    } kCases[] = {{400, 200, 500, 500}, {640, 480, 600, 400}, {512, 512, 513, 511}};
    for (const auto& c : kCases) {
        for (bool mono : {false, true}) {
            {
                auto old = mono ? CreateMonochromeBitmap(c.deadWidth, c.deadHeight)
                                : CreateCompatibleBitmap(nullptr, c.deadWidth, c.deadHeight);
                ASSERT_NE(old, nullptr);
                auto dc = CreateMemoryDC();
                ScopedBitmap selected(*dc, old.get());
                // White leftovers would show as non-zero pixels below.
                dc->FillRect({0, 0, c.deadWidth, c.deadHeight}, Rgb(255, 255, 255));
            }
            auto made = mono ? CreateMonochromeBitmap(c.width, c.height)
                             : CreateCompatibleBitmap(nullptr, c.width, c.height);
            ASSERT_NE(made, nullptr);
            const std::vector<Pixel> pixels = PixelsOf(*made);
            ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.width) * c.height);
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), Pixel{0}),
                      static_cast<std::ptrdiff_t>(pixels.size()))
                << c.width << " x " << c.height << (mono ? " mono" : "");
        }
    }
}

TEST(Dibs, FormatQueryAndBadRequests) {
    auto bitmap =
        LoadBmpMemory(EncodeBmp({"16", 16, false, 0, {k555[0], k555[1], k555[2]}, false}));
    ASSERT_NE(bitmap, nullptr);
    BitmapInfoHeader info;
    // An empty buffer only asks for the format, so the header is filled and the call returns
    // non-zero. sizeImage 16 is two rows of (3 * 16 + 31) / 32 * 4 = 8 bytes.
    EXPECT_NE(GetDIBits(nullptr, *bitmap, 0, 2, {}, info), 0);
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.bitCount, 16);
    EXPECT_EQ(info.sizeImage, 16u);

    BitmapInfoHeader rgb;
    rgb.width = 3;
    rgb.height = -2;
    rgb.bitCount = 24;
    // A 3 x 2 image at 24 bits needs 2 rows of 12 bytes, 24 in all; 23 is one byte short.
    Bytes tooSmall(23);
    EXPECT_EQ(GetDIBits(nullptr, *bitmap, 0, 2, tooSmall, rgb), 0);
    EXPECT_EQ(SetDIBits(nullptr, *bitmap, 0, 2, tooSmall, rgb), 0);
    EXPECT_EQ(CreateDIBitmap(nullptr, rgb, tooSmall), nullptr);
    // 64 bytes cover the 8 that two 8-bit rows need, so these refusals come from the bit count,
    // not from the size.
    rgb.bitCount = 8;
    Bytes enough(64);
    EXPECT_EQ(SetDIBits(nullptr, *bitmap, 0, 2, enough, rgb), 0);
    EXPECT_EQ(CreateDIBitmap(nullptr, rgb, enough), nullptr);
}

} // namespace
} // namespace platform
