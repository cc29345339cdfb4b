#pragma once
// A PNG file as a bitmap compatible with the game window.
#include "platform/Bitmap.h"
#include "platform/Messages.h"

#include <memory>
#include <string>

namespace assets {

// Decodes the file (see PngDecoder.h) and copies it into a new compatible
// bitmap. On success the size goes to width and height; on failure they are
// left alone and nullptr is returned. A bitmap that cannot be created shows
// "Cannot create compatible bitmap!" (caption: the file name); a failed pixel
// copy shows "SetDIBits failed" but still returns the bitmap.
std::unique_ptr<platform::Bitmap>
LoadPngBitmap(const std::string& fileName, platform::WindowHandle window, int& width, int& height);

} // namespace assets
