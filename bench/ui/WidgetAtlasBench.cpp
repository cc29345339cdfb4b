// The widget atlas's share of start-up: with the screens built from the
// game's widget images (the atlas scaled to the screen), every widget image
// kept as its picture, at 1920 x 1080, 1024 x 768 and 800 x 600. The "whole"
// runs (third argument 1) make the whole scaled atlas bitmaps first and keep
// the pictures from them: the baseline. Loading the images is left out of
// the time; memory kept for reuse is handed back between runs, so large
// buffers cost their page faults as on a fresh start.
#include "bench/ui/WidgetFolder.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "platform/VideoDevice.h"
#include "ui/ImageAtlas.h"
#include "ui/ScreenBuilder.h"
#include "ui/Toolkit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

void SetUpFolder() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    benchsupport::EnterWidgetFolder("atlas");
    game::theGame = std::make_unique<game::Game>();
}

// Arguments: screen width, height, and 1 to make the whole scaled bitmaps.
void BM_WidgetScreens(benchmark::State& state) {
    SetUpFolder();
    game::screenWidth = static_cast<int>(state.range(0));
    game::screenHeight = static_cast<int>(state.range(1));
    const bool whole = state.range(2) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::ReleaseKeptPixels();
        const bool built = ui::CreateImageAtlas(platform::InWorkingFolder("images.ini")) &&
                           ui::CreateFontSet() && ui::BuildScreens();
        state.ResumeTiming();
        if (!built || (whole && ui::theImageAtlas->ImageContext() == nullptr) ||
            !ui::KeepOnlyWidgetImages()) {
            state.SkipWithError("the widget screens could not be built");
            break;
        }
        state.PauseTiming();
        ui::DestroyToolkit();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_WidgetScreens)
    ->Unit(benchmark::kMillisecond)
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({1024, 768, 0})
    ->Args({1024, 768, 1})
    ->Args({800, 600, 0})
    ->Args({800, 600, 1});
