// One composed frame at 1920 x 1080 with the options screen open: the button
// bar and the options screen drawn from the real widget images, beside the
// same frame without panels and one plain copy of the frame buffer, all in
// one run. The panels (frame with panels less frame without) should cost
// less than the copy. The "Painted" runs draw every widget image through
// its mask each time instead of from the atlas's kept runs: the baseline.
#include "bench/support/BenchDisplay.h"
#include "display/DisplayDevice.h"
#include "display/FrameComposer.h"
#include "display/PanelHost.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/WorkingFolder.h"
#include "ui/ScreenBuilder.h"
#include "ui/Toolkit.h"

#include "platform/VideoDevice.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int W = 1920, H = 1080;

void SetUpFrame() {
    if (theDisplay) {
        return;
    }
    // A scratch game folder holding the game's widget images.
    const fs::path folder =
        fs::temp_directory_path() / ("puzzle-bench-ui-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::error_code error;
    fs::create_directory_symlink(fs::path(PUZZLE_GAME_DIR) / "graphics", folder / "graphics",
                                 error);
    fs::create_symlink(fs::path(PUZZLE_GAME_DIR) / "images.ini", folder / "images.ini", error);
    game::SetWorkingFolder(folder.string());
    bench::InstallDisplay(W, H, false);

    theGame = std::make_unique<Game>();
    theGame->NewGame();
    if (!ui::CreateImageAtlas(game::InWorkingFolder("images.ini")) || !ui::CreateFontSet() ||
        !ui::BuildScreens()) {
        std::fprintf(stderr, "the widget screens could not be built\n");
        std::exit(1);
    }
    displayReady = 1;
    firstLoadDone = 1;
    assetsReady = 1;
    resizeRequested = 0;
    rebuilding = 0;
    optionsShown = 1;
}

void BM_FrameWithPanels(benchmark::State& state) {
    SetUpFrame();
    ui::SyncOptionsRadios();
    ui::theImageAtlas->KeepPictures(state.range(0) != 0);
    for (auto _ : state) {
        ComposeFrame();
    }
    ui::theImageAtlas->KeepPictures(true);
}

// The panels' share alone: the bar and the options screen drawn onto the
// back buffer.
void BM_PanelsOnly(benchmark::State& state) {
    SetUpFrame();
    ui::SyncOptionsRadios();
    ui::theImageAtlas->KeepPictures(state.range(0) != 0);
    for (auto _ : state) {
        DrawPanelGroups({kButtonBar, kOptionsScreen});
    }
    ui::theImageAtlas->KeepPictures(true);
}

void BM_FrameWithoutPanels(benchmark::State& state) {
    SetUpFrame();
    PanelHost* host = GetPanelHost();
    SetPanelHost(nullptr);
    for (auto _ : state) {
        ComposeFrame();
    }
    SetPanelHost(host);
}

void BM_OneFrameCopy(benchmark::State& state) {
    SetUpFrame();
    auto copy = bench::MakeSurface(W, H, 0, false);
    for (auto _ : state) {
        copy->Blit(nullptr, theDisplay->back.get(), nullptr, platform::kBlitWait, nullptr);
    }
}

} // namespace

BENCHMARK(BM_OneFrameCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithoutPanels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithPanels)->Unit(benchmark::kMillisecond)->Arg(1);
BENCHMARK(BM_PanelsOnly)->Unit(benchmark::kMillisecond)->Arg(1);
BENCHMARK(BM_FrameWithPanels)
    ->Unit(benchmark::kMillisecond)
    ->Arg(0)
    ->Name("BM_FrameWithPanelsPainted");
BENCHMARK(BM_PanelsOnly)->Unit(benchmark::kMillisecond)->Arg(0)->Name("BM_PanelsOnlyPainted");
BENCHMARK(BM_FrameWithoutPanels)
    ->Unit(benchmark::kMillisecond)
    ->Name("BM_FrameWithoutPanels_again");
BENCHMARK(BM_OneFrameCopy)->Unit(benchmark::kMillisecond)->Name("BM_OneFrameCopy_again");
