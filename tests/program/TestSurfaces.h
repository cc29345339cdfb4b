#pragma once
// Surfaces for the frame tests: plain colour fills on theDisplay's device,
// keyed black like the game's own images, and the back buffer read back.
#include "display/DisplayDevice.h"
#include "platform/VideoDevice.h"

#include <cstdint>
#include <memory>

inline std::unique_ptr<platform::Surface> MakeFilledSurface(int w, int h, std::uint32_t fill) {
    std::unique_ptr<platform::Surface> s;
    theDisplay->ddraw->CreateSurface(
        {platform::kSurfaceOffscreen | platform::kSurfaceSystemMemory, w, h}, s);
    platform::BlitFx fx;
    fx.fillColor = fill;
    s->Blit(nullptr, nullptr, nullptr, platform::kBlitColorFill, &fx);
    s->SetColorKey({0, 0});
    return s;
}

// The back buffer's pixel at (x, y) without its unused byte, or 0xDEADBEEF
// when the buffer cannot be locked.
inline std::uint32_t BackPixel(int x, int y) {
    platform::LockedPixels px;
    platform::Rect r{x, y, x + 1, y + 1};
    if (theDisplay->back->Lock(&r, px) != platform::kOk) {
        return 0xDEADBEEF;
    }
    const std::uint32_t value = px.pixels[0] & 0xFFFFFF;
    theDisplay->back->Unlock();
    return value;
}
