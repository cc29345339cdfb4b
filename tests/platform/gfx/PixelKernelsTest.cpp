// Every version of the keyed copy gives the same pixels, whichever the
// processor would pick.
#include "PixelKernels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::kernels {
namespace {

#if defined(__x86_64__)
// Copies a width x 3 block one pixel to the right into a buffer of 0xEE, skipping source pixels
// equal to the key. Widths 1 to 33 cover full and partial groups of 4 and 8 32-bit pixels, the
// counts a 128- or 256-bit register holds.
TEST(PixelKernels, KeyedCopyVersionsAgree) {
    struct Version {
        const char* name;
        void (*copy)(std::uint32_t*, int, const std::uint32_t*, int, int, int, std::uint32_t);
        bool available;
    };
    const Version versions[] = {
        {"sse2", x86::CopyKeyedRectSse2, true},
        {"avx2", x86::CopyKeyedRectAvx2, x86::HasAvx2()},
        {"picked", CopyKeyedRect, true},
    };
    constexpr std::uint32_t kKey = 5;
    constexpr int kPitch = 40;
    for (const Version& v : versions) {
        // The AVX2 version is skipped on processors that lack it.
        if (!v.available) {
            continue;
        }
        for (int width : {1, 3, 4, 7, 8, 9, 16, 33}) {
            std::vector<std::uint32_t> src(kPitch * 3), dst(kPitch * 3, 0xEE);
            // In row 2, i % 3 == 0 gives the key, so every third pixel is keyed.
            for (int i = 0; i < kPitch * 3; ++i) {
                // Row 0 all key, row 1 no key, row 2 mixed.
                src[i] = i < kPitch ? kKey : (i < 2 * kPitch || i % 3) ? i + 100u : kKey;
            }
            v.copy(dst.data() + 1, kPitch, src.data(), kPitch, width, 3, kKey);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < kPitch; ++x) {
                    const bool inside = x >= 1 && x < 1 + width;
                    // Outside the block, and wherever the source held the key, the 0xEE fill must
                    // survive.
                    const std::uint32_t s = inside ? src[y * kPitch + x - 1] : kKey;
                    const std::uint32_t expected = s == kKey ? 0xEEu : s;
                    ASSERT_EQ(dst[y * kPitch + x], expected)
                        << v.name << " width " << width << " at " << x << "," << y;
                }
            }
        }
    }
}
#endif

} // namespace
} // namespace platform::kernels
