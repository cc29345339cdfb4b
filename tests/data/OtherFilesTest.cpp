/*
 * Checks three shipped data files by their raw bytes and text. The cursor must be a single 32×32,
 * 32-bit image whose alpha places the hotspot on an opaque tip, with nothing drawn above or left
 * of it. The key/value surface layout must give a non-zero value for each of five main surfaces.
 * The help page must be complete HTML that loads nothing from outside and names every listed
 * topic. Two little-endian readers pull 16- and 32-bit fields out of the bytes.
 */
#include "GameFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using gamefiles::GameDir;
using gamefiles::ReadBytes;

namespace {

// Assembles four bytes low byte first, so bytes 16 00 00 00 give 22. The top byte is widened
// before its shift so that a value of 128 or more lands in bit 31 as unsigned.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint16_t(b[at] | (b[at + 1] << 8));
}

} // namespace

TEST(OtherFiles, CursorIsA32BitPointerWithItsHotspotOnTheTip) {
    const std::vector<std::uint8_t> b = ReadBytes(GameDir() / "cursor.cur");
    // 22 bytes cover the 6-byte header plus one 16-byte image entry, so every fixed offset read
    // before the bitmap stays in range.
    ASSERT_GE(b.size(), 22u);
    EXPECT_EQ(U16(b, 0), 0);
    EXPECT_EQ(U16(b, 2), 2) << "not a cursor file";
    ASSERT_EQ(U16(b, 4), 1);
    EXPECT_EQ(b[6], 32);
    EXPECT_EQ(b[7], 32);
    const int hotX = U16(b, 10), hotY = U16(b, 12);
    const std::uint32_t size = U32(b, 14), offset = U32(b, 18);
    // The one image must end exactly at the end of the file, which also keeps every offset-based
    // read below inside the buffer.
    ASSERT_EQ(offset + size, b.size());
    // The 40-byte bitmap header, 32×32 pixels of 4 bytes each, and 32 mask rows of 4 bytes each.
    ASSERT_GE(size, 40u + 32 * 32 * 4 + 32 * 4);
    EXPECT_EQ(U32(b, offset), 40u);
    EXPECT_EQ(U32(b, offset + 4), 32u);
    EXPECT_EQ(U32(b, offset + 8), 64u) << "height counts colour and mask rows";
    EXPECT_EQ(U16(b, offset + 14), 32) << "needs 32 bits for alpha";

    // Pixels are stored bottom-up as blue, green, red, alpha.
    auto alpha = [&](int x, int y) { return b[offset + 40 + ((31 - y) * 32 + x) * 4 + 3]; };
    // The alpha lambda maps a top-down row y to stored row 31 - y, so (0, 0) reads byte offset +
    // 40 + 992 * 4 + 3. A hotspot of 32 or more would index past the pixel block.
    ASSERT_LT(hotX, 32);
    ASSERT_LT(hotY, 32);
    EXPECT_GT(alpha(hotX, hotY), 128) << "the hotspot is not on the pointer";
    // Nothing of the pointer lies above or left of its tip.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Any pixel in a column left of the tip or a row above it must be nearly transparent
            // (alpha under 64).
            if (x < hotX || y < hotY) {
                EXPECT_LT(alpha(x, y), 64) << x << "," << y;
            }
        }
    }
    // Of the 1024 pixels, more than 500 must be fully clear and more than 60 fully opaque, so the
    // pointer is a real shape with solid parts.
    int clear = 0, solid = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            clear += alpha(x, y) == 0;
            solid += alpha(x, y) == 255;
        }
    }
    EXPECT_GT(clear, 500);
    EXPECT_GT(solid, 60);
}

TEST(OtherFiles, SurfaceLayoutAsksVideoMemoryForTheMainSurfaces) {
    std::ifstream in(GameDir() / "hard.cfg");
    ASSERT_TRUE(in);
    std::map<std::string, int> values;
    std::string key, value;
    // Reads whitespace-separated key/value pairs. std::stoi throws on a value that is not numeric,
    // which fails the test, and a repeated key keeps its last value.
    while (in >> key >> value) {
        values[key] = std::stoi(value);
    }
    for (const char* k : {"Primary", "Back", "BackgroundScaled", "Scaled", "Font"}) {
        ASSERT_TRUE(values.count(k)) << k;
        EXPECT_NE(values[k], 0) << k;
    }
}

TEST(OtherFiles, HelpPageCoversTheGame) {
    std::ifstream in(GameDir() / "help.htm");
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    // Plain case-sensitive substring searches. A missing file gives an empty page, which fails
    // these checks.
    EXPECT_NE(page.find("<html"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // Self-contained: nothing is fetched from elsewhere.
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("<link"), std::string::npos);
    for (const char* topic :
         {"Same", "Endless", "Falling", "Relapse", "Easy", "Medium", "Hard", "Pause", "F9", "F11",
          "F12", "Escape", "Hall of Fame", ".sav", "Undo", "Hint", "Options"}) {
        EXPECT_NE(page.find(topic), std::string::npos) << topic;
    }
}
