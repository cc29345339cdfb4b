/*
 * Tests the loaders that turn PNG and BMP files into surfaces, bitmaps and device contexts:
 * LoadPngSurface and LoadBitmapSurface on a 640 x 480 VideoDevice, the colour-key helpers,
 * CopyBitmapToSurface, the GdiBitmap holder and BoxFilterStretch. Pictures are written with
 * WriteRgbPng from 0xRRGGBB values, or as raw bytes, and read back with PixelOf in the same form.
 * Failures are judged by return values and by the message boxes collected through MessageBoxes.
 */
#include "assets/SurfaceLoading.h"
#include "assets/BmpSize.h"
#include "assets/BoxFilter.h"
#include "assets/GdiBitmap.h"
#include "assets/PngBitmap.h"
#include "assets/PngDecoder.h"

#include "platform/DeviceContext.h"
#include "tests/support/GameImages.h"
#include "tests/support/PngFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SurfaceProbe.h"

#include <gtest/gtest.h>
#include <png.h>

#include <random>

namespace {

using platform::Rgb;
using testsupport::MessageBoxes;
using testsupport::PixelOf;

// A 2 x 1 24-bit BMP: a red pixel and a blue one.
std::vector<std::uint8_t> TinyBmp() {
    std::vector<std::uint8_t> bytes = {
        'B', 'M', 62,  0,   0, 0, 0, 0, 0, 0, 54, 0, 0, 0, // file header
        40,  0,   0,   0,   2, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
        8,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, // info header
        0,   0,   255, 255, 0, 0, 0, 0,                                       // red, blue, padding
    };
    return bytes;
}

class SurfaceLoadingTest : public ::testing::Test {
protected:
    // The budget is a process-wide setting, so it is set again before each test; otherwise the
    // zero left by PlacementFallsBackToSystemMemory would carry over.
    void SetUp() override { platform::SetVideoMemoryBudget(64 << 20); }
    testsupport::ScratchFolder dir;
    platform::VideoDevice device{640, 480};
};

TEST_F(SurfaceLoadingTest, PngSurfaceHoldsTheImageAndReportsItsSize) {
    ASSERT_TRUE(testsupport::WriteRgbPng("pic.png", 3, 2,
                                         {0x112233, 0x445566, 0x778899, 0xAABBCC, 0, 0xFFFFFF}));
    int width = 0;
    int height = 0;
    auto surface = assets::LoadPngSurface(device, nullptr, "pic.png", width, height, nullptr);
    ASSERT_TRUE(surface);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(surface->Width(), 3);
    // Index 3 of the list is the first pixel of row 1.
    EXPECT_EQ(PixelOf(*surface, 0, 0), 0x112233u);
    EXPECT_EQ(PixelOf(*surface, 2, 0), 0x778899u);
    EXPECT_EQ(PixelOf(*surface, 0, 1), 0xAABBCCu);
}

TEST_F(SurfaceLoadingTest, EveryKindOfPngLandsInTheSurfaceAsTheDecoderReadsIt) {
    // The surface is decoded into directly; the 24-bit decode (checked on
    // its own) is the reference, pixel for pixel, with the fourth byte 0.
    struct Kind {
        const char* name;
        int colourType;
        int bitDepth;
        int channels;
        bool transparency; // tRNS
        bool interlaced;
    };
    const Kind kinds[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8, 3, false, false},
        {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8, 3, true, false},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, 4, false, false},
        {"16-bit rgba", PNG_COLOR_TYPE_RGB_ALPHA, 16, 4, false, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, 1, false, false},
        {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, 1, true, false},
        {"2-bit palette", PNG_COLOR_TYPE_PALETTE, 2, 1, false, false},
        {"1-bit grey", PNG_COLOR_TYPE_GRAY, 1, 1, false, false},
        {"grey with a transparent level", PNG_COLOR_TYPE_GRAY, 8, 1, true, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, false, false},
        {"interlaced rgb", PNG_COLOR_TYPE_RGB, 8, 3, false, true},
    };
    // A fixed seed gives the same samples and palettes on every run.
    std::mt19937 random(16);
    for (const Kind& kind : kinds) {
        PngFixture png;
        png.width = 11; // odd: the 24-bit rows are padded
        png.height = 9; // with the width, every interlace pass has pixels
        png.colourType = kind.colourType;
        png.bitDepth = kind.bitDepth;
        png.interlaced = kind.interlaced;
        // Bytes per row before filtering. For 16-bit RGBA, 11 * 4 * 16 = 704 bits, or 88 bytes;
        // for the 2-bit palette, 22 bits round up to 3 bytes.
        const int rowBytes = (png.width * kind.channels * kind.bitDepth + 7) / 8;
        for (int i = 0; i < rowBytes * png.height; ++i) {
            png.rows.push_back(static_cast<std::uint8_t>(random()));
        }
        // 3 << bitDepth bytes give one entry per possible index (256 at 8 bits, 4 at 2 bits), so
        // no random sample points past the palette. For grey, the transparent colour repeats the
        // first sample in all three fields.
        if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
            for (int i = 0; i < 3 << kind.bitDepth; ++i) {
                png.palette.push_back(static_cast<std::uint8_t>(random()));
            }
            if (kind.transparency) {
                png.paletteAlpha = {0, 255, 128, 7};
            }
        } else if (kind.transparency) {
            // The colour of the first pixel is the transparent one.
            png.transparentColour = {png.rows[0], png.rows[kind.channels > 1 ? 1 : 0],
                                     png.rows[kind.channels > 1 ? 2 : 0]};
        }
        // Colour kinds use the bKGD colour 30, 60, 90 and grey kinds the level 45, so transparent
        // pixels blend over a known colour in both decodes.
        png.background = PngFixture::Background{30, 60, 90, 45, 0};
        ASSERT_TRUE(png.Write("kind.png")) << kind.name;

        assets::DecodedPng reference;
        ASSERT_TRUE(assets::DecodePng("kind.png", reference)) << kind.name;
        int width = 0;
        int height = 0;
        auto surface = assets::LoadPngSurface(device, nullptr, "kind.png", width, height, nullptr);
        ASSERT_TRUE(surface) << kind.name;
        ASSERT_EQ(width, png.width) << kind.name;
        ASSERT_EQ(height, png.height) << kind.name;
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = reference.pixels.data() + y * reference.stride + x * 3;
                // The reference bytes are blue, green, red, so the expected value is 0x00RRGGBB
                // with the fourth byte 0.
                const std::uint32_t expected = p[0] | (p[1] << 8) | (p[2] << 16);
                // Mismatches are counted, not asserted one by one, so a wrong kind reports one
                // count instead of up to 99 failures.
                differing += PixelOf(*surface, x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << kind.name;
    }
}

