// Large pixel blocks mapped on huge-page boundaries; small ones from the heap.
#include "platform/PixelBlocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace platform {

namespace {

constexpr std::size_t kHugePage = kLargePixelBlock;

// Under the address checker every block comes from its heap, which guards
// the ends of each block; mapped memory it would not watch.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCheckedHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCheckedHeap = true;
#else
constexpr bool kCheckedHeap = false;
#endif
#else
constexpr bool kCheckedHeap = false;
#endif

// What a large block maps: whole huge pages.
std::size_t MappedRoom(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

void* AllocatePixelBlock(std::size_t bytes) {
    if (bytes < kHugePage || kCheckedHeap) {
        return ::operator new(bytes);
    }
    // Map a huge page more than needed, then cut the ends off so the block
    // starts on a huge-page boundary.
    const std::size_t room = MappedRoom(bytes);
    void* mapped =
        mmap(nullptr, room + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) {
        munmap(mapped, aligned - start);
    }
    const std::uintptr_t end = start + room + kHugePage;
    if (end > aligned + room) {
        munmap(reinterpret_cast<void*>(aligned + room), end - (aligned + room));
    }
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, room, MADV_HUGEPAGE); // a hint: without it, small pages
    return block;
}

void FreePixelBlock(void* block, std::size_t bytes) noexcept {
    if (bytes < kHugePage || kCheckedHeap) {
        ::operator delete(block);
        return;
    }
    munmap(block, MappedRoom(bytes));
}

} // namespace platform
