/*
 * Moves pixels between device-independent row data and bitmaps. SetDIBits and CreateDIBitmap read
 * uncompressed 24- or 32-bit rows into a bitmap. GetDIBits writes such rows out or, given an empty
 * buffer and a zero bitCount, only fills in the header. For positive heights, rows are stored
 * bottom-up and startScan counts from the bottom.
 */
#include "platform/Dib.h"

#include "platform/Bitmap.h"

#include "BitmapFactory.h"
#include "PixelBuffer.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

// Example: width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16 bytes; the 64-bit math keeps wide
// rows from overflowing.
std::int64_t DibStride(int width, int bitCount) {
    return (static_cast<std::int64_t>(width) * bitCount + 31) / 32 * 4;
}

namespace {

// INT32_MIN is excluded because its absolute value does not fit in an int.
bool Movable(const BitmapInfoHeader& info) {
    return info.compression == 0 && (info.bitCount == 24 || info.bitCount == 32) &&
           info.width > 0 && info.height != 0 && info.height != INT32_MIN;
}

// The bitmap row that row k of the rows handed over stands for.
int BitmapRow(const BitmapInfoHeader& info, int bitmapHeight, int startScan, int k) {
    // Example: with a bottom-up header on a 10-row bitmap, startScan 2 and k 0 give bitmap row 7.
    if (info.height < 0) {
        return startScan + k;
    }
    return bitmapHeight - 1 - (startScan + k);
}

} // namespace

int SetDIBits(DeviceContext*, Bitmap& bitmap, int startScan, int scanCount,
              std::span<const std::uint8_t> bits, const BitmapInfoHeader& info) {
    if (!Movable(info) || startScan < 0 || scanCount <= 0) {
        return 0;
    }
    PixelBuffer& target = *bitmap.Buffer();
    const std::int64_t stride = DibStride(info.width, info.bitCount);
    // The rows asked for, cut to those the header says exist after startScan; the result is zero
    // when startScan is past them.
    const int rows =
        std::min<std::int64_t>(scanCount, std::abs(info.height) - startScan) > 0
            ? static_cast<int>(std::min<std::int64_t>(
                  scanCount, std::abs(static_cast<std::int64_t>(info.height)) - startScan))
            : 0;
    // The data must hold every requested row at the header's stride, or nothing is written.
    if (rows <= 0 || stride * rows > static_cast<std::int64_t>(bits.size())) {
        return 0;
    }
    const int bytesPerPixel = info.bitCount / 8;
    // Columns past either width are ignored, and rows landing outside the bitmap are skipped and
    // not counted.
    const int width = std::min(info.width, target.width);
    int written = 0;
    for (int k = 0; k < rows; ++k) {
        const int y = BitmapRow(info, target.height, startScan, k);
        if (y < 0 || y >= target.height) {
            continue;
        }
        const std::uint8_t* in = bits.data() + stride * k;
        std::uint32_t* out = target.Row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = in + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
            const std::uint32_t value =
                (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
            // On a monochrome bitmap a pixel becomes kMonoOne when its three bytes sum to 384 or
            // more; the fourth byte of 32-bit data is ignored either way.
            out[x] = target.mono ? (p[0] + p[1] + p[2] >= 384 ? kMonoOne : 0u) : value;
        }
        ++written;
    }
    return written;
}

std::unique_ptr<Bitmap> CreateDIBitmap(const DeviceContext*, const BitmapInfoHeader& info,
                                       std::span<const std::uint8_t> bits) {
    if (!Movable(info)) {
        return nullptr;
    }
    const std::int64_t height = std::abs(static_cast<std::int64_t>(info.height));
    // Heights over kMaxBufferSide and data too short for every row are refused before anything is
    // allocated.
    if (height > kMaxBufferSide ||
        DibStride(info.width, info.bitCount) * height > static_cast<std::int64_t>(bits.size())) {
        return nullptr;
    }
    std::unique_ptr<Bitmap> bitmap =
        BitmapFactory::Make(PixelBuffer::MakeForOverwrite(info.width, static_cast<int>(height)),
                            BitmapKind::Compatible, 32);
    // Every row lies inside the bitmap, so every pixel is written.
    if (!bitmap || SetDIBits(nullptr, *bitmap, 0, static_cast<int>(height), bits, info) != height) {
        return nullptr;
    }
    return bitmap;
}

int GetDIBits(DeviceContext*, const Bitmap& bitmap, int startScan, int scanCount,
              std::span<std::uint8_t> bits, BitmapInfoHeader& info) {
    const PixelBuffer& source = *bitmap.Buffer();
    // An empty buffer with bitCount 0 is a size query: the header is filled from the bitmap and
    // its height returned, with no pixels copied.
    if (bits.empty() && info.bitCount == 0) {
        info.size = 40;
        info.width = source.width;
        info.height = source.height;
        info.planes = 1;
        info.bitCount = static_cast<std::uint16_t>(bitmap.BitsPerPixel());
        info.compression = 0;
        info.sizeImage =
            static_cast<std::uint32_t>(DibStride(source.width, info.bitCount) * source.height);
        return source.height;
    }
    // The caller's header picks depth, row order and height, but its width is replaced by the
    // bitmap's so the stride matches what is written.
    BitmapInfoHeader format = info;
    format.width = source.width;
    if (!Movable(format) || startScan < 0 || scanCount <= 0) {
        return 0;
    }
    const std::int64_t stride = DibStride(format.width, format.bitCount);
    const std::int64_t available = std::abs(static_cast<std::int64_t>(format.height)) - startScan;
    const int rows = static_cast<int>(std::min<std::int64_t>(scanCount, available));
    if (rows <= 0 || stride * rows > static_cast<std::int64_t>(bits.size())) {
        return 0;
    }
    info.width = source.width;
    const int bytesPerPixel = format.bitCount / 8;
    int read = 0;
    for (int k = 0; k < rows; ++k) {
        const int y = BitmapRow(format, source.height, startScan, k);
        std::uint8_t* out = bits.data() + stride * k;
        // Each row is zeroed first, so padding, rows outside the bitmap and the fourth byte of
        // 32-bit pixels all read as 0.
        std::fill(out, out + stride, std::uint8_t{0});
        if (y < 0 || y >= source.height) {
            continue;
        }
        const std::uint32_t* in = source.Row(y);
        for (int x = 0; x < source.width; ++x) {
            std::uint8_t* p = out + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
            p[0] = static_cast<std::uint8_t>(in[x]);
            p[1] = static_cast<std::uint8_t>(in[x] >> 8);
            p[2] = static_cast<std::uint8_t>(in[x] >> 16);
        }
        ++read;
    }
    return read;
}

} // namespace platform
