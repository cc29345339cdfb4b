#pragma once
// The display the frame tests and benchmarks draw on, made without a window:
// a video device of the given size with its primary, a black back buffer and
// a frame picture of one colour, installed as theDisplay; surfaces of one
// colour keyed black like the game's images; fonts whose glyphs are blocks.
// Header-only, so a benchmark links nothing more.
#include "display/DisplayDevice.h"
#include "display/FontGlyphTable.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "platform/VideoDevice.h"

#include <cstdint>
#include <memory>

namespace testsupport {

// Glyph i of the block fonts: small ones at x = 10 i, medium ones at x = 20 i.
inline constexpr int kSmallGlyphWidth = 8;
inline constexpr int kSmallGlyphHeight = 12;
inline constexpr int kMediumGlyphWidth = 16;
inline constexpr int kMediumGlyphHeight = 20;

// A system-memory surface filled with one colour; `keyed` gives it the black
// colour key the game's images carry.
inline std::unique_ptr<platform::Surface> MakeSurface(int width, int height, std::uint32_t fill,
                                                      bool keyed = true) {
    std::unique_ptr<platform::Surface> surface;
    display::theDisplay->ddraw->CreateSurface(
        {platform::kSurfaceOffscreen | platform::kSurfaceSystemMemory, width, height}, surface);
    platform::BlitFx fx;
    fx.fillColor = fill;
    surface->Blit(nullptr, nullptr, nullptr, platform::kBlitColorFill, &fx);
    if (keyed) {
        surface->SetColorKey({0, 0});
    }
    return surface;
}

// The shared values at their start, the screen of the given size and the
// display on it. `keyed` applies to the back buffer and the frame picture.
inline void InstallDisplay(int width, int height, bool keyed = true,
                           std::uint32_t backgroundFill = 0x203040) {
    game::ResetSharedState();
    game::screenWidth = width;
    game::screenHeight = height;
    display::theDisplay = std::make_unique<display::DisplayDevice>();
    display::theDisplay->ddraw = std::make_unique<platform::VideoDevice>(width, height);
    display::theDisplay->ddraw->CreateSurface({platform::kSurfacePrimary, 0, 0},
                                              display::theDisplay->primary);
    display::theDisplay->width = width;
    display::theDisplay->height = height;
    display::theDisplay->back = MakeSurface(width, height, 0, keyed);
    display::theDisplay->backgroundScaled = MakeSurface(width, height, backgroundFill, keyed);
}

// Small and medium fonts of one colour whose glyphs are blocks of the sizes
// above; the images are one row higher than the glyphs.
inline void InstallBlockFonts(std::uint32_t colour = 0xFFFFFF) {
    display::DisplayDevice& d = *display::theDisplay;
    d.smallFontSize = {256 * 10, kSmallGlyphHeight + 1};
    d.mediumFontSize = {256 * 20, kMediumGlyphHeight + 1};
    d.smallFont = MakeSurface(d.smallFontSize.width, d.smallFontSize.height, colour);
    d.mediumFont = MakeSurface(d.mediumFontSize.width, d.mediumFontSize.height, colour);
    for (int i = 0; i < display::FontGlyphTable::kMaxGlyphs; ++i) {
        display::smallFontGlyphs.glyphs[i] = {i * 10, 0, kSmallGlyphWidth, kSmallGlyphHeight};
        display::mediumFontGlyphs.glyphs[i] = {i * 20, 0, kMediumGlyphWidth, kMediumGlyphHeight};
    }
    display::smallFontGlyphs.count = display::mediumFontGlyphs.count =
        display::FontGlyphTable::kMaxGlyphs;
}

// Deals theGame a board of the given size on the installed display, with the
// block fonts and plain-coloured tile strip and fragment sheet, ready to
// draw: the display is up and the deal's rescale request is dropped.
inline game::Game& InstallBoard(int columns, int rows, int colours) {
    game::theGame = std::make_unique<game::Game>();
    game::Game& g = *game::theGame;
    g.columns = columns;
    g.rows = rows;
    g.colourCount = colours;
    g.NewGame();
    display::theDisplay->scaled = MakeSurface(31 * game::tileWidth, 8 * game::tileWidth, 0x80C040);
    display::theDisplay->debrisSheet = MakeSurface(32 * 16, 7 * 16, 0xC04080);
    InstallBlockFonts();
    game::displayReady = 1;
    game::firstLoadDone = 1;
    game::resizeRequested = 0;
    return g;
}

// The back buffer's pixel at (x, y) without its unused byte, or 0xDEADBEEF
// when the buffer cannot be locked.
inline std::uint32_t BackPixel(int x, int y) {
    platform::LockedPixels px;
    platform::Rect r{x, y, x + 1, y + 1};
    if (display::theDisplay->back->Lock(&r, px) != platform::kOk) {
        return 0xDEADBEEF;
    }
    const std::uint32_t value = px.pixels[0] & 0xFFFFFF;
    display::theDisplay->back->Unlock();
    return value;
}

} // namespace testsupport
