#pragma once
// Area-average downscaling of 24-bit RGB pixels, for systems whose
// stretching cannot average. Each destination pixel is the mean of the
// source area it covers, partly covered source pixels weighted by the part
// that is covered; every channel of the mean is truncated. With a whole
// ratio this is the plain mean of an r x r block.
#include <cstdint>

// src holds srcWidth x srcHeight pixels of red, green, blue, rows packed;
// dst receives dstWidth x dstHeight pixels the same way. Sizes must be
// positive and the destination no larger than the source.
void BoxFilterRgb(const std::uint8_t* src, int srcWidth, int srcHeight, std::uint8_t* dst,
                  int dstWidth, int dstHeight);
