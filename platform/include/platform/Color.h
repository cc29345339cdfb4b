#pragma once
// Two ways of writing a colour:
// - Color: a logical colour as device contexts take it, 0x00BBGGRR (red in
//   the low byte), built with Rgb();
// - Pixel: a raw 32-bit XRGB value as surfaces and bitmaps store it,
//   0x00RRGGBB. Colour fills and colour keys take raw pixels.
#include <cstdint>

namespace platform {

using Color = std::uint32_t;
using Pixel = std::uint32_t;

// No colour; also what GetPixel answers outside the bitmap.
inline constexpr Color kInvalidColor = 0xFFFFFFFFu;

constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr Pixel ColorToPixel(Color c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr Color PixelToColor(Pixel p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

} // namespace platform
