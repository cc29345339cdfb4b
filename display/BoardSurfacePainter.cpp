#include "display/BoardSurfacePainter.h"

#include "display/Blit.h"
#include "display/DisplayDevice.h"
#include "game/Globals.h"

namespace display {

namespace {

constexpr int kFragmentCell = 16;

} // namespace

// Per-tile blits go without the wait flag: the blit primitive's retry
// absorbs a busy blitter.
void BoardSurfacePainter::DrawTile(int frame, int kind, int x, int y) {
    if (!theDisplay) {
        return;
    }
    const int tw = game::tileWidth, th = game::tileHeight;
    platform::Rect from{frame * tw, kind * th, frame * tw + tw, kind * th + th};
    platform::Rect to{x, y, x + tw, y + th};
    BlitSurface(theDisplay->back.get(), &to, theDisplay->scaled.get(), &from,
                platform::kBlitSourceKey, nullptr);
}

// A tile growing in: stretched with the colour key, so the black around the
// tile's shape stays see-through while it grows, as it does once it rests.
void BoardSurfacePainter::DrawGrowingTile(int frame, int kind, int x, int y, int width,
                                          int height) {
    if (!theDisplay || width <= 0 || height <= 0) {
        return;
    }
    const int tw = game::tileWidth, th = game::tileHeight;
    platform::Rect from{frame * tw, kind * th, frame * tw + tw, kind * th + th};
    platform::Rect to{x, y, x + width, y + height};
    BlitSurface(theDisplay->back.get(), &to, theDisplay->scaled.get(), &from,
                platform::kBlitSourceKey, nullptr);
}

void BoardSurfacePainter::DrawFragment(int frame, int kind, int x, int y) {
    if (!theDisplay) {
        return;
    }
    platform::Rect from{frame * kFragmentCell, kind * kFragmentCell, frame * kFragmentCell + 16,
                        kind * kFragmentCell + 16};
    platform::Rect to{x, y, x + kFragmentCell, y + kFragmentCell};
    BlitSurface(theDisplay->back.get(), &to, theDisplay->debrisSheet.get(), &from,
                platform::kBlitSourceKey, nullptr);
}

} // namespace display