TEST_F(SurfaceLoadingTest, LoadersFailWithTheirOwnMessages) {
    WriteBytes("tiles.tls", TinyBmp());
    int width = -1;
    int height = -1;
    std::unique_ptr<platform::Surface> surface;
    // Given a BMP, the PNG loader raises exactly one message box naming the file, returns no
    // surface and leaves width at -1.
    EXPECT_EQ(MessageBoxes([&] {
                  surface =
                      assets::LoadPngSurface(device, nullptr, "tiles.tls", width, height, nullptr);
              }),
              std::vector<std::string>{"error: Error in LoadPNG function: tiles.tls"});
    EXPECT_FALSE(surface);
    EXPECT_EQ(width, -1);

    // The BMP loader reads it, and a PNG is not a BMP: no message either way.
    EXPECT_TRUE(MessageBoxes([&] {
                    surface = assets::LoadBitmapSurface(device, "tiles.tls", 1024, 768, nullptr);
                }).empty());
    ASSERT_TRUE(surface);
    EXPECT_EQ(PixelOf(*surface, 0, 0), 0xFF0000u);
    EXPECT_EQ(PixelOf(*surface, 1, 0), 0x0000FFu);
    ASSERT_TRUE(testsupport::WriteRgbPng("pic.png", 1, 1, {1}));
    EXPECT_TRUE(MessageBoxes([&] {
                    surface = assets::LoadBitmapSurface(device, "pic.png", 1024, 768, nullptr);
                }).empty());
    EXPECT_FALSE(surface);
}

