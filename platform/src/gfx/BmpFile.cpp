// Loading BMP files as DIB sections.
#include "platform/Bitmap.h"

#include "BitmapFactory.h"
#include "BmpDecoder.h"
#include "platform/Files.h"

#include <cstdint>
#include <vector>

namespace platform {
namespace {

// The game's pictures are a few megabytes; 64 MB holds a 32-bit picture of
// 16 million pixels.
constexpr std::size_t kMaxBmpFileBytes = std::size_t{64} << 20;

// Maps destination index i to the source index under its pixel centre, (2i + 1) * m / (2n), using
// 64-bit math. Example: shrinking 4 pixels to 2 picks sources 1 and 3.
int NearestIndex(int i, int n, int m) {
    return static_cast<int>((2 * static_cast<std::int64_t>(i) + 1) * m / (2 * n));
}

} // namespace

std::unique_ptr<Bitmap> LoadBmpMemory(std::span<const std::uint8_t> bytes, int width, int height) {
    DecodedBmp decoded = DecodeBmp(bytes);
    if (!decoded.pixels) {
        return nullptr;
    }
    const PixelBuffer& image = *decoded.pixels;
    // A width or height of zero or less keeps the picture's own size in that direction.
    const int w = width > 0 ? width : image.width;
    const int h = height > 0 ? height : image.height;
    // At the picture's own size, the decoded buffer becomes the bitmap as it is, with no copy.
    if (w == image.width && h == image.height) {
        return BitmapFactory::Make(std::move(decoded.pixels), BitmapKind::DibSection,
                                   decoded.bitCount);
    }
    auto stretched = PixelBuffer::MakeForOverwrite(w, h);
    if (!stretched) {
        return nullptr;
    }
    // Any other size is stretched by nearest neighbour, with one source row lookup per destination
    // row.
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = image.Row(NearestIndex(y, h, image.height));
        std::uint32_t* dst = stretched->Row(y);
        for (int x = 0; x < w; ++x) {
            dst[x] = src[NearestIndex(x, w, image.width)];
        }
    }
    return BitmapFactory::Make(std::move(stretched), BitmapKind::DibSection, decoded.bitCount);
}

std::unique_ptr<Bitmap> LoadBmpFile(const std::string& path, int width, int height) {
    std::vector<std::uint8_t> bytes;
    // A failed read or an empty file gives nullptr without decoding.
    if (!ReadRegularFile(path, kMaxBmpFileBytes, bytes) || bytes.empty()) {
        return nullptr;
    }
    return LoadBmpMemory(bytes, width, height);
}

} // namespace platform
