// One composed frame at 1920 x 1080 on the largest board, with every tile
// highlighted and every fragment flying, against two plain copies of the
// frame buffer measured in the same run.
#include "display/DisplayDevice.h"
#include "display/FontGlyphTable.h"
#include "display/FrameComposer.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "tests/support/ProgramDisplay.h"

#include "platform/VideoDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A checkered picture so keyed copies really skip some pixels.
void Checker(platform::Surface& surface, int cell) {
    platform::BlitFx black;
    for (int y = 0; y < surface.Height(); y += cell) {
        // Rows of cells alternate their starting x, and the step is two cells, so only every other
        // cell gets a fill, and only its top-left cell/2 square. For cell 8, row 0 fills 4 x 4
        // squares at x 0, 16, 32…, and row 8 fills them at x 8, 24…
        for (int x = (y / cell) % 2 * cell; x < surface.Width(); x += 2 * cell) {
            platform::Rect r{x, y, x + cell / 2, y + cell / 2};
            surface.Blit(&r, nullptr, nullptr, platform::kBlitColorFill, &black);
        }
    }
}

// The working folder is named after the process id, so two benchmark processes at once each write
// to a folder of their own.
void SetUpFrame() {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("puzzle-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    platform::SetWorkingFolder(folder);
    testsupport::InstallDisplay(kWidth, kHeight);

    // A 30 x 27 board gives the 810 tiles counted below.
    game::Game& g = testsupport::InstallBoard(30, 27, 5);
    Checker(*display::theDisplay->scaled, game::tileWidth);
    Checker(*display::theDisplay->debrisSheet, 8);

    for (int x = 0; x < g.columns; ++x) {
        for (int y = 0; y < g.rows; ++y) {
            game::Tile& tile = g.TileAt(x, y);
            tile.appearing = 0;
            tile.marked = 1;
            for (int j = 0; j < game::kFragmentsPerSlot; ++j) {
                game::Particle& p = g.FragmentAt(x, y, j);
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
    game::showFps = 1;
}

void BM_ComposeFrame(benchmark::State& state) {
    SetUpFrame();
    for (auto _ : state) {
        display::ComposeWholeFrame();
    }
    // 30 x 27 x 8 = 6480: the board's cells times eight fragments each, as written here; the
    // figure is not read from kFragmentsPerSlot.
    state.counters["fragments"] = 30 * 27 * 8;
}

void BM_TwoFrameCopies(benchmark::State& state) {
    // Runs first in the registration order, so it may find no display yet; the later rerun finds
    // the one the compose run left.
    if (!display::theDisplay) {
        SetUpFrame();
    }
    auto copy = testsupport::MakeSurface(kWidth, kHeight, 0);
    for (auto _ : state) {
        // Out of the back buffer and back into it: two full-frame copies per iteration, and the
        // back buffer keeps its picture.
        copy->Blit(nullptr, display::theDisplay->back.get(), nullptr, platform::kBlitWait, nullptr);
        display::theDisplay->back->Blit(nullptr, copy.get(), nullptr, platform::kBlitWait, nullptr);
    }
}

} // namespace

// The copies are measured before and after the composed frame, so a change in machine speed during
// the run shows as a gap between the two.
BENCHMARK(BM_TwoFrameCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoFrameCopies)->Unit(benchmark::kMillisecond)->Name("BM_TwoFrameCopies_again");
