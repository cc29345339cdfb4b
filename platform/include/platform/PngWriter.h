#pragma once
// Writes 32-bit XRGB pixels as an 8-bit RGB PNG file (frame captures, tests).
#include <cstdint>
#include <string>

namespace platform {

// pitch in pixels. Returns false when the file cannot be written.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              int pitch);

} // namespace platform
