// A full-screen frame on its way to the window, beside the plain copy of
// the same frame buffer measured in the same run.
#include "platform/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

std::vector<std::uint32_t>& Frame() {
    static std::vector<std::uint32_t> frame(static_cast<std::size_t>(kWidth) * kHeight, 0x336699);
    return frame;
}

void BM_CopyFrameBaseline(benchmark::State& state) {
    std::vector<std::uint32_t> target(Frame().size());
    for (auto _ : state) {
        std::copy(Frame().begin(), Frame().end(), target.begin());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Frame().size()) * 4);
}
BENCHMARK(BM_CopyFrameBaseline);

// The render thread's share: the copy into the hand-over buffer.
void BM_SubmitFrame(benchmark::State& state) {
    for (auto _ : state) {
        platform::ShowFrame(Frame().data(), kWidth, kHeight, kWidth);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Frame().size()) * 4);
}
BENCHMARK(BM_SubmitFrame);

std::intptr_t Procedure(platform::WindowHandle window, platform::MessageId id,
                        std::uintptr_t wParam, std::intptr_t lParam) {
    return platform::DefWindowProc(window, id, wParam, lParam);
}

// Both shares: the hand-over and the window thread putting it on screen
// (SDL's dummy driver: a blit into the window's memory surface).
void BM_SubmitAndShowFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    platform::RegisterWindowClass({"BenchClass", Procedure});
    platform::WindowHandle window =
        platform::CreateMainWindow("BenchClass", "Bench", 0, 0, kWidth, kHeight);
    if (window == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    platform::ShowWindow(window, platform::ShowCommand::Show);
    platform::Message message;
    for (auto _ : state) {
        platform::ShowFrame(Frame().data(), kWidth, kHeight, kWidth);
        while (platform::PeekMessage(message, platform::PeekMode::Remove)) {
            platform::DispatchMessage(message);
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Frame().size()) * 4);
    platform::DestroyWindow(window);
}
BENCHMARK(BM_SubmitAndShowFrame);

} // namespace
