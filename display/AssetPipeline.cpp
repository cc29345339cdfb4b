#include "display/AssetPipeline.h"

#include "assets/BoxFilter.h"
#include "assets/ThemeFiles.h"
#include "display/BitmapFont.h"
#include "display/DisplayDevice.h"
#include "game/Globals.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"

#include <cstdint>

namespace display {

int DebrisCellSize(int column) {
    static constexpr int kSizes[] = {14, 12, 8, 6, 4, 3, 2};
    if (column < 8) {
        return kSizes[0];
    }
    const int group = 1 + (column - 8) / 4;
    return kSizes[group < 7 ? group : 6];
}

namespace {

using DcPtr = std::unique_ptr<platform::DeviceContext>;

DcPtr DcOf(platform::Surface* surface) {
    DcPtr dc;
    if (surface == nullptr || surface->GetDC(dc) != platform::kOk) {
        return nullptr;
    }
    return dc;
}

void StretchTiles(DisplayDevice& display, bool halftoneStretch) {
    DcPtr scaledDc = DcOf(display.scaled.get());
    if (!scaledDc) {
        return;
    }
    scaledDc->SetStretchMode(platform::StretchMode::Halftone);
    const int width = game::scaledStripWidth;
    const int height = game::scaledStripHeight;
    DcPtr tilesDc = DcOf(display.tiles.get());
    if (!tilesDc) {
        // The new surface's pixels were left unwritten: no tiles, black.
        scaledDc->FillRect({0, 0, width, height}, platform::Rgb(0, 0, 0));
        return;
    }
    if (game::tileWidth < assets::kSourceTileSize && !halftoneStretch) {
        tilesDc.reset();
        // The box filter covers only part of the strip for an old-style
        // tileset, and nothing when it fails: the rest stays black.
        scaledDc->FillRect({0, 0, width, height}, platform::Rgb(0, 0, 0));
        assets::BoxFilterStretch(game::currentTileset.Get(), game::sourceStripWidth,
                                 game::sourceStripHeight, *scaledDc, width, height);
    } else {
        // Where the strip reaches past the tiles picture the stretch writes
        // nothing: that part is black.
        const bool whole = display.tiles->Width() >= game::sourceStripWidth &&
                           display.tiles->Height() >= game::sourceStripHeight;
        if (!whole) {
            scaledDc->FillRect({0, 0, width, height}, platform::Rgb(0, 0, 0));
        }
        if (!platform::StretchBlt(*scaledDc, 0, 0, width, height, *tilesDc, 0, 0,
                                  game::sourceStripWidth, game::sourceStripHeight,
                                  platform::RasterOp::SourceCopy) &&
            whole) {
            scaledDc->FillRect({0, 0, width, height}, platform::Rgb(0, 0, 0));
        }
    }
}

// False when the sheet could not be made (the display reported it).
bool BuildDebrisSheet(DisplayDevice& display) {
    if (RecreateDebrisSheet(display, game::debrisSheetWidth, game::debrisSheetHeight) !=
        platform::kOk) {
        return false;
    }
    DcPtr sheetDc = DcOf(display.debrisSheet.get());
    if (!sheetDc) {
        return true;
    }
    sheetDc->SetStretchMode(platform::StretchMode::ColorOnColor);
    sheetDc->FillRect({0, 0, game::debrisSheetWidth, game::debrisSheetHeight},
                      platform::Rgb(0, 0, 0));
    DcPtr tilesDc = DcOf(display.tiles.get());
    if (!tilesDc) {
        return true;
    }
    constexpr int kCell = 16;
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 32; ++column) {
            const int size = DebrisCellSize(column);
            const int inset = (kCell - size) / 2;
            platform::StretchBlt(*sheetDc, kCell * column + inset, kCell * row + inset, size, size,
                                 *tilesDc, assets::kSourceTileSize * column,
                                 assets::kSourceTileSize * row, assets::kSourceTileSize,
                                 assets::kSourceTileSize, platform::RasterOp::SourceCopy);
        }
    }
    return true;
}

// False when the stretched copy could not be made (the display reported it).
bool StretchBackground(DisplayDevice& display) {
    if (!game::rescaleAll && !game::rescaleBackground) {
        return true;
    }
    // Without a freshly loaded picture there is nothing to stretch; the old
    // stretched copy stays rather than turning black.
    if (!display.background) {
        return true;
    }
    if (RecreateBackgroundScaled(display, display.width, display.height) != platform::kOk) {
        return false;
    }
    {
        DcPtr targetDc = DcOf(display.backgroundScaled.get());
        if (targetDc) {
            targetDc->SetStretchMode(platform::StretchMode::Halftone);
            DcPtr sourceDc = DcOf(display.background.get());
            if (sourceDc) {
                platform::StretchBlt(*targetDc, 0, 0, display.width, display.height, *sourceDc, 0,
                                     0, display.frameImageSize.width, display.frameImageSize.height,
                                     platform::RasterOp::SourceCopy);
            } else {
                targetDc->FillRect({0, 0, display.width, display.height}, platform::Rgb(0, 0, 0));
            }
        }
    }
    display.background.reset(); // every later rescale comes with a reload
    return true;
}

} // namespace

void ResizeAssets(const RebuildSettings& settings) {
    std::unique_lock lock(game::assetLock);
    game::rebuilding = 1;
    game::resizeRequested = 0; // from here on a request means one more run
    if (!theDisplay) {
        game::rebuilding = 0;
        return;
    }
    DisplayDevice& display = *theDisplay;
    // A failure has released the display: nothing can be rebuilt, and trying
    // again would only report the same failure once more.
    if (!display.ddraw) {
        game::assetsReady = 1;
        return;
    }
    if (!game::firstRun && (game::reloadAll || game::reloadTiles || game::reloadBackground)) {
        if (ReloadSourceImages(display) == platform::kFail) {
            game::assetsReady = 1;
            return; // rebuilding stays set until a later run succeeds
        }
    }
    game::firstRun = 0;
    game::reloadAll = 0;
    game::reloadTiles = 0;
    game::reloadBackground = 0;

    // The font images may have been reloaded: measure them afresh.
    smallFontGlyphs = FontGlyphTable{};
    mediumFontGlyphs = FontGlyphTable{};
    largeFontGlyphs = FontGlyphTable{};
    MeasureFonts(display);

    // A surface that cannot be made has been reported and the display
    // released: the rebuild stops there, and rebuilding stays set so that
    // no frame is drawn from the surfaces that are gone.
    if (RecreateScaled(display, game::scaledStripWidth, game::scaledStripHeight) != platform::kOk) {
        game::assetsReady = 1;
        return;
    }
    StretchTiles(display, settings.halftoneStretch);
    if (!BuildDebrisSheet(display) || !StretchBackground(display)) {
        game::assetsReady = 1;
        return;
    }

    if (const int pause = settings.settlePauseMs; pause > 0) {
        platform::Sleep(static_cast<std::uint32_t>(pause));
    }
    lock.unlock();
    game::assetsReady = 1;
    game::rescaleAll = 0;
    game::rescaleBackground = 0;
    game::surfaceLostPending = 0;
    if (!game::firstLoadDone) {
        game::firstLoadDone = 1;
        // A frame may still be drawing the start-up picture.
        std::lock_guard pictureLock(display.startupImageLock);
        display.startupImage.reset();
    }
    ++game::assetGeneration;
    game::rebuilding = 0;
}

} // namespace display
