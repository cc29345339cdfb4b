#pragma once
// Memory for pixels: the blocks behind surfaces and bitmaps, and for any
// other large picture (one decoded ahead on a worker thread).
#include "platform/DefaultInitAllocator.h"

#include <cstddef>

namespace platform {

// Blocks from this size on come straight from the system (below).
inline constexpr std::size_t kLargePixelBlock = 2 * 1024 * 1024;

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

} // namespace platform
