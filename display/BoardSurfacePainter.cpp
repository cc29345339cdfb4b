#include "display/BoardSurfacePainter.h"

#include "display/Blit.h"
#include "display/DisplayDevice.h"
#include "game/Globals.h"

namespace display {

namespace {

constexpr int kFragmentCell = 16;

// Blits the cell (frame, kind) of a sheet of cellWidth x cellHeight cells
// onto the back buffer at `to`, with the colour key. Board blits go without
// the wait flag: the blit primitive's retry absorbs a busy blitter.
void BlitCell(platform::Surface* sheet, int cellWidth, int cellHeight, int frame, int kind,
              const platform::Rect& to) {
    const platform::Rect from{frame * cellWidth, kind * cellHeight, frame * cellWidth + cellWidth,
                              kind * cellHeight + cellHeight};
    BlitSurface(theDisplay->back.get(), &to, sheet, &from, platform::kBlitSourceKey, nullptr);
}

} // namespace

void BoardSurfacePainter::DrawTile(int frame, int kind, int x, int y) {
    if (!theDisplay) {
        return;
    }
    const int tw = game::tileWidth, th = game::tileHeight;
    BlitCell(theDisplay->scaled.get(), tw, th, frame, kind, {x, y, x + tw, y + th});
}

// A tile growing in: stretched with the colour key, so the black around the
// tile's shape stays see-through while it grows, as it does once it rests.
void BoardSurfacePainter::DrawGrowingTile(int frame, int kind, int x, int y, int width,
                                          int height) {
    if (!theDisplay || width <= 0 || height <= 0) {
        return;
    }
    const int tw = game::tileWidth, th = game::tileHeight;
    platform::Surface* sheet = theDisplay->scaled.get();
    if (sheet != nullptr && theDisplay->ddraw && (width != tw || height != th)) {
        const platform::Rect cell{frame * tw, kind * th, frame * tw + tw, kind * th + th};
        if (platform::Surface* picture = theDisplay->growingTiles.Find(
                *theDisplay->ddraw, *sheet, cell, width, height, game::assetGeneration)) {
            const platform::Rect to{x, y, x + width, y + height};
            const platform::Rect whole{0, 0, width, height};
            BlitSurface(theDisplay->back.get(), &to, picture, &whole, platform::kBlitSourceKey,
                        nullptr);
            return;
        }
    }
    BlitCell(sheet, tw, th, frame, kind, {x, y, x + width, y + height});
}

void BoardSurfacePainter::DrawFragment(int frame, int kind, int x, int y) {
    if (!theDisplay) {
        return;
    }
    BlitCell(theDisplay->debrisSheet.get(), kFragmentCell, kFragmentCell, frame, kind,
             {x, y, x + kFragmentCell, y + kFragmentCell});
}

} // namespace display
