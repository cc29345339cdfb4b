#include "assets/SurfaceLoading.h"

#include "assets/Alert.h"
#include "assets/PngBitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Files.h"

namespace assets {

std::unique_ptr<platform::Surface> CreateSurfaceFromBitmap(platform::VideoDevice& device,
                                                           platform::Bitmap& bitmap,
                                                           SurfacePlacement* placement) {
    platform::SurfaceDesc desc;
    desc.width = bitmap.Width();
    desc.height = bitmap.Height();
    desc.forOverwrite = true; // the bitmap is copied over all of it
    std::unique_ptr<platform::Surface> surface;
    if (placement != nullptr && placement->preferVideoMemory != 0) {
        desc.caps = platform::kSurfaceOffscreen | platform::kSurfaceVideoMemory;
        if (device.CreateSurface(desc, surface) == platform::kOk) {
            placement->inVideoMemory = 1;
        } else {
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
    if (!surface) {
        return nullptr;
    }
    CopyBitmapToSurface(surface.get(), &bitmap);
    return surface;
}

std::unique_ptr<platform::Surface> LoadBitmapSurface(platform::VideoDevice& device,
                                                     const std::string& name, int /*width*/,
                                                     int /*height*/, SurfacePlacement* placement) {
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
                                                  int& height, SurfacePlacement* placement) {
    std::unique_ptr<platform::Bitmap> bitmap =
        LoadPngBitmap(platform::InWorkingFolder(fileName), window, width, height);
    if (!bitmap) {
        // The name tells the player which file was refused.
        ShowAlert(window, "Error in LoadPNG function: " + fileName, "error");
        return nullptr;
    }
    return CreateSurfaceFromBitmap(device, *bitmap, placement);
}

platform::Result CopyBitmapToSurface(platform::Surface* surface, platform::Bitmap* bitmap) {
    if (surface == nullptr || bitmap == nullptr) {
        return platform::kFail;
    }
    if (surface->IsLost() != platform::kOk) {
        surface->Restore();
    }
    const std::unique_ptr<platform::DeviceContext> screen = platform::CreateScreenDC();
    std::unique_ptr<platform::DeviceContext> memory = platform::CreateMemoryDC(screen.get());
    if (!memory) {
        return platform::kFail;
    }
    platform::ScopedBitmap selected(*memory, bitmap);
    std::unique_ptr<platform::DeviceContext> target;
    const platform::Result result = surface->GetDC(target);
    if (result == platform::kOk && target) {
        platform::BitBlt(*target, 0, 0, bitmap->Width(), bitmap->Height(), *memory, 0, 0,
                         platform::RasterOp::SourceCopy);
    }
    return result;
}

platform::Pixel MatchSurfaceColor(platform::Surface* surface, platform::Color colour) {
    if (surface == nullptr) {
        return 0xFFFFFFFFu;
    }
    platform::Color saved = platform::kInvalidColor;
    const bool writes = colour != platform::kInvalidColor;
    if (writes) {
        std::unique_ptr<platform::DeviceContext> dc;
        if (surface->GetDC(dc) == platform::kOk && dc) {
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
        value = locked.pixels != nullptr ? locked.pixels[0] : 0xFFFFFFFFu;
        const int bits = surface->GetPixelFormat().bitsPerPixel;
        if (bits < 32) {
            value &= (1u << bits) - 1;
        }
        surface->Unlock();
    }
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
    return surface->SetColorKey({key, key});
}

} // namespace assets