TEST_F(SurfaceLoadingTest, ABmpHeaderThatLiesLoadsNothing) {
    // 60000 x 60000 claimed, two pixels present.
    std::vector<std::uint8_t> bytes = TinyBmp();
    // Sets the low two bytes of the width and height fields at 18 and 22, so the header claims
    // 60000 while only 8 pixel bytes follow.
    bytes[18] = bytes[22] = 0x60;
    bytes[19] = bytes[23] = 0xEA;
    WriteBytes("liar.bmp", bytes);
    int width = 0;
    int height = 0;
    // ReadBmpSize reports the header's size as is, but the full load must refuse the file without
    // a message box.
    EXPECT_TRUE(assets::ReadBmpSize("liar.bmp", width, height));
    EXPECT_EQ(width, 60000);
    EXPECT_TRUE(MessageBoxes([&] {
                    EXPECT_FALSE(
                        assets::LoadBitmapSurface(device, "liar.bmp", width, height, nullptr));
                }).empty());
}

TEST_F(SurfaceLoadingTest, PlacementFallsBackToSystemMemory) {
    ASSERT_TRUE(testsupport::WriteRgbPng("pic.png", 16, 16, std::vector<std::uint32_t>(256, 7)));
    int w = 0;
    int h = 0;
    // With the 64 MiB budget the 16 x 16 surface goes to video memory. With budget 0, the same
    // request falls back to system memory with its pixels intact.
    assets::SurfacePlacement placement{1, 0};
    auto video = assets::LoadPngSurface(device, nullptr, "pic.png", w, h, &placement);
    ASSERT_TRUE(video);
    EXPECT_EQ(placement.inVideoMemory, 1);
    EXPECT_TRUE(video->InVideoMemory());

    platform::SetVideoMemoryBudget(0);
    placement = {1, 1};
    // Found without qualification by argument-dependent lookup through the
    // assets::SurfacePlacement pointer.
    auto system = LoadPngSurface(device, nullptr, "pic.png", w, h, &placement);
    ASSERT_TRUE(system);
    EXPECT_EQ(placement.inVideoMemory, 0);
    EXPECT_FALSE(system->InVideoMemory());
    EXPECT_EQ(PixelOf(*system, 15, 15), 7u);

    placement = {0, 1};
    auto plain = LoadPngSurface(device, nullptr, "pic.png", w, h, &placement);
    EXPECT_EQ(placement.inVideoMemory, 0);
}

TEST_F(SurfaceLoadingTest, ColourKeysMatchTheSurfaceAndLeaveItsPixels) {
    ASSERT_TRUE(testsupport::WriteRgbPng("pic.png", 2, 1, {0x123456, 0x654321}));
    int w = 0;
    int h = 0;
    auto surface = assets::LoadPngSurface(device, nullptr, "pic.png", w, h, nullptr);
    ASSERT_TRUE(surface);

    EXPECT_EQ(assets::SetSurfaceColorKey(surface.get(), Rgb(0, 0, 0)), platform::kOk);
    platform::ColorKey key;
    ASSERT_EQ(surface->GetColorKey(key), platform::kOk);
    EXPECT_EQ(key.low, 0u);
    EXPECT_EQ(key.high, 0u);

    // For an Rgb colour the result is the surface's 0xRRGGBB value. For kInvalidColor it is the
    // pixel at (0, 0), which stays unchanged. For no surface it is 0xFFFFFFFF.
    EXPECT_EQ(assets::MatchSurfaceColor(surface.get(), Rgb(255, 128, 1)), 0xFF8001u);
    EXPECT_EQ(assets::MatchSurfaceColor(surface.get(), platform::kInvalidColor), 0x123456u);
    EXPECT_EQ(PixelOf(*surface, 0, 0), 0x123456u);
    EXPECT_EQ(assets::MatchSurfaceColor(nullptr, Rgb(0, 0, 0)), 0xFFFFFFFFu);
}

TEST_F(SurfaceLoadingTest, CopyingABitmapRestoresALostSurface) {
    ASSERT_TRUE(testsupport::WriteRgbPng("pic.png", 2, 2, {1, 2, 3, 4}));
    int w = 0;
    int h = 0;
    auto bitmap = assets::LoadPngBitmap("pic.png", nullptr, w, h);
    ASSERT_TRUE(bitmap);
    platform::SurfaceDesc desc;
    desc.width = 4;
    desc.height = 4;
    std::unique_ptr<platform::Surface> surface;
    ASSERT_EQ(device.CreateSurface(desc, surface), platform::kOk);

    EXPECT_EQ(assets::CopyBitmapToSurface(nullptr, bitmap.get()), platform::kFail);
    EXPECT_EQ(assets::CopyBitmapToSurface(surface.get(), nullptr), platform::kFail);

    // After every surface is marked lost, the copy restores the surface before writing: IsLost
    // then reports kOk and pixel (1, 1) holds 4.
    platform::MarkAllSurfacesLost();
    EXPECT_EQ(assets::CopyBitmapToSurface(surface.get(), bitmap.get()), platform::kOk);
    EXPECT_EQ(surface->IsLost(), platform::kOk);
    EXPECT_EQ(PixelOf(*surface, 1, 1), 4u);
}

