/*
 * Tests assets::DecodePng, which reads a PNG file into a DecodedPng with width, height, stride and
 * packed blue-green-red bytes, and assets::CurrentPngBackground, the background colour the decoder
 * keeps from one call to the next. The helpers build PngFixture files, read pixels back by stride
 * and repeat the decoder's rounding of alpha blends. A file's bKGD replaces the kept background,
 * and later files composite their transparent pixels over it. Tests that check blending therefore
 * decode a file that sets a known background first.
 */
#include "assets/PngDecoder.h"

#include "tests/support/PngFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <sstream>
#include <thread>

namespace {

using Bgr = std::array<int, 3>;

// Each pixel takes three bytes in blue, green, red order and each row starts stride bytes after
// the previous one, so row padding is skipped; x = 2, y = 1 with stride 12 reads bytes 18 to 20.
Bgr PixelAt(const assets::DecodedPng& image, int x, int y) {
    const std::uint8_t* p = image.pixels.data() + y * image.stride + x * 3;
    return {p[0], p[1], p[2]};
}

// The height follows from the byte count: 12 bytes at width 3 give 12 / 4 / 3 = 1 row.
PngFixture Rgba(std::vector<std::uint8_t> pixels, int width) {
    PngFixture png;
    png.width = width;
    png.height = static_cast<int>(pixels.size() / 4 / width);
    png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    png.rows = std::move(pixels);
    return png;
}

// A tiny picture that exists only to carry a bKGD chunk, so decoding it sets the decoder's kept
// background to this colour.
PngFixture WithBackground(int red, int green, int blue) {
    PngFixture png;
    png.rows = {1, 2, 3};
    png.background =
        PngFixture::Background{std::uint16_t(red), std::uint16_t(green), std::uint16_t(blue), 0, 0};
    return png;
}

// The division by 255 is done with shifts and rounding; Blend(128, 0, 128) gives t = 16512, then
// (16512 + 64) >> 8 = 64, the same as 128 * 128 / 255 rounded.
std::uint8_t Blend(unsigned fg, unsigned bg, unsigned alpha) {
    const unsigned t = fg * alpha + bg * (255 - alpha) + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

class PngDecoderTest : public ::testing::Test {
protected:
    testsupport::ScratchFolder dir;
};

// One RGB pixel per row takes 3 bytes, rounded up to a stride of 4, so two rows fill 8 bytes with
// padding at bytes 3 and 7; red 10, green 20, blue 30 comes back as {30, 20, 10}.
TEST_F(PngDecoderTest, RgbBecomesBlueGreenRedRowsPaddedToFourBytes) {
    PngFixture png;
    png.width = 1;
    png.height = 2;
    png.rows = {10, 20, 30, 40, 50, 60};
    ASSERT_TRUE(png.Write("one.png"));
    assets::DecodedPng image;
    ASSERT_TRUE(assets::DecodePng("one.png", image));
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.stride, 4);
    ASSERT_EQ(image.pixels.size(), 8u);
    EXPECT_EQ(PixelAt(image, 0, 0), (Bgr{30, 20, 10}));
    EXPECT_EQ(PixelAt(image, 0, 1), (Bgr{60, 50, 40}));
    // The rows are not cleared before they are written: the padding is set.
    EXPECT_EQ(image.pixels[3], 0);
    EXPECT_EQ(image.pixels[7], 0);
}

TEST_F(PngDecoderTest, InterlacedFilesDecodeWholeAndQuietly) {
    // Adam7 spreads the pixels over seven passes; an image of 9 x 9 uses
    // every pass. libpng complains on the error stream when the reader
    // does not ask for the passes to be put together.
    PngFixture png;
    png.width = 9;
    png.height = 9;
    png.interlaced = true;
    // Pixel i gets red i, green 2 * i and blue 255 - i, all within a byte up to i = 80, so a pass
    // placed wrongly shows as a wrong colour.
    for (int i = 0; i < 81; ++i) {
        png.rows.insert(png.rows.end(),
                        {std::uint8_t(i), std::uint8_t(2 * i), std::uint8_t(255 - i)});
    }
    ASSERT_TRUE(png.Write("adam7.png"));
    assets::DecodedPng image;
    ::testing::internal::CaptureStderr();
    const bool decoded = assets::DecodePng("adam7.png", image);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(decoded);
    EXPECT_EQ(errors, "");
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(PixelAt(image, i % 9, i / 9), (Bgr{255 - i, 2 * i, i})) << i;
    }
}

