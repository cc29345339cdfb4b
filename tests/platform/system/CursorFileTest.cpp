/*
 * Builds cursor files byte by byte and checks that DecodeCursorFile turns them into top-row-first
 * ARGB images with their hotspot, taking transparency from alpha or from the AND mask, and that it
 * refuses damaged or inconsistent files and empty input. MakeCursorFile writes a six-byte header,
 * one sixteen-byte directory entry and one image at offset 22. Each refusal case patches a copy of
 * the AlphaArrow file at one of those fields. The last tests read the game's generated cursor, and
 * load a written file through LoadCursorFromFile into a shown cursor.
 */
#include "WindowFixture.h"

#include "platform/Cursor.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace platform::test {
namespace {

// Writes the low two bytes little-endian, the order every field of the cursor format uses; Put32
// builds on it with two such halves.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
}
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

// A one-image cursor file. `colour` gives the stored value of pixel (x, y),
// top row first (a BGRA word for 32 bits, a palette index for 1 bit);
// `masked` the AND-mask bit.
template <typename Colour, typename Mask>
std::vector<std::uint8_t> MakeCursorFile(int width, int height, int bits, int hotX, int hotY,
                                         Colour colour, Mask masked) {
    // Rows are padded to whole 32-bit words: a 32-pixel 32-bit row takes 128 bytes, while a
    // 16-pixel 1-bit row, or any mask row up to 32 pixels, takes 4.
    const std::size_t colourStride = ((width * bits + 31) / 32) * 4;
    const std::size_t maskStride = ((width + 31) / 32) * 4;
    // Two four-byte palette entries for 1-bit images, none for 32-bit ones.
    const std::size_t palette = bits == 1 ? 8 : 0;
    // The image is the 40-byte header, the palette, then all colour rows followed by all mask
    // rows; for AlphaArrow that is 40 + (128 + 4) * 32 = 4264 bytes, making the file 4286.
    const std::size_t imageSize = 40 + palette + (colourStride + maskStride) * height;
    std::vector<std::uint8_t> file(6 + 16 + imageSize, 0);
    Put16(file, 2, 2); // a cursor
    Put16(file, 4, 1);
    // The directory keeps width and height in one byte each, so only sizes up to 255 fit here.
    file[6] = static_cast<std::uint8_t>(width);
    file[7] = static_cast<std::uint8_t>(height);
    Put16(file, 10, hotX);
    Put16(file, 12, hotY);
    Put32(file, 14, static_cast<std::uint32_t>(imageSize));
    // The image offset points just past the header and the single directory entry.
    Put32(file, 18, 22);
    const std::size_t image = 22;
    Put32(file, image, 40);
    Put32(file, image + 4, width);
    // The bitmap height counts colour and mask rows together, hence twice the image height.
    Put32(file, image + 8, height * 2);
    Put16(file, image + 12, 1);
    Put16(file, image + 14, bits);
    if (bits == 1) {
        Put32(file, image + 40, 0x000000); // index 0 black
        Put32(file, image + 44, 0xFFFFFF); // index 1 white
    }
    // Colour rows start after the header and palette, and mask rows follow the last colour row.
    const std::size_t colours = image + 40 + palette;
    const std::size_t mask = colours + colourStride * height;
    for (int y = 0; y < height; ++y) {
        std::size_t row = height - 1 - y; // stored bottom-up
        for (int x = 0; x < width; ++x) {
            std::uint32_t value = colour(x, y);
            if (bits == 32) {
                Put32(file, colours + row * colourStride + x * 4, value);
            } else if (value != 0) {
                // For 1 bit, a nonzero value sets the pixel's bit, most significant first: x = 9
                // sets 0x40 in byte 1 of the row.
                file[colours + row * colourStride + x / 8] |= 0x80 >> (x % 8);
            }
            if (masked(x, y)) {
                file[mask + row * maskStride + x / 8] |= 0x80 >> (x % 8);
            }
        }
    }
    return file;
}

std::vector<std::uint8_t> AlphaArrow() {
    // Left half opaque red, right half fully transparent; mask left empty as
    // alpha cursors do.
    return MakeCursorFile(
        32, 32, 32, 3, 4, [](int x, int) { return x < 16 ? 0xFFFF0000u : 0x00000000u; },
        [](int, int) { return false; });
}

// Pixel 0 lies in the opaque red left half; pixel 31 of the top row lies in the transparent right
// half, so only its alpha byte is checked.
TEST(CursorFile, ThirtyTwoBitImageKeepsItsAlphaAndHotspot) {
    auto file = AlphaArrow();
    auto image = DecodeCursorFile(file.data(), file.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->hotX, 3);
    EXPECT_EQ(image->hotY, 4);
    EXPECT_EQ(image->argb[0], 0xFFFF0000u);
    EXPECT_EQ(image->argb[31] >> 24, 0u);
}

TEST(CursorFile, OneBitImageUsesTheAndMaskAndTopRowFirst) {
    // Row 0: black opaque; row 1: white opaque; row 2 and on: masked, black
    // (see-through) on the left and white (inverting, drawn black) on the right.
    auto file = MakeCursorFile(
        16, 4, 1, 0, 0, [](int x, int y) { return y == 1 || (y >= 2 && x >= 8) ? 1u : 0u; },
        [](int, int y) { return y >= 2; });
    auto image = DecodeCursorFile(file.data(), file.size());
    ASSERT_TRUE(image);
    // Indices are y * 16 + x; the four pixels taken cover the black, white, masked-black and
    // masked-white cases.
    EXPECT_EQ(image->argb[0 * 16 + 5], 0xFF000000u);
    EXPECT_EQ(image->argb[1 * 16 + 5], 0xFFFFFFFFu);
    EXPECT_EQ(image->argb[2 * 16 + 2], 0u);
    EXPECT_EQ(image->argb[3 * 16 + 12], 0xFF000000u);
}

