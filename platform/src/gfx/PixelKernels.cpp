/*
 * Per-row pixel loops for 32-bit pixels: fills, copies, copies that skip key colours, bitwise
 * AND/OR, and mask painting. Rectangle functions walk rows `pitch` pixels apart, while the others
 * take one run of `count` pixels. On x86-64 the keyed rectangle copy picks an AVX2 or SSE2 version
 * once, on first use, and any other platform uses a plain scalar loop. Small keyed copies first
 * prefetch their destination rows for writing.
 */
#include "PixelKernels.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::kernels {

PUZZLE_PIXEL_LOOP void Fill(std::uint32_t* __restrict dst, int count, std::uint32_t value) {
    for (int i = 0; i < count; ++i) {
        dst[i] = value;
    }
}

// memcpy requires that the two ranges do not overlap.
void Copy(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count) {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
}

// Source pixels within [low, high], bounds included, leave the destination as it is. Example: with
// low 0x10 and high 0x20, a source 0x15 keeps dst, while 0x30 is copied.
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
    // Blits taller than 64 rows or wider than 64 pixels are not prefetched.
    constexpr int kMaxRows = 64;
    constexpr int kMaxWidth = 64;
    if (height > kMaxRows || width > kMaxWidth) {
        return;
    }
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(row) * pitch;
        // 16 pixels of 4 bytes make one 64-byte cache line.
        for (int x = 0; x < width; x += 16) { // one cache line of pixels at a time
            __builtin_prefetch(d + x, 1);
        }
        // When a row does not start on a line boundary, its end can fall in a line the 16-pixel
        // steps missed, so the last pixel is prefetched separately.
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

// Keyed copies work in groups of pixels: a group that is all key leaves the
// destination untouched (not even read), a group without key pixels is
// stored without reading the destination, and only mixed groups blend. The
// transparent corners of tiles and the black around fragments then cost
// nothing, and most stores do not wait for the destination to arrive.
#if defined(__x86_64__)
namespace x86 {

__attribute__((target("avx2"))) void CopyKeyedRectAvx2(std::uint32_t* dst, int dstPitch,
                                                       const std::uint32_t* src, int srcPitch,
                                                       int width, int height, std::uint32_t key) {
    // The key is repeated in all eight lanes.
    const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
    for (int row = 0; row < height; ++row) {
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(row) * dstPitch;
        const std::uint32_t* s = src + static_cast<std::ptrdiff_t>(row) * srcPitch;
        int i = 0;
        for (; i + 8 <= width; i += 8) {
            __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            const __m256i keyed = _mm256_cmpeq_epi32(pixels, keys);
            // The mask has one bit per lane, set where the source pixel equals the key; 0xFF means
            // all eight are key.
            const int mask = _mm256_movemask_ps(_mm256_castsi256_ps(keyed));
            if (mask == 0xFF) {
                continue;
            }
            if (mask != 0) {
                const __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
                // blendv takes the old destination bytes wherever the keyed lane is all ones, and
                // the source bytes elsewhere.
                pixels = _mm256_blendv_epi8(pixels, old, keyed);
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), pixels);
        }
        // Up to 7 leftover pixels are handled one at a time.
        for (; i < width; ++i) {
            if (s[i] != key) {
                d[i] = s[i];
            }
        }
    }
}

void CopyKeyedRectSse2(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch,
                       int width, int height, std::uint32_t key) {
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    for (int row = 0; row < height; ++row) {
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(row) * dstPitch;
        const std::uint32_t* s = src + static_cast<std::ptrdiff_t>(row) * srcPitch;
        int i = 0;
        for (; i + 4 <= width; i += 4) {
            __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i keyed = _mm_cmpeq_epi32(pixels, keys);
            const int mask = _mm_movemask_ps(_mm_castsi128_ps(keyed));
            if (mask == 0xF) {
                continue;
            }
            if (mask != 0) {
                const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
                // SSE2 has no blendv, so the lanes are selected with and, andnot and or.
                pixels = _mm_or_si128(_mm_and_si128(keyed, old), _mm_andnot_si128(keyed, pixels));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), pixels);
        }
        for (; i < width; ++i) {
            if (s[i] != key) {
                d[i] = s[i];
            }
        }
    }
}

bool HasAvx2() {
    // __builtin_cpu_init makes the CPU feature data ready even if this runs before the runtime has
    // set it up.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

} // namespace x86

namespace {
using KeyedRectCopier = void (*)(std::uint32_t*, int, const std::uint32_t*, int, int, int,
                                 std::uint32_t);

KeyedRectCopier PickKeyedRectCopier() {
    return x86::HasAvx2() ? x86::CopyKeyedRectAvx2 : x86::CopyKeyedRectSse2;
}
} // namespace
#endif

void CopyKeyedRect(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch,
                   int width, int height, std::uint32_t key) {
    PrefetchRows(dst, dstPitch, width, height);
#if defined(__x86_64__)
    // The copier is chosen once, on the first call. The initialisation of a function-local static
    // is thread-safe.
    static const KeyedRectCopier copier = PickKeyedRectCopier();
    copier(dst, dstPitch, src, srcPitch, width, height, key);
#else
    // On other platforms a scalar loop copies every pixel that is not the key.
    for (int row = 0; row < height; ++row) {
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(row) * dstPitch;
        const std::uint32_t* s = src + static_cast<std::ptrdiff_t>(row) * srcPitch;
        for (int i = 0; i < width; ++i) {
            if (s[i] != key) {
                d[i] = s[i];
            }
        }
    }
#endif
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

PUZZLE_PIXEL_LOOP void MaskPaint(std::uint32_t* __restrict dst,
                                 const std::uint32_t* __restrict mask,
                                 const std::uint32_t* __restrict image, int count) {
    for (int i = 0; i < count; ++i) {
        // Where the mask pixel is zero, the destination is cleared before the image is ORed in;
        // elsewhere the result is dst | image.
        dst[i] = (mask[i] != 0 ? dst[i] : 0u) | image[i];
    }
}

} // namespace platform::kernels
