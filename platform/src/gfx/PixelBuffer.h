#pragma once
// The pixels behind surfaces, bitmaps and device contexts: 32-bit XRGB, rows
// `width` pixels apart. A monochrome buffer stores 0 for a 0 bit and
// 0xFFFFFF for a 1 bit, so raster operations work on it unchanged.
#include "platform/PixelBlocks.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// resize() leaves new pixels unwritten; assign() fills.
using PixelStorage = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

struct PixelBuffer {
    int width = 0;
    int height = 0;
    bool mono = false;
    PixelStorage pixels;

    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* Row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * width;
    }

    // nullptr for a bad size or when memory runs out.
    static std::shared_ptr<PixelBuffer> Make(int width, int height, bool mono = false,
                                             std::uint32_t fill = 0);
    // The same, with the pixels left as they come (old or new memory): for a
    // buffer that its maker writes whole before anyone reads it.
    static std::shared_ptr<PixelBuffer> MakeForOverwrite(int width, int height, bool mono = false);
    // A colour buffer over pixels that are already there (width x height of
    // them); nullptr, the pixels left alone, for a bad size.
    static std::shared_ptr<PixelBuffer> Adopt(int width, int height, PixelStorage&& pixels);
};

inline constexpr std::uint32_t kMonoOne = 0x00FFFFFFu;
inline constexpr int kMaxBufferSide = 16384;

} // namespace platform