// Every pixel has alpha 0, so the decoder is expected to take transparency from the mask: unmasked
// x below 4 comes out opaque green, masked x = 5 fully clear.
TEST(CursorFile, ThirtyTwoBitImageWithoutAlphaFallsBackToTheMask) {
    auto file = MakeCursorFile(
        8, 8, 32, 0, 0, [](int, int) { return 0x0000FF00u; }, [](int x, int) { return x >= 4; });
    auto image = DecodeCursorFile(file.data(), file.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->argb[0], 0xFF00FF00u);
    EXPECT_EQ(image->argb[5], 0u);
}

TEST(CursorFile, DamagedFilesAreRefused) {
    const auto good = AlphaArrow();
    struct Case {
        const char* what;
        std::size_t offset; // where to write
        std::vector<std::uint8_t> bytes;
        std::size_t keep; // truncate to this many bytes; 0 = whole file
    };
    // Offsets follow MakeCursorFile: 2 type, 4 count, 10 hotspot x, 14 image size, 18 image
    // offset, then header fields at 22 + 4 width, + 8 height, + 14 bit depth, + 16 compression.
    // Values are little-endian, so {0, 0x10, 0, 0} is a width of 4096, and a top byte of 0x80
    // makes the height negative. The 500-byte cut falls inside the pixels of the 4286-byte file;
    // the 10-byte cut falls before the directory ends.
    const Case cases[] = {
        {"an icon, not a cursor", 2, {1, 0}, 0},
        {"no images", 4, {0, 0}, 0},
        {"image beyond the end", 18, {0xF0, 0xFF, 0, 0}, 0},
        {"image size beyond the end", 14, {0xFF, 0xFF, 0xFF, 0x7F}, 0},
        {"hotspot outside the image", 10, {40, 0}, 0},
        {"odd bit depth", 22 + 14, {16, 0}, 0},
        {"compressed", 22 + 16, {1, 0, 0, 0}, 0},
        {"huge width", 22 + 4, {0, 0x10, 0, 0}, 0},
        {"negative height", 22 + 8, {0, 0, 0, 0x80}, 0},
        {"header size past the image", 22, {0xFF, 0xFF, 0, 0}, 0},
        {"cut inside the pixels", 0, {}, 500},
        {"cut inside the directory", 0, {}, 10},
        {"empty", 0, {}, 1},
    };
    for (const Case& c : cases) {
        auto file = good;
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + c.offset);
        if (c.keep != 0) {
            // A keep of 0 means the whole file, so 1 stands for truncating to nothing.
            file.resize(c.keep == 1 ? 0 : c.keep);
        }
        EXPECT_FALSE(DecodeCursorFile(file.data(), file.size())) << c.what;
    }
    EXPECT_FALSE(DecodeCursorFile(nullptr, 0));
}

TEST(CursorFile, PaletteIndexBeyondAShortPaletteIsRefused) {
    auto file = MakeCursorFile(
        8, 8, 1, 0, 0, [](int, int) { return 1u; }, [](int, int) { return false; });
    // Every pixel holds index 1, which a one-entry palette does not have.
    Put32(file, 22 + 32, 1); // only one palette colour, yet index 1 is used
    EXPECT_FALSE(DecodeCursorFile(file.data(), file.size()));
}

TEST(CursorFile, TheGamesOwnCursorDecodes) {
    // The test needs PUZZLE_GAME_DIR set to the game folder and fails otherwise.
    const char* folder = std::getenv("PUZZLE_GAME_DIR");
    ASSERT_NE(folder, nullptr);
    std::ifstream in(std::string(folder) + "/cursor.cur", std::ios::binary);
    ASSERT_TRUE(in) << "the build generates cursor.cur into the game folder";
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto image = DecodeCursorFile(bytes.data(), bytes.size());
    ASSERT_TRUE(image);
    // Counts fully opaque pixels: they must number more than 20 but under half the area, and the
    // hotspot's own alpha must be at least 0x80.
    int opaque = 0;
    for (std::uint32_t pixel : image->argb) {
        opaque += (pixel >> 24) == 0xFF;
    }
    EXPECT_GT(opaque, 20) << "a visible pointer";
    EXPECT_LT(opaque, image->width * image->height / 2) << "with see-through surroundings";
    EXPECT_GE(image->argb[static_cast<std::size_t>(image->hotY) * image->width + image->hotX] >> 24,
              0x80u)
        << "the hotspot is on the pointer";
}

using CursorTest = WindowFixture;

TEST_F(CursorTest, LoadsFromAFileAndShowsOverTheWindow) {
    // Test processes run side by side in one folder: each has its own file.
    const std::string name = "test-cursor-" + std::to_string(getpid()) + ".cur";
    const char* path = name.c_str();
    {
        auto bytes = AlphaArrow();
        // The stream closes at the end of the block, so the bytes are on disk before the load.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    auto cursor = LoadCursorFromFile(path);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->Image().hotY, 4);
    SetCursor(cursor.get());
    cursor.reset(); // destroying the shown cursor puts the system one back
    SetCursor(nullptr);

    {
        // Overwrites the same file with text so the load must fail on content; the missing file
        // then checks failure to open.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "not a cursor at all";
    }
    EXPECT_EQ(LoadCursorFromFile(path), nullptr);
    EXPECT_EQ(LoadCursorFromFile("no-such-cursor.cur"), nullptr);
    std::remove(path);
}

} // namespace
} // namespace platform::test
