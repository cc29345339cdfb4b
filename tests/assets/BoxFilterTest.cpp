/*
 * Checks that BoxFilterRgb scales a packed 8-bit RGB image down by averaging. An exact halving
 * must give each 2x2 block's mean, rounded down. At an uneven ratio, a source pixel counts by the
 * share of it that each output pixel covers. A flat image must stay flat at several ratios.
 */
#include "assets/BoxFilter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::vector<std::uint8_t> RandomPixels(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 3);
    for (std::uint8_t& p : pixels) {
        p = static_cast<std::uint8_t>(random());
    }
    return pixels;
}

TEST(BoxFilterRgb, HalvingGivesTheTruncatedMeanOfEachTwoByTwoBlock) {
    const int sw = 96;
    const int sh = 48;
    // The fixed seed makes the random image the same on every run.
    const std::vector<std::uint8_t> src = RandomPixels(sw, sh, 7);
    std::vector<std::uint8_t> dst(std::size_t(sw / 2) * (sh / 2) * 3);
    assets::BoxFilterRgb(src.data(), sw, sh, dst.data(), sw / 2, sh / 2);
    for (int j = 0; j < sh / 2; ++j) {
        for (int i = 0; i < sw / 2; ++i) {
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int x, int y) { return src[(std::size_t(y) * sw + x) * 3 + c]; };
                const int sum = at(2 * i, 2 * j) + at(2 * i + 1, 2 * j) + at(2 * i, 2 * j + 1) +
                                at(2 * i + 1, 2 * j + 1);
                // The integer division rounds down, so a sum of 6 must give 1, not 2. ASSERT stops
                // at the first wrong byte.
                ASSERT_EQ(dst[(std::size_t(j) * (sw / 2) + i) * 3 + c], sum / 4)
                    << i << "," << j << " channel " << c;
            }
        }
    }
}

TEST(BoxFilterRgb, UnevenRatiosWeighPartlyCoveredPixelsByCoverage) {
    // 3 -> 2: the middle column is shared half and half.
    const std::vector<std::uint8_t> src = {0, 0, 0, 100, 100, 100, 200, 200, 200};
    std::vector<std::uint8_t> dst(6, 0xEE);
    assets::BoxFilterRgb(src.data(), 3, 1, dst.data(), 2, 1);
    // The first output covers pixel 0 fully and half of pixel 1: (0 + 50) / 1.5 = 33.3, kept as
    // 33. The second gives (50 + 200) / 1.5 = 166.7, kept as 166, so uneven ratios round down too.
    EXPECT_EQ(dst, (std::vector<std::uint8_t>{33, 33, 33, 166, 166, 166}));

    // A flat image stays flat whatever the ratio, at the shipped tile sizes.
    const int sw = 1488;
    const int sh = 384;
    std::vector<std::uint8_t> flat(std::size_t(sw) * sh * 3, 77);
    // The source is 48 times 31 by 8. Each t asks for 31t by 8t, for example 155 by 40 at t = 5.
    for (int t : {47, 33, 17, 5}) {
        std::vector<std::uint8_t> out(std::size_t(31 * t) * 8 * t * 3, 0);
        assets::BoxFilterRgb(flat.data(), sw, sh, out.data(), 31 * t, 8 * t);
        // Every byte must still be 77; a weight error anywhere shows as another value.
        EXPECT_EQ(std::count(out.begin(), out.end(), 77), static_cast<long>(out.size())) << t;
    }
}

} // namespace
