/*
 * Reads WritePng's output back through libpng's simplified API to check its size and RGB bytes,
 * and expects false for bad arguments and unwritable paths.
 */
#include "platform/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {
namespace {

TEST(PngWriter, WritesRgbPixelsThatReadBack) {
    // 3 x 2 pixels in a buffer 4 pixels wide: the pitch is honoured.
    const std::vector<std::uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xDEAD,
                                               0x123456, 0xFFFFFF, 0x000000, 0xBEEF};
    const char* path = "png_writer_test.png";
    ASSERT_TRUE(WritePng(path, pixels.data(), 3, 2, 4));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_RGB;
    // In RGB format this is 3 bytes per pixel, 3 * 2 * 3 = 18; the row stride of 0 asks for
    // tightly packed rows.
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    // Pixels are 0xRRGGBB. Each row's fourth entry, 0xDEAD or 0xBEEF, lies past width 3 and must
    // not appear.
    const std::vector<std::uint8_t> expected = {255,  0,    0,    0,   255, 0,   0, 0, 255,
                                                0x12, 0x34, 0x56, 255, 255, 255, 0, 0, 0};
    EXPECT_EQ(rgb, expected);
    std::remove(path);
}

TEST(PngWriter, RefusesBadArgumentsAndUnwritablePaths) {
    const std::uint32_t pixel = 0;
    EXPECT_FALSE(WritePng("x.png", nullptr, 1, 1, 1));
    EXPECT_FALSE(WritePng("x.png", &pixel, 0, 1, 1));
    // A width of 2 exceeds the pitch of 1.
    EXPECT_FALSE(WritePng("x.png", &pixel, 2, 1, 1));
    EXPECT_FALSE(WritePng("no/such/folder/x.png", &pixel, 1, 1, 1));
}

} // namespace
} // namespace platform
