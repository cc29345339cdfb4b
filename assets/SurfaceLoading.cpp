/*
 * Makes offscreen surfaces from BMP files, bitmaps and PNG pictures, and finds or sets colour keys
 * on existing surfaces. Every new surface comes from CreateSurfaceToFill, which honours the
 * placement's wish for video memory and falls back to system memory. LoadPngSurface first asks the
 * prefetcher for a picture and copies its rows into a fresh surface. Otherwise DecodePngRows calls
 * back with the image size; the callback makes and locks the surface, and the decoder writes rows
 * straight into its pixels. MatchSurfaceColor learns a colour's stored value by writing it through
 * a device context and reading it back through a lock, and SetSurfaceColorKey builds on it.
 */
#include "assets/SurfaceLoading.h"

#include "assets/Alert.h"
#include "assets/PngDecoder.h"
#include "assets/PngPrefetch.h"
#include "platform/DeviceContext.h"
#include "platform/Files.h"

#include <cstring>
#include <optional>
#include <vector>

namespace assets {

namespace {

// A new offscreen surface that its maker writes whole: video memory first
// when the placement asks for it, else system memory; the placement records
// where it landed.
std::unique_ptr<platform::Surface> CreateSurfaceToFill(
    platform::VideoDevice& device, int width, int height, SurfacePlacement* placement,
    std::vector<std::uint32_t, platform::PixelAllocator<std::uint32_t>>* pixels = nullptr) {
    platform::SurfaceDesc desc;
    desc.width = width;
    desc.height = height;
    // Marked for overwrite because each caller writes every pixel: the bitmap copy, the row copy
    // or the decoder.
    desc.forOverwrite = true;
    desc.adopt = pixels;
    std::unique_ptr<platform::Surface> surface;
    if (placement != nullptr && placement->preferVideoMemory != 0) {
        desc.caps = platform::kSurfaceOffscreen | platform::kSurfaceVideoMemory;
        if (device.CreateSurface(desc, surface) == platform::kOk) {
            placement->inVideoMemory = 1;
        } else {
            // Video memory refused: the surface is made again in system memory. This result is not
            // checked, so callers test the returned pointer for null.
            desc.caps = platform::kSurfaceOffscreen | platform::kSurfaceSystemMemory;
            device.CreateSurface(desc, surface);
            placement->inVideoMemory = 0;
        }
    } else {
        desc.caps = platform::kSurfaceOffscreen | platform::kSurfaceSystemMemory;
        device.CreateSurface(desc, surface);
        if (placement != nullptr) {
            placement->inVideoMemory = 0;
        }
    }
    return surface;
}

platform::Result LockWhole(platform::Surface& surface, platform::LockedPixels& locked) {
    platform::Result result;
    // Lock is retried for as long as the surface is still drawing; any other result, success or
    // failure, is returned to the caller.
    do {
        result = surface.Lock(nullptr, locked);
    } while (result == platform::kErrWasStillDrawing);
    return result;
}

// A picture decoded ahead, in a new surface made as the decoder would have
// made it; nullptr without a message when the surface cannot be made.
std::unique_ptr<platform::Surface>
SurfaceFromRows(platform::VideoDevice& device, DecodedRows& picture, SurfacePlacement* placement) {
    // A large picture's own block becomes the surface's (no copy into fresh
    // memory); a small one is copied, and its heap memory serves what is
    // made later.
    const bool large = picture.pixels.size() * sizeof(std::uint32_t) >= platform::kLargePixelBlock;
    std::unique_ptr<platform::Surface> surface = CreateSurfaceToFill(
        device, picture.width, picture.height, placement, large ? &picture.pixels : nullptr);
    // With no pixels left in the vector there is nothing to copy, so the new surface is returned
    // without being locked.
    if (surface && picture.pixels.empty()) {
        return surface;
    }
    platform::LockedPixels pixels;
    if (!surface || LockWhole(*surface, pixels) != platform::kOk) {
        return nullptr;
    }
    // The surface pitch is counted in pixels, as is the pointer arithmetic below. A 100-pixel-wide
    // row copies 400 bytes, and row y starts y * pitch pixels into the surface.
    const std::size_t rowBytes = std::size_t(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(pixels.pixels + std::size_t(y) * pixels.pitch,
                    picture.pixels.data() + std::size_t(y) * picture.width, rowBytes);
    }
    surface->Unlock();
    return surface;
}

} // namespace

std::unique_ptr<platform::Surface> CreateSurfaceFromBitmap(platform::VideoDevice& device,
                                                           platform::Bitmap& bitmap,
                                                           SurfacePlacement* placement) {
    // The bitmap is copied over all of the surface.
    std::unique_ptr<platform::Surface> surface =
        CreateSurfaceToFill(device, bitmap.Width(), bitmap.Height(), placement);
    if (!surface) {
        return nullptr;
    }
    CopyBitmapToSurface(surface.get(), &bitmap);
    return surface;
}

std::unique_ptr<platform::Surface> LoadBitmapSurface(platform::VideoDevice& device,
                                                     const std::string& name, int /*width*/,
                                                     int /*height*/, SurfacePlacement* placement) {
    // The width and height arguments are ignored; the file is always read at its own size.
    std::unique_ptr<platform::Bitmap> bitmap =
        platform::LoadBmpFile(platform::InWorkingFolder(name));
    if (!bitmap) {
        return nullptr;
    }
    return CreateSurfaceFromBitmap(device, *bitmap, placement);
}

std::unique_ptr<platform::Surface> LoadPngSurface(platform::VideoDevice& device,
                                                  platform::WindowHandle window,
                                                  const std::string& fileName, int& width,
                                                  int& height, SurfacePlacement* placement,
                                                  PngPrefetch* prefetched) {
    if (prefetched != nullptr) {
        // Take returns nothing for any picture it cannot vouch for, and the code then falls
        // through to decoding the file.
        if (std::optional<DecodedRows> picture = prefetched->Take(fileName)) {
            std::unique_ptr<platform::Surface> surface =
                SurfaceFromRows(device, *picture, placement);
            // A prefetched picture whose surface cannot be made returns nullptr without an alert
            // and without a second attempt through the decoder.
            if (surface) {
                width = surface->Width();
                height = surface->Height();
            }
            return surface;
        }
    }
    // The picture is decoded straight into the new surface's pixels.
    std::unique_ptr<platform::Surface> surface;
    bool locked = false;
    bool noSurface = false;
    const bool decoded =
        DecodePngRows(platform::InWorkingFolder(fileName), [&](int w, int h) -> PngRows {
            surface = CreateSurfaceToFill(device, w, h, placement);
            platform::LockedPixels pixels;
            if (!surface || LockWhole(*surface, pixels) != platform::kOk) {
                noSurface = true;
                return {};
            }
            locked = true;
            // The decoder gets the row stride in bytes: the pitch in pixels times 4.
            return {reinterpret_cast<std::uint8_t*>(pixels.pixels),
                    std::size_t(pixels.pitch) * sizeof(std::uint32_t)};
        });
    // The callback left the surface locked, so it is unlocked here whether or not decoding
    // succeeded.
    if (locked) {
        surface->Unlock();
    }
    if (decoded) {
        width = surface->Width();
        height = surface->Height();
        return surface;
    }
    // A surface that cannot be made fails without a message, as a failed
    // copy into one always did; the name tells the player which file was
    // refused.
    if (!noSurface) {
        ShowAlert(window, "Error in LoadPNG function: " + fileName, "error");
    }
    return nullptr;
}

platform::Result CopyBitmapToSurface(platform::Surface* surface, platform::Bitmap* bitmap) {
    if (surface == nullptr || bitmap == nullptr) {
        return platform::kFail;
    }
    // A lost surface is restored before drawing; the result of Restore is not checked.
    if (surface->IsLost() != platform::kOk) {
        surface->Restore();
    }
    const std::unique_ptr<platform::DeviceContext> screen = platform::CreateScreenDC();
    std::unique_ptr<platform::DeviceContext> memory = platform::CreateMemoryDC(screen.get());
    if (!memory) {
        return platform::kFail;
    }
    // The bitmap stays selected into the memory context until the function returns, which covers
    // the blit below.
    platform::ScopedBitmap selected(*memory, bitmap);
    std::unique_ptr<platform::DeviceContext> target;
    const platform::Result result = surface->GetDC(target);
    if (result == platform::kOk && target) {
        platform::BitBlt(*target, 0, 0, bitmap->Width(), bitmap->Height(), *memory, 0, 0,
                         platform::RasterOp::SourceCopy);
    }
    // The result reports only whether the surface's device context could be taken; the outcome of
    // BitBlt is not reported.
    return result;
}

platform::Pixel MatchSurfaceColor(platform::Surface* surface, platform::Color colour) {
    if (surface == nullptr) {
        // A missing surface gives all bits set, the same value as a lock that fails.
        return 0xFFFFFFFFu;
    }
    platform::Color saved = platform::kInvalidColor;
    const bool writes = colour != platform::kInvalidColor;
    if (writes) {
        std::unique_ptr<platform::DeviceContext> dc;
        if (surface->GetDC(dc) == platform::kOk && dc) {
            // The current pixel is saved so it can be put back after the probe.
            saved = dc->GetPixel(0, 0);
            dc->SetPixel(0, 0, colour);
        }
    }
    platform::Pixel value = 0xFFFFFFFFu;
    platform::LockedPixels locked;
    platform::Result result;
    do {
        result = surface->Lock(nullptr, locked);
    } while (result == platform::kErrWasStillDrawing);
    if (result == platform::kOk) {
        // A successful lock with a null pixel pointer still gives all bits set.
        value = locked.pixels != nullptr ? locked.pixels[0] : 0xFFFFFFFFu;
        const int bits = surface->GetPixelFormat().bitsPerPixel;
        // The value is masked to the pixel depth; a 16-bit surface keeps value & 0xFFFF. The bits
        // < 32 guard avoids an undefined 32-bit shift.
        if (bits < 32) {
            value &= (1u << bits) - 1;
        }
        surface->Unlock();
    }
    // The pixel is put back only if it was read; a failed first device-context call leaves it
    // unchanged.
    if (writes && saved != platform::kInvalidColor) {
        std::unique_ptr<platform::DeviceContext> dc;
        if (surface->GetDC(dc) == platform::kOk && dc) {
            dc->SetPixel(0, 0, saved);
        }
    }
    return value;
}

platform::Result SetSurfaceColorKey(platform::Surface* surface, platform::Color colour) {
    if (surface == nullptr) {
        return platform::kFail;
    }
    const platform::Pixel key = MatchSurfaceColor(surface, colour);
    // The same value is used for the low and high ends of the key range, so exactly one stored
    // value becomes transparent.
    return surface->SetColorKey({key, key});
}

} // namespace assets