TEST(GdiBitmap, HolderOwnsOneBitmapAtATime) {
    testsupport::ScratchFolder dir;
    auto screen = platform::CreateScreenDC();
    assets::GdiBitmap holder;
    EXPECT_FALSE(holder.CreateCompatible(screen.get(), nullptr));
    EXPECT_FALSE(holder.deviceContext);

    ASSERT_TRUE(holder.CreateCompatible(screen.get(), 4, 3));
    // Creating again at 5 x 6 replaces the first bitmap and selects the new one into the same
    // device context; a zero width is refused.
    platform::Bitmap* first = holder.bitmap.get();
    EXPECT_EQ(holder.deviceContext->SelectedBitmap(), first);
    ASSERT_TRUE(holder.CreateCompatible(screen.get(), 5, 6));
    EXPECT_EQ(holder.width, 5);
    EXPECT_EQ(holder.bitmap->Width(), 5);
    EXPECT_EQ(holder.deviceContext->SelectedBitmap(), holder.bitmap.get());
    EXPECT_FALSE(holder.CreateCompatible(screen.get(), 0, 6));

    ASSERT_TRUE(testsupport::WriteRgbPng("pic.png", 3, 2, {1, 2, 3, 4, 5, 0x0A0B0C}));
    // LoadPng and LoadBmp put the file's bitmap and sizes into the holder, and a missing file
    // makes either return false.
    EXPECT_TRUE(holder.LoadPng("pic.png", screen.get()));
    EXPECT_EQ(holder.width, 3);
    EXPECT_EQ(holder.deviceContext->GetPixel(2, 1), Rgb(0x0A, 0x0B, 0x0C));
    EXPECT_FALSE(holder.LoadPng("absent.png", screen.get()));

    WriteBytes("pic.bmp", TinyBmp());
    EXPECT_TRUE(holder.LoadBmp("pic.bmp", screen.get()));
    EXPECT_EQ(holder.height, 1);
    EXPECT_EQ(holder.deviceContext->GetPixel(0, 0), Rgb(255, 0, 0));
    EXPECT_FALSE(holder.LoadBmp("absent.bmp", screen.get()));
}

TEST(BoxFilterStretch, ShrinksTheTilesetFileByAreaAverage) {
    testsupport::ScratchFolder dir;
    const int sw = 62;
    const int sh = 16;
    std::mt19937 random(3);
    std::vector<std::uint32_t> pixels(sw * sh);
    for (std::uint32_t& p : pixels) {
        p = random() & 0xFFFFFF;
    }
    ASSERT_TRUE(testsupport::WriteRgbPng("set.tls", sw, sh, pixels));

    auto screen = platform::CreateScreenDC();
    assets::GdiBitmap target;
    ASSERT_TRUE(target.CreateCompatible(screen.get(), sw / 2, sh / 2));
    // 62 x 16 halves to 31 x 8, so each target pixel is the average of one 2 x 2 source block.
    ASSERT_TRUE(assets::BoxFilterStretch("set.tls", sw, sh, *target.deviceContext, sw / 2, sh / 2));
    for (int y = 0; y < sh / 2; ++y) {
        for (int x = 0; x < sw / 2; ++x) {
            const platform::Color got = target.deviceContext->GetPixel(x, y);
            // Truncated mean of one channel: shift 16 takes red, 8 green, 0 blue. Sums of 10, 20,
            // 30 and 41 give 101 / 4 = 25.
            auto mean = [&](int shift) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        sum += (pixels[(2 * y + dy) * sw + 2 * x + dx] >> shift) & 0xFF;
                    }
                }
                return sum / 4;
            };
            ASSERT_EQ(got, Rgb(mean(16), mean(8), mean(0))) << x << "," << y;
        }
    }
    // The missing file's output is captured only to keep it out of the log; its text is not
    // checked.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(assets::BoxFilterStretch("absent.tls", sw, sh, *target.deviceContext, 31, 8));
    testing::internal::GetCapturedStderr();
}

} // namespace
