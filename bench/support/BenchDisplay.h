#pragma once
// The display the frame benchmarks draw on: a video device of the given size
// with its primary, a black back buffer and a plain frame picture, installed
// as theDisplay. Header-only, so each benchmark links nothing more.
#include "display/DisplayDevice.h"
#include "game/Globals.h"

#include "platform/VideoDevice.h"

#include <cstdint>
#include <memory>

namespace bench {

// A system-memory surface filled with one colour; `keyed` gives it the black
// colour key the game's images carry.
inline std::unique_ptr<platform::Surface> MakeSurface(int width, int height, std::uint32_t fill,
                                                      bool keyed = true) {
    std::unique_ptr<platform::Surface> surface;
    theDisplay->ddraw->CreateSurface(
        {platform::kSurfaceOffscreen | platform::kSurfaceSystemMemory, width, height}, surface);
    platform::BlitFx fx;
    fx.fillColor = fill;
    surface->Blit(nullptr, nullptr, nullptr, platform::kBlitColorFill, &fx);
    if (keyed) {
        surface->SetColorKey({0, 0});
    }
    return surface;
}

inline void InstallDisplay(int width, int height, bool keyed = true) {
    game::screenWidth = width;
    game::screenHeight = height;
    theDisplay = std::make_unique<DisplayDevice>();
    theDisplay->ddraw = std::make_unique<platform::VideoDevice>(width, height);
    theDisplay->ddraw->SetNormalCooperativeLevel();
    theDisplay->ddraw->CreateSurface({platform::kSurfacePrimary, 0, 0}, theDisplay->primary);
    theDisplay->width = width;
    theDisplay->height = height;
    theDisplay->back = MakeSurface(width, height, 0, keyed);
    theDisplay->backgroundScaled = MakeSurface(width, height, 0x203040, keyed);
}

} // namespace bench
