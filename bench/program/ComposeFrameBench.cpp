// One composed frame at 1920 x 1080 on the largest board, with every tile
// highlighted and every fragment flying, against two plain copies of the
// frame buffer measured in the same run.
#include "bench/support/BenchDisplay.h"
#include "display/DisplayDevice.h"
#include "display/FontGlyphTable.h"
#include "display/FrameComposer.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/WorkingFolder.h"

#include "platform/VideoDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int W = 1920, H = 1080;

// A checkered picture so keyed copies really skip some pixels.
void Checker(platform::Surface& surface, int cell) {
    platform::BlitFx black;
    for (int y = 0; y < surface.Height(); y += cell) {
        for (int x = (y / cell) % 2 * cell; x < surface.Width(); x += 2 * cell) {
            platform::Rect r{x, y, x + cell / 2, y + cell / 2};
            surface.Blit(&r, nullptr, nullptr, platform::kBlitColorFill, &black);
        }
    }
}

void SetUpFrame() {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("puzzle-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    game::SetWorkingFolder(folder);
    bench::InstallDisplay(W, H);

    theGame = std::make_unique<Game>();
    Game& g = *theGame;
    g.columns = 30;
    g.rows = 27;
    g.colourCount = 5;
    g.NewGame();
    const int t = tileWidth;
    theDisplay->scaled = bench::MakeSurface(31 * t, 8 * t, 0x80C040);
    Checker(*theDisplay->scaled, t);
    theDisplay->debrisSheet = bench::MakeSurface(32 * 16, 7 * 16, 0xC04080);
    Checker(*theDisplay->debrisSheet, 8);
    // Fonts: a plain strip of 10-pixel glyphs.
    theDisplay->smallFont = bench::MakeSurface(2560, 13, 0xFFFFFF);
    theDisplay->mediumFont = bench::MakeSurface(5120, 21, 0xFFFFFF);
    theDisplay->smallFontSize = {2560, 13};
    theDisplay->mediumFontSize = {5120, 21};
    for (int i = 0; i < FontGlyphTable::kMaxGlyphs; ++i) {
        smallFontGlyphs.glyphs[i] = {i * 10, 0, 8, 12};
        mediumFontGlyphs.glyphs[i] = {i * 20, 0, 16, 20};
    }
    smallFontGlyphs.count = mediumFontGlyphs.count = FontGlyphTable::kMaxGlyphs;

    for (int x = 0; x < g.columns; ++x) {
        for (int y = 0; y < g.rows; ++y) {
            Tile& tile = g.TileAt(x, y);
            tile.appearing = 0;
            tile.marked = 1;
            for (int j = 0; j < kFragmentsPerSlot; ++j) {
                Particle& p = g.FragmentAt(x, y, j);
                p = tile;
                p.kind = j % 7;
                p.frame = 0;
                p.startX = p.posX = tile.posX;
                p.startY = p.posY = tile.posY;
                p.homeX = p.posX + 480;
                p.homeY = p.posY + 320;
                // Slow enough to stay alive, and on the screen, for the
                // whole measurement.
                p.step = 0;
                p.steps = 1 << 28;
            }
        }
    }
    displayReady = 1;
    firstLoadDone = 1;
    assetsReady = 1;
    resizeRequested = 0;
    rebuilding = 0;
    showFps = 1;
}

void BM_ComposeFrame(benchmark::State& state) {
    SetUpFrame();
    for (auto _ : state) {
        ComposeFrame();
    }
    state.counters["fragments"] = 30 * 27 * 8;
}

void BM_TwoFrameCopies(benchmark::State& state) {
    if (!theDisplay) {
        SetUpFrame();
    }
    auto copy = bench::MakeSurface(W, H, 0);
    for (auto _ : state) {
        copy->Blit(nullptr, theDisplay->back.get(), nullptr, platform::kBlitWait, nullptr);
        theDisplay->back->Blit(nullptr, copy.get(), nullptr, platform::kBlitWait, nullptr);
    }
}

} // namespace

BENCHMARK(BM_TwoFrameCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoFrameCopies)->Unit(benchmark::kMillisecond)->Name("BM_TwoFrameCopies_again");