TEST_F(PngDecoderTest, PaletteWithTransparencyTakesTheBackgroundColour) {
    PngFixture png;
    png.width = 3;
    png.colourType = PNG_COLOR_TYPE_PALETTE;
    // Entry 0 is opaque, entry 1 fully transparent and entry 2 a quarter opaque. The bKGD names
    // entry 2, so pixel 1 shows the grey and pixel 2 blends grey over grey, which stays 90.
    png.palette = {200, 100, 50, 0, 0, 255, 90, 90, 90};
    png.paletteAlpha = {255, 0, 64};
    png.rows = {0, 1, 2};
    png.background = PngFixture::Background{0, 0, 0, 0, 2}; // the grey entry
    ASSERT_TRUE(png.Write("pal.png"));
    assets::DecodedPng image;
    ASSERT_TRUE(assets::DecodePng("pal.png", image));
    EXPECT_EQ(PixelAt(image, 0, 0), (Bgr{50, 100, 200}));
    EXPECT_EQ(PixelAt(image, 1, 0), (Bgr{90, 90, 90}));
    EXPECT_EQ(PixelAt(image, 2, 0), (Bgr{Blend(90, 90, 64), Blend(90, 90, 64), Blend(90, 90, 64)}));
}

TEST_F(PngDecoderTest, AlphaCompositesOverTheBackgroundCarriedFromAnEarlierFile) {
    // Three pixels: half-transparent orange, fully transparent, opaque.
    ASSERT_TRUE(Rgba({255, 128, 0, 128, 10, 20, 30, 0, 1, 2, 3, 255}, 3).Write("rgba.png"));
    ASSERT_TRUE(WithBackground(40, 80, 120).Write("bkgd.png"));
    ASSERT_TRUE(WithBackground(0, 0, 0).Write("black.png"));

    // The program starts with black; a file with a black bKGD puts it back
    // whatever an earlier test of this process loaded.
    assets::DecodedPng reset;
    ASSERT_TRUE(assets::DecodePng("black.png", reset));
    assets::DecodedPng first;
    ASSERT_TRUE(assets::DecodePng("rgba.png", first));
    // Over black, alpha 128 gives green Blend(128, 0, 128) = 64 and red Blend(255, 0, 128) = 128,
    // while blue stays 0.
    EXPECT_EQ(PixelAt(first, 0, 0), (Bgr{0, Blend(128, 0, 128), Blend(255, 0, 128)}));
    EXPECT_EQ(PixelAt(first, 1, 0), (Bgr{0, 0, 0}));
    EXPECT_EQ(PixelAt(first, 2, 0), (Bgr{3, 2, 1}));

    assets::DecodedPng carrier;
    // Decoding bkgd.png sets the kept colour to 40, 80, 120, which rgba.png then uses even though
    // it has no bKGD.
    ASSERT_TRUE(assets::DecodePng("bkgd.png", carrier));
    assets::DecodedPng second;
    ASSERT_TRUE(assets::DecodePng("rgba.png", second));
    EXPECT_EQ(PixelAt(second, 0, 0),
              (Bgr{Blend(0, 120, 128), Blend(128, 80, 128), Blend(255, 40, 128)}));
    EXPECT_EQ(PixelAt(second, 1, 0), (Bgr{120, 80, 40}));
    EXPECT_EQ(PixelAt(second, 2, 0), (Bgr{3, 2, 1}));

    // A file without bKGD leaves the carried colour alone.
    assets::DecodedPng third;
    ASSERT_TRUE(assets::DecodePng("rgba.png", third));
    EXPECT_EQ(PixelAt(third, 1, 0), (Bgr{120, 80, 40}));
}

