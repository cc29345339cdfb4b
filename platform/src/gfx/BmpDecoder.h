#pragma once
// Decoding BMP files into 32-bit XRGB pixels. Every field is checked against
// the bytes actually present; damaged files give nullptr.
#include "PixelBuffer.h"

#include <cstdint>
#include <memory>
#include <span>

namespace platform {

struct DecodedBmp {
    std::shared_ptr<PixelBuffer> pixels;
    int bitCount = 0;
};

DecodedBmp DecodeBmp(std::span<const std::uint8_t> bytes);

} // namespace platform
