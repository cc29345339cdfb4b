#pragma once
// Moving decoded pictures into display surfaces: BMP and PNG files into new
// offscreen surfaces, bitmaps into existing ones, and colour keys.
#include "assets/SurfacePlacement.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/Messages.h"
#include "platform/Result.h"
#include "platform/Surface.h"
#include "platform/VideoDevice.h"

#include <memory>
#include <string>

namespace assets {

// A BMP file in a new offscreen surface of the image's size. The game has no
// bitmap resources, so the name is always read as a file (at its own size;
// width and height are what a resource would have been loaded at). nullptr
// without a message when the file yields no bitmap.
std::unique_ptr<platform::Surface> LoadBitmapSurface(platform::VideoDevice& device,
                                                     const std::string& name, int width, int height,
                                                     SurfacePlacement* placement);

class PngPrefetch;

// A PNG file in a new offscreen surface; the image size goes to width and
// height. A file that does not decode shows "Error in LoadPNG function".
// The picture comes from `prefetched` when that decoded it ahead, else from
// the file.
std::unique_ptr<platform::Surface> LoadPngSurface(platform::VideoDevice& device,
                                                  platform::WindowHandle window,
                                                  const std::string& fileName, int& width,
                                                  int& height, SurfacePlacement* placement,
                                                  PngPrefetch* prefetched = nullptr);

// A new offscreen surface of the bitmap's size holding its pixels: video
// memory first when the placement asks for it, else system memory; the
// placement records where it landed.
std::unique_ptr<platform::Surface> CreateSurfaceFromBitmap(platform::VideoDevice& device,
                                                           platform::Bitmap& bitmap,
                                                           SurfacePlacement* placement);

// Copies the bitmap to the surface's top left corner, restoring the surface
// first if it was lost. The result of taking the surface's device context,
// or kFail for a missing surface or bitmap.
platform::Result CopyBitmapToSurface(platform::Surface* surface, platform::Bitmap* bitmap);

// The raw pixel value the surface stores for a colour, found by writing
// the colour at (0, 0) and reading it back (the pixel is put back after).
// kInvalidColor reads the pixel as it is. All bits set when the surface
// cannot be locked.
platform::Pixel MatchSurfaceColor(platform::Surface* surface, platform::Color colour);

// Makes the colour the surface's source colour key for keyed blits.
platform::Result SetSurfaceColorKey(platform::Surface* surface, platform::Color colour);

} // namespace assets
