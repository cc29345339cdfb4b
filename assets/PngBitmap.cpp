/*
 * Turns a decoded PNG into a bitmap for the screen. The 24-bit top-down pixels go to
 * CreateDIBitmap; if that fails, a blank compatible bitmap is made and filled with SetDIBits.
 */
#include "assets/PngBitmap.h"

#include "assets/Alert.h"
#include "assets/PngDecoder.h"
#include "platform/DeviceContext.h"
#include "platform/Dib.h"

namespace assets {

std::unique_ptr<platform::Bitmap>
LoadPngBitmap(const std::string& fileName, platform::WindowHandle window, int& width, int& height) {
    DecodedPng image;
    if (!DecodePng(fileName, image)) {
        return nullptr;
    }
    const std::unique_ptr<platform::DeviceContext> screen = platform::CreateScreenDC();
    platform::BitmapInfoHeader info;
    info.width = image.width;
    info.height = -image.height; // rows run top to bottom
    info.bitCount = 24;
    // The decoded rows make the bitmap in one pass.
    std::unique_ptr<platform::Bitmap> bitmap =
        platform::CreateDIBitmap(screen.get(), info, image.pixels);
    if (!bitmap) {
        bitmap = platform::CreateCompatibleBitmap(screen.get(), image.width, image.height);
        if (!bitmap) {
            ShowAlert(window, "Cannot create compatible bitmap!", fileName);
            return nullptr;
        }
        // A failed copy only shows an alert. The bitmap, with whatever it then holds, is still
        // returned and its size still reported.
        if (platform::SetDIBits(screen.get(), *bitmap, 0, image.height, image.pixels, info) == 0) {
            ShowAlert(window, "SetDIBits failed", "Error");
        }
    }
    width = image.width;
    height = image.height;
    return bitmap;
}

} // namespace assets
