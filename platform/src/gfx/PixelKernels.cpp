#include "PixelKernels.h"

#include <cstring>

namespace platform::kernels {

void Fill(std::uint32_t* __restrict dst, int count, std::uint32_t value) {
    for (int i = 0; i < count; ++i) {
        dst[i] = value;
    }
}

void Copy(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count) {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
}

void CopyKeyed(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count,
               std::uint32_t key) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i];
        dst[i] = s != key ? s : dst[i];
    }
}

void CopyKeyRange(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count,
                  std::uint32_t low, std::uint32_t high) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i];
        dst[i] = (s < low || s > high) ? s : dst[i];
    }
}

void And(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] &= src[i];
    }
}

void Or(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] |= src[i];
    }
}

} // namespace platform::kernels
