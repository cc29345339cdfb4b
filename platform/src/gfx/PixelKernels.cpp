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
