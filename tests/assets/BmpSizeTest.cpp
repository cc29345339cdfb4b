/*
 * Checks that ReadBmpSize takes the width and height from a BMP header, keeping only the low
 * sixteen bits of each field. It also checks that a short or absent file returns false and leaves
 * both outputs as they were.
 */
#include "assets/BmpSize.h"

#include "tests/support/PngFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

// A BMP file header and info header with the given 32-bit size fields.
std::vector<std::uint8_t> BmpHeader(std::uint32_t width, std::uint32_t height) {
    // 54 bytes hold the 14-byte file header and the 40-byte info header, with the width as a
    // little-endian field at offset 18 and the height at offset 22.
    std::vector<std::uint8_t> bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    for (int i = 0; i < 4; ++i) {
        bytes[18 + i] = static_cast<std::uint8_t>(width >> (8 * i));
        bytes[22 + i] = static_cast<std::uint8_t>(height >> (8 * i));
    }
    return bytes;
}

TEST(ReadBmpSize, TakesTheLowSixteenBitsOfTheHeaderFields) {
    testsupport::ScratchFolder dir;
    struct Case {
        std::uint32_t width, height;
        int expectedWidth, expectedHeight;
    };
    // 0x12345 keeps 0x2345 and 0x10002 keeps 2. 0xFFFFFFFF keeps 0xFFFF, which reads as 65535, not
    // as a negative size.
    for (const Case c : {Case{640, 480, 640, 480}, Case{0x12345, 0x10002, 0x2345, 2},
                         Case{0xFFFFFFFF, 0xFFFFFE0C, 0xFFFF, 0xFE0C}}) {
        WriteBytes("pic.bmp", BmpHeader(c.width, c.height));
        int width = -1;
        int height = -1;
        EXPECT_TRUE(assets::ReadBmpSize("pic.bmp", width, height));
        EXPECT_EQ(width, c.expectedWidth);
        EXPECT_EQ(height, c.expectedHeight);
    }
}

TEST(ReadBmpSize, FailuresLeaveTheOutputsAlone) {
    testsupport::ScratchFolder dir;
    std::vector<std::uint8_t> shortFile = BmpHeader(10, 10);
    // 23 bytes stop inside the height field at offset 22, so the header is incomplete.
    shortFile.resize(23);
    WriteBytes("short.bmp", shortFile);
    int width = 1024;
    int height = 768;

    testing::internal::CaptureStderr();
    EXPECT_FALSE(assets::ReadBmpSize("short.bmp", width, height));
    // A short file fails without a word, while an absent one reports through the message box,
    // whose text the tests capture on stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(assets::ReadBmpSize("absent.bmp", width, height));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "message box: absent.bmp: Cannot open file!\n");
    // Neither failure wrote to the outputs, so they still hold 1024 and 768.
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
}

} // namespace
