// One refill of the music stream: decoding half a buffer of sound. It has
// to stay far below the time that half takes to play (3.7 s at 44.1 kHz
// stereo); the figure to watch is percent_of_playing_time (goal: under 1).
// Baseline in the same run: copying the same amount of sound.
#include "audio/MusicStream.h"
#include "audio/VorbisSource.h"
#include "tests/support/OggWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kHalf = audio::MusicStream::kHalfBytes;

// 20 seconds of a busy stereo signal (tones and noise) at the quality the
// game's music is made with: a refill decodes as much as it would in play.
const std::filesystem::path& GeneratedPiece() {
    // Made once per run, removed when the run ends.
    struct Piece {
        std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("puzzle-bench-music-" + std::to_string(getpid()) + ".ogg");
        Piece() {
            const int rate = 44100;
            const std::size_t frames = 20 * rate;
            std::vector<float> samples = soundtest::StereoSweep(frames, rate);
            std::mt19937 noise(5);
            std::uniform_real_distribution<float> hiss(-0.15f, 0.15f);
            for (float& s : samples) {
                s = 0.8f * s + hiss(noise);
            }
            soundtest::WriteOgg(file, 2, rate, samples, 0.4f);
        }
        ~Piece() {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    };
    static const Piece piece;
    return piece.file;
}

void Refill(benchmark::State& state, const std::filesystem::path& file) {
    audio::VorbisSource source;
    if (!source.Open(file.c_str())) {
        state.SkipWithError("cannot open the piece");
        return;
    }
    std::vector<std::uint8_t> half(kHalf);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        source.ReadLooping(half);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(half.data());
    }
    const double playing = static_cast<double>(kHalf) / (source.Rate() * source.Channels() * 2.0);
    state.counters["playing_time_s"] = playing;
    state.counters["percent_of_playing_time"] =
        100.0 * seconds / static_cast<double>(state.iterations()) / playing;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHalf));
}

void BM_RefillHalf_Generated(benchmark::State& state) {
    Refill(state, GeneratedPiece());
}
BENCHMARK(BM_RefillHalf_Generated)->Unit(benchmark::kMillisecond);

// The game's own piece, when the game folder has been built.
void BM_RefillHalf_GameMusic(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::path(PUZZLE_GAME_DIR) / "music.ogg";
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("no music.ogg in the game folder");
        return;
    }
    Refill(state, file);
}
BENCHMARK(BM_RefillHalf_GameMusic)->Unit(benchmark::kMillisecond);

void BM_Baseline_CopyHalf(benchmark::State& state) {
    std::vector<std::uint8_t> from(kHalf, 1), to(kHalf);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kHalf);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHalf));
}
BENCHMARK(BM_Baseline_CopyHalf)->Unit(benchmark::kMillisecond);

} // namespace
