#pragma once
// The one guarded copy between surfaces, and the small operations built on
// it that frames are made of.
#include "platform/Geometry.h"
#include "platform/Result.h"
#include "platform/Surface.h"

#include <cstdint>

namespace display {

// Copies (or colour-fills, with kBlitColorFill alone and no source) and
// waits out a busy blitter. A lost surface sets surfaceLostPending once per
// loss, restores and blanks the primary, and answers kErrSurfaceLost; the
// other surfaces are restored at the end of the frame (RestoreLostSurfaces).
// No destination, or no source for anything but a fill: kFail.
platform::Result BlitSurface(platform::Surface* destination, const platform::Rect* destinationRect,
                             platform::Surface* source, const platform::Rect* sourceRect,
                             std::uint32_t flags, const platform::BlitFx* effects);

// Fills the whole surface with black. Always true.
bool ClearSurface(platform::Surface* surface);

// Copies (0, 0, screenWidth, screenHeight) of the source onto the same
// rectangle of the destination. True when the copy succeeded.
bool PaintBackground(platform::Surface* destination, platform::Surface* source);

// Copies a rectangle of the back buffer to the primary at the same place
// relative to the window's client area. Always true.
bool PresentFrame(const platform::Rect& rect, platform::Surface* primary, platform::Surface* back);

} // namespace display
