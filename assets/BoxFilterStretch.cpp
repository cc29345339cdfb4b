/*
 * Shrinks a tileset picture onto a device context by area averaging. The file is loaded as a PNG
 * or, failing that, as a BMP. Its pixels are read back as 32-bit top-down rows, and the top-left
 * source area is repacked as red, green, blue for BoxFilterRgb. The shrunk pixels are swapped back
 * to blue, green, red in a padded 24-bit DIB. That DIB is written into a bitmap compatible with
 * the destination and blitted from a memory context to its top-left corner.
 */
#include "assets/Alert.h"
#include "assets/BoxFilter.h"
#include "assets/PngBitmap.h"
#include "assets/PngDecoder.h"
#include "platform/DeviceContext.h"
#include "platform/Dib.h"
#include "platform/Files.h"
#include "platform/Window.h"

#include <new>
#include <vector>

namespace assets {

bool BoxFilterStretch(const std::string& tilesetFile, int srcWidth, int srcHeight,
                      platform::DeviceContext& destination, int dstWidth, int dstHeight) {
    int imageWidth = 0;
    int imageHeight = 0;
    const std::string path = platform::InWorkingFolder(tilesetFile);
    std::unique_ptr<platform::Bitmap> bitmap =
        LoadPngBitmap(path, platform::GetMainWindow(), imageWidth, imageHeight);
    if (!bitmap) {
        bitmap = platform::LoadBmpFile(path);
        if (!bitmap) {
            return false;
        }
        // Example: a destination width of 1240 gives tile 40, so 960 x 600 shrinks to 320 x 200.
        // Any width below 31 gives tile 0, and the size check below then fails.
        const int tile = dstWidth / 31;
        srcWidth = 960;
        srcHeight = 600;
        dstWidth = 8 * tile;
        dstHeight = 5 * tile;
    }
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) {
        return false;
    }
    const std::unique_ptr<platform::DeviceContext> screen = platform::CreateScreenDC();
    platform::BitmapInfoHeader format;
    // This call reads zero rows into an empty buffer. A zero result stops the load before any
    // buffer is allocated.
    if (platform::GetDIBits(screen.get(), *bitmap, 0, 0, {}, format) == 0) {
        return false;
    }

    // Read the whole bitmap as 32-bit top-down rows; the source area is its
    // top-left corner, and whatever lies outside the bitmap stays black.
    const int bw = bitmap->Width();
    const int bh = bitmap->Height();
    std::vector<std::uint8_t> rows;
    std::vector<std::uint8_t> source;
    std::vector<std::uint8_t> scaled;
    try {
        // The buffers are zero-filled, so source pixels outside the bitmap stay black; a failed
        // allocation returns false.
        rows.assign(std::size_t(bw) * bh * 4, 0);
        source.assign(std::size_t(srcWidth) * srcHeight * 3, 0);
        scaled.assign(std::size_t(dstWidth) * dstHeight * 3, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    platform::BitmapInfoHeader request;
    request.width = bw;
    request.height = -bh;
    request.bitCount = 32;
    if (platform::GetDIBits(screen.get(), *bitmap, 0, bh, rows, request) == 0) {
        return false;
    }
    // Only the overlap is copied, each pixel reordered from blue, green, red to red, green, blue.
    // A 960-wide area over an 800-wide bitmap leaves columns 800 to 959 black.
    for (int y = 0; y < srcHeight && y < bh; ++y) {
        for (int x = 0; x < srcWidth && x < bw; ++x) {
            const std::uint8_t* p = rows.data() + (std::size_t(y) * bw + x) * 4;
            std::uint8_t* q = source.data() + (std::size_t(y) * srcWidth + x) * 3;
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    }
    BoxFilterRgb(source.data(), srcWidth, srcHeight, scaled.data(), dstWidth, dstHeight);

    // Back into a 24-bit top-down DIB and onto the destination.
    const int stride = DibStride(dstWidth);
    std::vector<std::uint8_t> dib(std::size_t(stride) * dstHeight, 0);
    for (int y = 0; y < dstHeight; ++y) {
        for (int x = 0; x < dstWidth; ++x) {
            const std::uint8_t* p = scaled.data() + (std::size_t(y) * dstWidth + x) * 3;
            std::uint8_t* q = dib.data() + std::size_t(y) * stride + x * 3;
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    }
    std::unique_ptr<platform::Bitmap> result =
        platform::CreateCompatibleBitmap(&destination, dstWidth, dstHeight);
    if (!result) {
        ShowAlert(nullptr, "Cannot create compatible bitmap!", "");
        return false;
    }
    platform::BitmapInfoHeader info;
    info.width = dstWidth;
    info.height = -dstHeight;
    info.bitCount = 24;
    if (platform::SetDIBits(&destination, *result, 0, dstHeight, dib, info) == 0) {
        return false;
    }
    std::unique_ptr<platform::DeviceContext> memory = platform::CreateMemoryDC(&destination);
    if (!memory) {
        return false;
    }
    platform::ScopedBitmap selected(*memory, result.get());
    return platform::BitBlt(destination, 0, 0, dstWidth, dstHeight, *memory, 0, 0,
                            platform::RasterOp::SourceCopy);
}

} // namespace assets
