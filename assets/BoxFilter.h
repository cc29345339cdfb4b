#pragma once
// Area-average downscaling of 24-bit RGB pixels, for systems whose
// stretching cannot average. Each destination pixel is the mean of the
// source area it covers, partly covered source pixels weighted by the part
// that is covered; every channel of the mean is truncated. With a whole
// ratio this is the plain mean of an r x r block.
#include <cstdint>
#include <string>

namespace platform {
class DeviceContext;
}

namespace assets {

// src holds srcWidth x srcHeight pixels of red, green, blue, rows packed;
// dst receives dstWidth x dstHeight pixels the same way. Sizes must be
// positive and the destination no larger than the source.
void BoxFilterRgb(const std::uint8_t* src, int srcWidth, int srcHeight, std::uint8_t* dst,
                  int dstWidth, int dstHeight);

// Shrinks the tileset file's top-left srcWidth x srcHeight pixels onto the
// destination context at (0, 0), dstWidth x dstHeight, by area average.
// The file is read again (PNG, else BMP; a BMP stands for the old 960 x 600
// layout, so the areas become 960 x 600 and 8/31 x 5/31 of the destination
// width). False on every failure; a bitmap that cannot be created also shows
// "Cannot create compatible bitmap!".
bool BoxFilterStretch(const std::string& tilesetFile, int srcWidth, int srcHeight,
                      platform::DeviceContext& destination, int dstWidth, int dstHeight);

} // namespace assets
