/*
 * Every surface copy in the display goes through BlitSurface. It rejects missing surfaces, turns
 * back-buffer drawing into frame records while recording, retries while the blitter is busy, and
 * handles a lost surface once per loss. ClearSurface, PaintBackground and PresentFrame only build
 * rectangles and call it.
 */
#include "display/Blit.h"

#include "display/DisplayDevice.h"
#include "display/FrameRecord.h"
#include "game/Globals.h"

namespace display {

platform::Result BlitSurface(platform::Surface* destination, const platform::Rect* destinationRect,
                             platform::Surface* source, const platform::Rect* sourceRect,
                             std::uint32_t flags, const platform::BlitFx* effects) {
    if (destination == nullptr) {
        return platform::kFail;
    }
    // Only a pure fill, with kBlitColorFill as the sole flag, may come without a source. Any other
    // flag set needs one, even when it includes the fill bit.
    if (flags != platform::kBlitColorFill && source == nullptr) {
        return platform::kFail;
    }
    // While recording, back-buffer blits become frame records and answer kOk. A fill with no
    // effects is the one back-buffer operation still carried out directly.
    if (Recording() && theDisplay && destination == theDisplay->back.get() &&
        (effects != nullptr || !(flags & platform::kBlitColorFill))) {
        RecordBlit(destinationRect, source, sourceRect, flags, effects ? effects->fillColor : 0);
        return platform::kOk;
    }
    platform::Result result;
    // Retries with no limit for as long as the destination reports it is still drawing.
    do {
        result = destination->Blit(destinationRect, source, sourceRect, flags, effects);
    } while (result == platform::kErrWasStillDrawing);
    if (result != platform::kErrSurfaceLost) {
        return result;
    }
    // The first lost blit of a frame brings the screen back to black; the
    // rest of the surfaces wait for the end of the frame.
    if (game::surfaceLostPending.exchange(1) != 0) {
        return platform::kErrSurfaceLost;
    }
    platform::Surface* primary = theDisplay ? theDisplay->primary.get() : nullptr;
    if (primary != nullptr) {
        if (primary->IsLost() != platform::kOk) {
            primary->Restore();
        }
        // ClearSurface goes back through BlitSurface. The flag is already set, so a loss during
        // the clear returns at once instead of recursing.
        ClearSurface(primary);
    }
    return platform::kErrSurfaceLost;
}

bool ClearSurface(platform::Surface* surface) {
    platform::BlitFx fx;
    fx.fillColor = 0;
    BlitSurface(surface, nullptr, nullptr, nullptr, platform::kBlitColorFill, &fx);
    return true;
}

bool PaintBackground(platform::Surface* destination, platform::Surface* source) {
    const platform::Rect rect{0, 0, game::screenWidth.load(), game::screenHeight.load()};
    return BlitSurface(destination, &rect, source, &rect, platform::kBlitWait, nullptr) ==
           platform::kOk;
}

bool PresentFrame(const platform::Rect& rect, platform::Surface* primary, platform::Surface* back) {
    // With the client origin at (100, 50), the back-buffer rectangle (0, 0, 640, 480) lands at
    // (100, 50, 740, 530) on the primary.
    const game::ScreenPoint origin = game::clientOrigin.load();
    const platform::Rect target{origin.x + rect.left, origin.y + rect.top, origin.x + rect.right,
                                origin.y + rect.bottom};
    BlitSurface(primary, &target, back, &rect, platform::kBlitWait, nullptr);
    return true;
}

} // namespace display
