#pragma once
// The inner loops of every pixel copy. Kept apart and free of aliasing so the
// compiler vectorises them.
#include <cstdint>

// Wider vectors where the processor has them; the loader picks the version.
// Not under ThreadSanitizer: the loader runs the picker before the sanitizer's
// run time is set up, and the instrumented picker crashes the program.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define PUZZLE_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define PUZZLE_PIXEL_LOOP
#endif

namespace platform::kernels {

void Fill(std::uint32_t* __restrict dst, int count, std::uint32_t value);
void Copy(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count);
// dst[i] = src[i] unless low <= src[i] <= high.
void CopyKeyRange(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count,
                  std::uint32_t low, std::uint32_t high);
// Whole rectangles, rows `pitch` pixels apart: one call per blit, so small
// blits (tiles, fragments) pay no call per row.
void FillRect(std::uint32_t* dst, int dstPitch, int width, int height, std::uint32_t value);
void CopyKeyedRect(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch,
                   int width, int height, std::uint32_t key);
#if defined(__x86_64__)
// The versions CopyKeyedRect picks from (exposed for their tests).
namespace x86 {
void CopyKeyedRectAvx2(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch,
                       int width, int height, std::uint32_t key);
void CopyKeyedRectSse2(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch,
                       int width, int height, std::uint32_t key);
bool HasAvx2();
} // namespace x86
#endif
void And(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count);
void Or(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count);
// dst[i] = (mask[i] != 0 ? dst[i] : 0) | image[i]: a monochrome mask ANDed on
// (1 keeps, 0 clears) and the image ORed on, in one pass.
void MaskPaint(std::uint32_t* __restrict dst, const std::uint32_t* __restrict mask,
               const std::uint32_t* __restrict image, int count);

} // namespace platform::kernels
