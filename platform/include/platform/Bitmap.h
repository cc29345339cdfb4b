#pragma once
// Bitmaps for device contexts: compatible (32-bit XRGB like the screen),
// monochrome (1 bit per pixel: 0 black, 1 white) and DIB sections (loaded
// from BMP files; stored as 32-bit, remembering the file's bit depth).
//
// A bitmap is owned by its creator. Destroying one that is still selected
// into a context puts the context's stock bitmap back first.
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

class DeviceContext;
struct PixelBuffer;

enum class BitmapKind { Compatible, Monochrome, DibSection };

class Bitmap {
public:
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const;
    int Height() const;
    Size GetSize() const { return {Width(), Height()}; }
    BitmapKind Kind() const { return kind; }
    // 32 for compatible bitmaps, 1 for monochrome ones, the file's depth for
    // DIB sections.
    int BitsPerPixel() const { return bitsPerPixel; }

    // Internal: the pixels and the context this bitmap is selected into.
    const std::shared_ptr<PixelBuffer>& Buffer() const { return buffer; }
    DeviceContext* selectedInto = nullptr;

private:
    friend struct BitmapFactory;
    Bitmap(std::shared_ptr<PixelBuffer> buffer, BitmapKind kind, int bitsPerPixel);

    std::shared_ptr<PixelBuffer> buffer;
    BitmapKind kind;
    int bitsPerPixel;
};

// nullptr for sizes below 1 or above 16384, or when memory runs out. The
// reference context only documents intent: compatible bitmaps are always
// 32-bit colour, whatever the reference has selected.
std::unique_ptr<Bitmap> CreateCompatibleBitmap(const DeviceContext* reference, int width,
                                               int height);
// Starts all 0 (black).
std::unique_ptr<Bitmap> CreateMonochromeBitmap(int width, int height);

// Reads a BMP file (1, 4, 8, 16, 24 or 32 bits per pixel, bottom-up or
// top-down, uncompressed or bit fields) as a DIB section. width and height 0
// keep the image's own size; otherwise the image is stretched (nearest
// pixel) to that size. nullptr when the file cannot be read or is damaged.
std::unique_ptr<Bitmap> LoadBmpFile(const std::string& path, int width = 0, int height = 0);
std::unique_ptr<Bitmap> LoadBmpMemory(std::span<const std::uint8_t> bytes, int width = 0,
                                      int height = 0);

} // namespace platform
