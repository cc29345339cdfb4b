// One whole pass of a frame at 1920 x 1080 on the largest board at rest:
// composed in the back buffer, presented to the primary, handed over to the
// window and put into the window's surface (SDL's dummy driver), beside two
// plain frame copies rotating over five buffers, so that the baseline does
// not find its frames in the caches either. Then a pass while a group of
// twelve tiles is hovered: only their cells are drawn and sent.
#include "display/DisplayDevice.h"
#include "display/FontGlyphTable.h"
#include "display/FrameComposer.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/Random.h"
#include "platform/Files.h"
#include "tests/support/ProgramDisplay.h"

#include "platform/VideoDevice.h"
#include "platform/Window.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

std::intptr_t Procedure(platform::WindowHandle window, platform::MessageId id,
                        std::uintptr_t wParam, std::intptr_t lParam) {
    return platform::DefWindowProc(window, id, wParam, lParam);
}

platform::WindowHandle SetUpPass() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("puzzle-pass-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    platform::SetWorkingFolder(folder);
    platform::RegisterWindowClass({"PassBench", Procedure});
    platform::SetDesktopSizeOverride(kWidth, kHeight);
    platform::WindowHandle window =
        platform::CreateMainWindow("PassBench", "Bench", 0, 0, kWidth, kHeight);
    if (window == nullptr) {
        return nullptr;
    }
    platform::ShowWindow(window, platform::ShowCommand::Show);
    testsupport::InstallDisplay(kWidth, kHeight);
    game::Game& g = testsupport::InstallBoard(30, 27, 5);
    for (int x = 0; x < g.columns; ++x) {
        for (int y = 0; y < g.rows; ++y) {
            g.TileAt(x, y).appearing = 0; // a board at rest
        }
    }
    return window;
}

// One pass: the frame composed (whole or where it changed), then the window
// thread's share, the frame put into the window's surface.
void Pass(void (*compose)()) {
    compose();
    platform::Message message;
    while (platform::PeekMessage(message, platform::PeekMode::Remove)) {
        platform::DispatchMessage(message);
    }
}

void BM_WholeFramePass(benchmark::State& state) {
    static platform::WindowHandle window = SetUpPass();
    if (window == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        Pass(display::ComposeWholeFrame);
    }
}

void BM_HoveredGroupPass(benchmark::State& state) {
    static platform::WindowHandle window = SetUpPass();
    if (window == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    game::Game& g = *game::theGame;
    for (int x = 10; x < 14; ++x) {
        for (int y = 10; y < 13; ++y) {
            g.TileAt(x, y).marked = 1;
        }
    }
    display::ComposeWholeFrame();
    for (auto _ : state) {
        Pass(display::ComposeFrame);
    }
    for (int x = 10; x < 14; ++x) {
        for (int y = 10; y < 13; ++y) {
            g.TileAt(x, y).marked = 0;
            g.TileAt(x, y).frame = 0;
        }
    }
}

// The passes of a new deal's grow-in: every tile starts growing from a
// random frame (as a deal leaves them) and the frames that follow are
// composed as the render loop composes them, only where they changed, until
// every tile rests. One iteration is a whole grow-in of `passes` passes.
void BM_GrowInPasses(benchmark::State& state) {
    static platform::WindowHandle window = SetUpPass();
    if (window == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    game::Game& g = *game::theGame;
    std::int64_t passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int x = 0; x < g.columns; ++x) {
            for (int y = 0; y < g.rows; ++y) {
                g.TileAt(x, y).appearing = 1;
                g.TileAt(x, y).frame = game::MixedDraw(g.animFrames);
            }
        }
        Pass(display::ComposeWholeFrame);
        state.ResumeTiming();
        for (int pass = 0; pass < g.animFrames; ++pass) {
            Pass(display::ComposeFrame);
            ++passes;
        }
    }
    state.counters["passes"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
    for (int x = 0; x < g.columns; ++x) {
        for (int y = 0; y < g.rows; ++y) {
            g.TileAt(x, y).appearing = 0;
        }
    }
}

void BM_TwoFrameCopiesOverFiveBuffers(benchmark::State& state) {
    const std::size_t count = std::size_t{kWidth} * kHeight;
    std::array<std::vector<std::uint32_t>, 5> buffers;
    for (auto& b : buffers) {
        b.assign(count, 0x123456);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        std::memcpy(buffers[(i + 1) % 5].data(), buffers[i % 5].data(), count * 4);
        std::memcpy(buffers[(i + 2) % 5].data(), buffers[(i + 3) % 5].data(), count * 4);
        benchmark::ClobberMemory();
        ++i;
    }
}

} // namespace

BENCHMARK(BM_TwoFrameCopiesOverFiveBuffers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFramePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoveredGroupPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowInPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoFrameCopiesOverFiveBuffers)
    ->Unit(benchmark::kMillisecond)
    ->Name("BM_TwoFrameCopiesOverFiveBuffers_again");
