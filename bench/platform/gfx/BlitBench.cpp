// What one 1920 x 1080 frame costs: the background copy, 810 keyed 40 x 40
// tiles (a 30 x 27 board) and 6480 keyed 16 x 16 fragments (8 per tile),
// each beside a plain memcpy of the same bytes measured in the same run.
// The counter x_memcpy is the blits' time over the memcpy's.
#include "platform/VideoDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTiles = 810;
constexpr int kTile = 40;
constexpr int kFragments = 6480;
constexpr int kFragment = 16;

struct Scene {
    Scene() {
        SetVideoMemoryBudget(1ll << 30);
        device.CreateSurface({kSurfaceOffscreen, kWidth, kHeight}, back);
        device.CreateSurface({kSurfaceOffscreen, kWidth, kHeight}, background);
        device.CreateSurface({kSurfaceOffscreen, 31 * kTile, 8 * kTile}, tiles);
        device.CreateSurface({kSurfaceOffscreen, 32 * kFragment, 8 * kFragment}, fragments);
        PaintBackground(*background);
        PaintTiles(*tiles);
        PaintFragments(*fragments);
        tiles->SetColorKey({0, 0});
        fragments->SetColorKey({0, 0});
    }

    static Pixel Colour(int x, int y) { return 0x00203040u + x * 131 + y * 977; }

    static void PaintBackground(Surface& s) {
        LockedPixels p;
        s.Lock(nullptr, p);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                p.pixels[y * p.pitch + x] = Colour(x, y);
            }
        }
        s.Unlock();
    }

    // Like the game's tilesets: a round jewel in each cell, black (the key)
    // in the corners.
    static void PaintTiles(Surface& s) {
        LockedPixels p;
        s.Lock(nullptr, p);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const int dx = x % kTile - kTile / 2;
                const int dy = y % kTile - kTile / 2;
                const bool inside = dx * dx + dy * dy < (kTile / 2 - 1) * (kTile / 2 - 1);
                p.pixels[y * p.pitch + x] = inside ? Colour(x, y) | 1u : 0u;
            }
        }
        s.Unlock();
    }

    // Like the fragment sheet: column c holds a tile shrunk to s x s pixels,
    // centred in its 16 x 16 cell, black around it.
    static void PaintFragments(Surface& s) {
        static const int kSizes[8] = {14, 12, 8, 6, 4, 3, 2, 2};
        LockedPixels p;
        s.Lock(nullptr, p);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const int size = kSizes[(x / kFragment) / 4];
                const int lo = (kFragment - size) / 2;
                const int cx = x % kFragment;
                const int cy = y % kFragment;
                const bool inside = cx >= lo && cx < lo + size && cy >= lo && cy < lo + size;
                p.pixels[y * p.pitch + x] = inside ? Colour(x, y) | 1u : 0u;
            }
        }
        s.Unlock();
    }

    void CopyFrame() { back->Blit(nullptr, background.get(), nullptr, kBlitWait, nullptr); }

    void DrawTiles() {
        for (int i = 0; i < kTiles; ++i) {
            const int x = 40 + (i % 30) * kTile;
            const int y = 20 + (i / 30) * kTile;
            const Rect dst{x, y, x + kTile, y + kTile};
            const int sx = (i % 31) * kTile;
            const int sy = (i % 7) * kTile;
            const Rect src{sx, sy, sx + kTile, sy + kTile};
            back->Blit(&dst, tiles.get(), &src, kBlitSourceKey, nullptr);
        }
    }

    // spread: how far over the frame the fragments fly (the whole frame, or a
    // corner small enough to stay in the caches, which shows what the
    // copying itself costs apart from waiting for memory).
    void DrawFragments(int spreadX = kWidth, int spreadY = kHeight) {
        for (int i = 0; i < kFragments; ++i) {
            const int x = (i * 37) % (spreadX - kFragment);
            const int y = (i * 53) % (spreadY - kFragment);
            const Rect dst{x, y, x + kFragment, y + kFragment};
            const int sx = (i % 32) * kFragment;
            const int sy = (i % 7) * kFragment;
            const Rect src{sx, sy, sx + kFragment, sy + kFragment};
            back->Blit(&dst, fragments.get(), &src, kBlitWait | kBlitSourceKey, nullptr);
        }
    }

    VideoDevice device{kWidth, kHeight};
    std::unique_ptr<Surface> back, background, tiles, fragments;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Seconds per memcpy of `bytes`, measured now between two buffers.
double MemcpySeconds(std::size_t bytes, int copies) {
    std::vector<char> from(bytes, 1), to(bytes);
    const int rounds = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        for (int c = 0; c < copies; ++c) {
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / rounds;
}

template <typename Work>
void Run(benchmark::State& state, Work work, std::size_t baselineBytes, int baselineCopies) {
    Scene& scene = TheScene();
    const double baseline = MemcpySeconds(baselineBytes, baselineCopies);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t iterations = 0;
    for (auto _ : state) {
        work(scene);
        benchmark::ClobberMemory();
        ++iterations;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.counters["memcpy_ms"] = baseline * 1e3;
    state.counters["x_memcpy"] = took.count() / static_cast<double>(iterations) / baseline;
}

constexpr std::size_t kFrameBytes = std::size_t{kWidth} * kHeight * 4;

void FrameCopy(benchmark::State& state) {
    Run(
        state, [](Scene& s) { s.CopyFrame(); }, kFrameBytes, 1);
}
void FrameFill(benchmark::State& state) {
    const BlitFx fx{0x112233};
    Run(
        state, [&fx](Scene& s) { s.back->Blit(nullptr, nullptr, nullptr, kBlitColorFill, &fx); },
        kFrameBytes, 1);
}
void TileBlits(benchmark::State& state) {
    Run(
        state, [](Scene& s) { s.DrawTiles(); }, std::size_t{kTiles} * kTile * kTile * 4, 1);
}
void FragmentBlits(benchmark::State& state) {
    Run(
        state, [](Scene& s) { s.DrawFragments(); },
        std::size_t{kFragments} * kFragment * kFragment * 4, 1);
}
void FragmentBlitsInCache(benchmark::State& state) {
    Run(
        state, [](Scene& s) { s.DrawFragments(256, 128); },
        std::size_t{kFragments} * kFragment * kFragment * 4, 1);
}
// The goal: a whole frame's blits within 4 x two memcpy of the frame.
void WholeFrame(benchmark::State& state) {
    Run(
        state,
        [](Scene& s) {
            s.CopyFrame();
            s.DrawTiles();
            s.DrawFragments();
        },
        kFrameBytes, 2);
}

BENCHMARK(FrameCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(TileBlits)->Unit(benchmark::kMicrosecond);
BENCHMARK(FragmentBlits)->Unit(benchmark::kMicrosecond);
BENCHMARK(FragmentBlitsInCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace platform
