// One composed frame at 1920 x 1080 with the options screen open: the button
// bar and the options screen drawn from the real widget images, beside the
// same frame without panels and one plain copy of the frame buffer, all in
// one run. The panels (frame with panels less frame without) should cost
// less than the copy. The "Painted" runs draw every widget image through
// its mask each time instead of from the atlas's kept runs: the baseline.
#include "bench/ui/WidgetFolder.h"
#include "display/DisplayDevice.h"
#include "display/FrameComposer.h"
#include "display/PanelHost.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "tests/support/ProgramDisplay.h"
#include "ui/ImageAtlas.h"
#include "ui/ScreenBuilder.h"
#include "ui/Toolkit.h"

#include "platform/VideoDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

void SetUpFrame() {
    if (display::theDisplay) {
        return;
    }
    benchsupport::EnterWidgetFolder("ui");
    testsupport::InstallDisplay(kWidth, kHeight, false);

    game::theGame = std::make_unique<game::Game>();
    game::theGame->NewGame();
    if (!ui::CreateImageAtlas(platform::InWorkingFolder("images.ini")) || !ui::CreateFontSet() ||
        !ui::BuildScreens()) {
        std::fprintf(stderr, "the widget screens could not be built\n");
        std::exit(1);
    }
    // The painted runs paint from the whole scaled atlas bitmaps.
    ui::theImageAtlas->ImageContext();
    game::displayReady = 1;
    game::firstLoadDone = 1;
    game::resizeRequested = 0; // the deal asks for a rescale the frames do without
    game::optionsShown = 1;
}

void BM_FrameWithPanels(benchmark::State& state) {
    SetUpFrame();
    ui::SyncOptionsRadios();
    ui::theImageAtlas->KeepPictures(state.range(0) != 0);
    for (auto _ : state) {
        display::ComposeWholeFrame();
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
        display::DrawPanelGroups({display::kButtonBar, display::kOptionsScreen});
    }
    ui::theImageAtlas->KeepPictures(true);
}

void BM_FrameWithoutPanels(benchmark::State& state) {
    SetUpFrame();
    display::PanelHost* host = display::GetPanelHost();
    display::SetPanelHost(nullptr);
    for (auto _ : state) {
        display::ComposeWholeFrame();
    }
    SetPanelHost(host);
}

// The three side by side in every iteration, so a busy machine slows them
// alike: a frame with panels, the same frame without them and one plain
// copy. The counters are milliseconds per iteration; "panels" is the first
// less the second, to be set beside "copy". Argument 0 paints the widget
// images each time (the baseline).
void BM_PanelsBesideACopy(benchmark::State& state) {
    SetUpFrame();
    ui::SyncOptionsRadios();
    ui::theImageAtlas->KeepPictures(state.range(0) != 0);
    display::PanelHost* host = display::GetPanelHost();
    auto copy = testsupport::MakeSurface(kWidth, kHeight, 0, false);
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> with{0}, without{0}, copying{0};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        display::ComposeWholeFrame();
        const auto t1 = Clock::now();
        display::SetPanelHost(nullptr);
        display::ComposeWholeFrame();
        SetPanelHost(host);
        const auto t2 = Clock::now();
        copy->Blit(nullptr, display::theDisplay->back.get(), nullptr, platform::kBlitWait, nullptr);
        const auto t3 = Clock::now();
        with += t1 - t0;
        without += t2 - t1;
        copying += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["with"] = with.count() / n;
    state.counters["without"] = without.count() / n;
    state.counters["panels"] = (with - without).count() / n;
    state.counters["copy"] = copying.count() / n;
    ui::theImageAtlas->KeepPictures(true);
}

void BM_OneFrameCopy(benchmark::State& state) {
    SetUpFrame();
    auto copy = testsupport::MakeSurface(kWidth, kHeight, 0, false);
    for (auto _ : state) {
        copy->Blit(nullptr, display::theDisplay->back.get(), nullptr, platform::kBlitWait, nullptr);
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
BENCHMARK(BM_PanelsBesideACopy)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(0);
