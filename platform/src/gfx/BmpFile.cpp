// Loading BMP files as DIB sections.
#include "platform/Bitmap.h"

#include "BitmapFactory.h"
#include "BmpDecoder.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {
namespace {

constexpr std::streamoff kMaxBmpFileBytes = 1ll << 30;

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
    const int w = width > 0 ? width : image.width;
    const int h = height > 0 ? height : image.height;
    if (w == image.width && h == image.height) {
        return BitmapFactory::Make(std::move(decoded.pixels), BitmapKind::DibSection,
                                   decoded.bitCount);
    }
    auto stretched = PixelBuffer::Make(w, h);
    if (!stretched) {
        return nullptr;
    }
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
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return nullptr;
    }
    const std::streamoff size = file.tellg();
    if (size <= 0 || size > kMaxBmpFileBytes) {
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return nullptr;
    }
    return LoadBmpMemory(bytes, width, height);
}

} // namespace platform
