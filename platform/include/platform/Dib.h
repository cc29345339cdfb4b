#pragma once
// Moving pixels between bitmaps and device-independent rows.
//
// Rows hold 24-bit pixels (blue, green, red) or 32-bit pixels (blue, green,
// red, unused), padded to a multiple of 4 bytes. A positive height means the
// rows run bottom-up, a negative one top-down.
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

class Bitmap;
class DeviceContext;

struct BitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0; // only uncompressed rows (0) are moved
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

// Bytes per row of a DIB: (bits x width + 31) / 32 x 4.
std::int64_t DibStride(int width, int bitCount);

// Writes `scanCount` rows, starting at row `startScan` counted from the
// bottom of the bitmap (as the format counts), from `bits` described by
// `info` (24 or 32 bits; info.width must equal the bitmap's width). Returns
// the number of rows written, 0 on failure (bad format, `bits` too small).
// `dc` may be nullptr; it is accepted for symmetry with GetDIBits.
int SetDIBits(DeviceContext* dc, Bitmap& bitmap, int startScan, int scanCount,
              std::span<const std::uint8_t> bits, const BitmapInfoHeader& info);

// A compatible bitmap of the rows' size (info.width x |info.height|) made
// from all of them at once: each pixel is written once, none cleared first.
// nullptr when the rows cannot be moved (bad format, `bits` too small), the
// size is bad or memory runs out. `reference` as for CreateCompatibleBitmap.
std::unique_ptr<Bitmap> CreateDIBitmap(const DeviceContext* reference, const BitmapInfoHeader& info,
                                       std::span<const std::uint8_t> bits);

// With empty `bits` and info.bitCount 0: fills `info` with the bitmap's
// format (width, height positive, planes 1, bit count, sizeImage for that
// format) and returns nonzero. Otherwise reads rows into `bits` in the format
// `info` asks for (24 or 32 bits; width is taken from the bitmap) and returns
// the number of rows read, 0 on failure.
int GetDIBits(DeviceContext* dc, const Bitmap& bitmap, int startScan, int scanCount,
              std::span<std::uint8_t> bits, BitmapInfoHeader& info);

} // namespace platform