TEST_F(PngDecoderTest, GammaChunkChangesNoSample) {
    PngFixture plain;
    plain.width = 4;
    plain.rows = {0, 1, 2, 64, 65, 66, 128, 129, 130, 250, 251, 252};
    PngFixture withGamma = plain;
    withGamma.gamma = 0.45455;
    ASSERT_TRUE(plain.Write("plain.png"));
    ASSERT_TRUE(withGamma.Write("gamma.png"));
    assets::DecodedPng a;
    assets::DecodedPng b;
    ASSERT_TRUE(assets::DecodePng("plain.png", a));
    ASSERT_TRUE(assets::DecodePng("gamma.png", b));
    EXPECT_EQ(a.pixels, b.pixels);
}

TEST_F(PngDecoderTest, SixteenBitSamplesAndBackgroundKeepTheirHighByte) {
    PngFixture png;
    png.bitDepth = 16;
    png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    png.width = 2;
    // Samples are two big-endian bytes each. Only the high bytes 0x12, 0x56 and 0x9A of the opaque
    // pixel are kept, and the transparent pixel takes the background's high bytes.
    png.rows = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, // opaque
                0,    0,    0,    0,    0,    0,    0,    0};   // transparent
    png.background = PngFixture::Background{0xA1FF, 0xB2FF, 0xC3FF, 0, 0};
    ASSERT_TRUE(png.Write("deep.png"));
    assets::DecodedPng image;
    ASSERT_TRUE(assets::DecodePng("deep.png", image));
    EXPECT_EQ(PixelAt(image, 0, 0), (Bgr{0x9A, 0x56, 0x12}));
    EXPECT_EQ(PixelAt(image, 1, 0), (Bgr{0xC3, 0xB2, 0xA1}));
}

TEST_F(PngDecoderTest, LowBitGreyBackgroundSpreadsOverTheByte) {
    struct Case {
        int bitDepth;
        std::uint16_t level;
        int expected;
    };
    // A low-bit level is scaled as level * 255 / (2^depth - 1): 1 * 255 / 1 = 255, 2 * 255 / 3 =
    // 170, 3 * 255 / 15 = 51. The fourth Background field is the grey level.
    for (const Case c : {Case{1, 1, 255}, Case{2, 2, 170}, Case{4, 3, 51}}) {
        PngFixture png;
        png.colourType = PNG_COLOR_TYPE_GRAY;
        png.bitDepth = c.bitDepth;
        png.rows = {0x40}; // first sample: 0, or 1 at 2 bits
        png.background = PngFixture::Background{0, 0, 0, c.level, 0};
        ASSERT_TRUE(png.Write("grey.png"));
        assets::DecodedPng image;
        ASSERT_TRUE(assets::DecodePng("grey.png", image)) << c.bitDepth;
        const assets::PngBackground bg = assets::CurrentPngBackground();
        EXPECT_EQ(bg.red, c.expected) << c.bitDepth;
        EXPECT_EQ(bg.green, c.expected) << c.bitDepth;
        EXPECT_EQ(bg.blue, c.expected) << c.bitDepth;
    }
}

