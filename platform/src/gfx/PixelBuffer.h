#pragma once
// The pixels behind surfaces, bitmaps and device contexts: 32-bit XRGB, rows
// `width` pixels apart. A monochrome buffer stores 0 for a 0 bit and
// 0xFFFFFF for a 1 bit, so raster operations work on it unchanged.
#include "platform/DefaultInitAllocator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Throws std::bad_alloc; the block is freed with its own size.
void* AllocatePixelBlock(std::size_t bytes);
void FreePixelBlock(void* block, std::size_t bytes) noexcept;

// Storage for pixels. Large blocks come straight from the system, aligned
// and marked for huge pages where the system offers them: a screen-sized
// buffer then costs a handful of page faults instead of two thousand, and
// freeing it hands the memory back at once. Small blocks use the heap.
// construct() leaves new pixels unwritten, as DefaultInitAllocator does.
template <typename T> struct PixelAllocator : DefaultInitAllocator<T> {
    template <typename U> struct rebind { using other = PixelAllocator<U>; };
    PixelAllocator() noexcept = default;
    template <typename U> PixelAllocator(const PixelAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(AllocatePixelBlock(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        FreePixelBlock(block, count * sizeof(T));
    }
};
template <typename T, typename U>
bool operator==(const PixelAllocator<T>&, const PixelAllocator<U>&) noexcept {
    return true;
}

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
};

inline constexpr std::uint32_t kMonoOne = 0x00FFFFFFu;
inline constexpr int kMaxBufferSide = 16384;

} // namespace platform
