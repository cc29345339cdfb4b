#include "PixelKernels.h"

#include <cstring>

// Wider vectors where the processor has them; the loader picks the version.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PUZZLE_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define PUZZLE_PIXEL_LOOP
#endif

namespace platform::kernels {

PUZZLE_PIXEL_LOOP void Fill(std::uint32_t* __restrict dst, int count, std::uint32_t value) {
    for (int i = 0; i < count; ++i) {
        dst[i] = value;
    }
}

void Copy(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count) {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
}

PUZZLE_PIXEL_LOOP void CopyKeyed(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
                                 int count, std::uint32_t key) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i];
        dst[i] = s != key ? s : dst[i];
    }
}

PUZZLE_PIXEL_LOOP void CopyKeyRange(std::uint32_t* __restrict dst,
                                    const std::uint32_t* __restrict src, int count,
                                    std::uint32_t low, std::uint32_t high) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i];
        dst[i] = (s < low || s > high) ? s : dst[i];
    }
}

namespace {

// Small blits land all over a frame far larger than the caches; asking for
// every destination row up front lets the loads overlap instead of waiting
// for one row after another.
inline void PrefetchRows(const std::uint32_t* dst, int pitch, int width, int height) {
    constexpr int kMaxRows = 64;
    constexpr int kMaxWidth = 64;
    if (height > kMaxRows || width > kMaxWidth) {
        return;
    }
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(row) * pitch;
        for (int x = 0; x < width; x += 16) { // one cache line of pixels at a time
            __builtin_prefetch(d + x, 1);
        }
        __builtin_prefetch(d + width - 1, 1);
    }
}

} // namespace

PUZZLE_PIXEL_LOOP void FillRect(std::uint32_t* dst, int dstPitch, int width, int height,
                                std::uint32_t value) {
    for (int row = 0; row < height; ++row) {
        std::uint32_t* __restrict d = dst + static_cast<std::ptrdiff_t>(row) * dstPitch;
        for (int i = 0; i < width; ++i) {
            d[i] = value;
        }
    }
}

PUZZLE_PIXEL_LOOP void CopyKeyedRect(std::uint32_t* dst, int dstPitch, const std::uint32_t* src,
                                     int srcPitch, int width, int height, std::uint32_t key) {
    PrefetchRows(dst, dstPitch, width, height);
    for (int row = 0; row < height; ++row) {
        std::uint32_t* __restrict d = dst + static_cast<std::ptrdiff_t>(row) * dstPitch;
        const std::uint32_t* __restrict s = src + static_cast<std::ptrdiff_t>(row) * srcPitch;
        for (int i = 0; i < width; ++i) {
            const std::uint32_t p = s[i];
            d[i] = p != key ? p : d[i];
        }
    }
}

PUZZLE_PIXEL_LOOP void And(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
                           int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] &= src[i];
    }
}

PUZZLE_PIXEL_LOOP void Or(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
                          int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] |= src[i];
    }
}

} // namespace platform::kernels