TEST_F(PngDecoderTest, TwoBitGreyExpandsToRgb) {
    PngFixture png;
    png.colourType = PNG_COLOR_TYPE_GRAY;
    png.bitDepth = 2;
    png.width = 4;
    // Four 2-bit samples 0 to 3 in one byte, each times 85, give 0, 85, 170 and 255.
    png.rows = {0b00'01'10'11};
    ASSERT_TRUE(png.Write("grey2.png"));
    assets::DecodedPng image;
    ASSERT_TRUE(assets::DecodePng("grey2.png", image));
    EXPECT_EQ(PixelAt(image, 0, 0), (Bgr{0, 0, 0}));
    EXPECT_EQ(PixelAt(image, 1, 0), (Bgr{85, 85, 85}));
    EXPECT_EQ(PixelAt(image, 2, 0), (Bgr{170, 170, 170}));
    EXPECT_EQ(PixelAt(image, 3, 0), (Bgr{255, 255, 255}));
}

TEST_F(PngDecoderTest, MissingAndForeignFilesFailWithTheirDiagnostics) {
    WriteBytes("not.png", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    assets::DecodedPng image;
    // A marker value: a failed decode must leave the output untouched.
    image.width = 77;

    testing::internal::CaptureStderr();
    EXPECT_FALSE(assets::DecodePng("absent.png", image));
    const std::string missing = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(assets::DecodePng("not.png", image));
    const std::string foreign = testing::internal::GetCapturedStderr();

    EXPECT_EQ(image.width, 77);
    std::ostringstream versions;
    // Both failures end with the compile-time and run-time libpng and zlib versions. Only the
    // missing file adds its own line first.
    versions << "   Compiled with libpng " << PNG_LIBPNG_VER_STRING << "; using libpng "
             << png_get_libpng_ver(nullptr) << ".\n   Compiled with zlib " << ZLIB_VERSION
             << "; using zlib " << zlibVersion() << ".\n";
    EXPECT_EQ(missing.substr(0, 36), ":  can't open PNG file [absent.png]\n");
    EXPECT_EQ(missing.substr(36), versions.str());
    EXPECT_EQ(foreign, versions.str());
    EXPECT_EQ(foreign.find("message box"), std::string::npos);
}

TEST_F(PngDecoderTest, DamagedFilesFailCleanly) {
    PngFixture png;
    png.width = 64;
    png.height = 64;
    png.rows.assign(64 * 64 * 3, 0x5A);
    ASSERT_TRUE(png.Write("good.png"));
    const std::vector<std::uint8_t> good = ReadBytes("good.png");

    // Cut at several places: inside the header, inside the image data.
    for (std::size_t keep :
         {std::size_t(8), std::size_t(20), std::size_t(40), good.size() / 2, good.size() - 13}) {
        // 8 keeps only the signature, 20 ends inside IHDR and 40 just after it, and the last two
        // cut the image data; whatever is printed is thrown away.
        WriteBytes("cut.png", {good.begin(), good.begin() + keep});
        assets::DecodedPng image;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(assets::DecodePng("cut.png", image)) << keep;
        testing::internal::GetCapturedStderr();
    }

    // A header that claims an enormous image is refused before any
    // allocation of that size.
    PngFixture huge;
    huge.width = 1;
    huge.height = 1;
    huge.rows = {0, 0, 0};
    ASSERT_TRUE(huge.Write("huge.png"));
    std::vector<std::uint8_t> bytes = ReadBytes("huge.png");
    // IHDR data starts at byte 16: width, height big-endian; fix the CRC.
    const std::uint8_t side[4] = {0x00, 0x0F, 0x42, 0x3F}; // 999999
    std::copy(side, side + 4, bytes.begin() + 16);
    std::copy(side, side + 4, bytes.begin() + 20);
    // The CRC covers the chunk type at bytes 12 to 15 and the 13 data bytes, 17 in all, and is
    // stored big-endian at bytes 29 to 32, with i = 0 taking crc >> 24.
    const uLong crc = crc32(0, bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i) {
        bytes[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    WriteBytes("huge.png", bytes);
    assets::DecodedPng image;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(assets::DecodePng("huge.png", image));
    testing::internal::GetCapturedStderr();
}

TEST_F(PngDecoderTest, ConcurrentDecodesEachGetTheirOwnImage) {
    const std::vector<std::string> names = {"t0.png", "t1.png", "t2.png", "t3.png"};
    for (int i = 0; i < 4; ++i) {
        PngFixture png;
        png.width = 50 + i;
        png.height = 40;
        // Image t is 50 + t wide and filled with t * 60, so a result built from another thread's
        // file shows a wrong width or a wrong bottom-right pixel.
        png.rows.assign(std::size_t(png.width) * png.height * 3, std::uint8_t(i * 60));
        ASSERT_TRUE(png.Write(names[i]));
    }
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 30; ++round) {
                assets::DecodedPng image;
                const bool ok = assets::DecodePng(names[t], image);
                if (!ok || image.width != 50 + t ||
                    PixelAt(image, image.width - 1, 39) != Bgr{t * 60, t * 60, t * 60}) {
                    // Each thread counts only into its own element, so no counter is shared.
                    ++failures[t];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
