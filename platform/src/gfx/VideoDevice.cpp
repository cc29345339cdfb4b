/*
 * Creates surfaces for a desktop of fixed size. It checks the caps and allows only one live
 * primary, tracked through a flag shared with that surface. A primary always takes the desktop
 * size. Video-memory surfaces reserve their bytes from the shared budget and give them back if
 * allocation fails. Offscreen surfaces may adopt caller pixels of the exact size.
 */
#include "platform/VideoDevice.h"

#include "PixelBuffer.h"
#include "SurfaceState.h"

namespace platform {

// The flag is shared, so it stays valid whether the device or its primary is destroyed first.
VideoDevice::VideoDevice(int desktopWidth, int desktopHeight)
    : desktopWidth(desktopWidth), desktopHeight(desktopHeight),
      primaryAlive(std::make_shared<std::atomic<bool>>(false)) {}

VideoDevice::~VideoDevice() = default;

Result VideoDevice::CreateSurface(const SurfaceDesc& desc, std::unique_ptr<Surface>& out) {
    out.reset();
    const bool primary = (desc.caps & kSurfacePrimary) != 0;
    const bool offscreen = (desc.caps & kSurfaceOffscreen) != 0;
    const bool video = (desc.caps & kSurfaceVideoMemory) != 0;
    const bool system = (desc.caps & kSurfaceSystemMemory) != 0;
    // Exactly one of primary and offscreen must be set. Video and system memory exclude each
    // other, and setting neither means system memory.
    if (primary == offscreen || (video && system)) {
        return kErrInvalidCaps;
    }
    int width = desc.width;
    int height = desc.height;
    if (primary) {
        if (primaryAlive->load()) {
            return kErrPrimarySurfaceAlreadyExists;
        }
        width = desktopWidth;
        height = desktopHeight;
    }
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        return kErrInvalidParams;
    }
    // Four bytes per pixel, computed in 64 bits; 640×480 gives 1,228,800.
    const std::int64_t bytes = static_cast<std::int64_t>(width) * height * 4;
    std::uint32_t caps = desc.caps & (kSurfacePrimary | kSurfaceOffscreen);
    std::int64_t reserved = 0;
    if (video) {
        if (!surface_state::Reserve(bytes)) {
            return kErrOutOfVideoMemory;
        }
        reserved = bytes;
        caps |= kSurfaceVideoMemory;
    } else {
        caps |= kSurfaceSystemMemory;
    }
    // Adoption needs an offscreen surface and a vector of exactly width*height pixels; otherwise
    // desc.adopt is ignored.
    const bool adopting = offscreen && desc.adopt != nullptr &&
                          desc.adopt->size() == static_cast<std::size_t>(width) * height;
    auto buffer = adopting ? PixelBuffer::Adopt(width, height, std::move(*desc.adopt))
                  : desc.forOverwrite && offscreen ? PixelBuffer::MakeForOverwrite(width, height)
                                                   : PixelBuffer::Make(width, height);
    if (!buffer) {
        // reserved is 0 for system memory, so this is a no-op there.
        surface_state::GiveBack(reserved);
        return kErrOutOfMemory;
    }
    out.reset(new Surface(std::move(buffer), caps, reserved));
    if (primary) {
        primaryAlive->store(true);
        out->primaryAlive = primaryAlive;
    }
    return kOk;
}

Result VideoDevice::GetAvailableVideoMemory(VideoMemoryInfo& info) const {
    info.total = surface_state::Budget();
    info.free = info.total - VideoMemoryInUse();
    // Free can go below zero when reservations exceed a lowered budget, so it is clamped.
    if (info.free < 0) {
        info.free = 0;
    }
    return kOk;
}

} // namespace platform
