// The asset rebuild for a 1920 x 1080 screen and the largest board
// (30 x 27), and the decoding of a tileset, each beside a baseline measured
// in the same run: a plain copy of as many pixels as the rebuild writes, and
// libpng's own decoding of the same files (for the rebuild after lost
// surfaces, of every picture it reads again). The rebuild's fixed 100 ms pause
// is left out.
#include <benchmark/benchmark.h>

#include "assets/PngDecoder.h"
#include "display/AssetPipeline.h"
#include "display/DisplayDevice.h"
#include "game/Globals.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// The board area of a 1920 x 1080 screen holds 30 columns of 48 and 27 rows
// of 38 pixels; tiles are square, so 38.
constexpr int kTile = 38;
// Rebuilds without the pause that lets the game's screen settle.
constexpr display::RebuildSettings kNoPause{0, true};

std::filesystem::path GameFile(const char* name) {
    return std::filesystem::path(PUZZLE_GAME_DIR) / name;
}

// The game's own pictures in a scratch working folder, and a display made
// from them as start-up makes it.
class BenchDisplay {
public:
    BenchDisplay() {
        char pattern[] = "/tmp/display-bench.XXXXXX";
        folder = ::mkdtemp(pattern);
        for (const char* name : {"init.png", "fruits1.tls", "mainfrm.png", "small.fnt",
                                 "medium.fnt", "large.fnt", "debris.png", "loading.png"}) {
            std::error_code ec;
            std::filesystem::copy_file(GameFile(name), folder / name, ec);
            if (ec) {
                error = std::string("missing game file ") + name + " (build the game data first)";
                return;
            }
        }
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        game::screenWidth = kScreenWidth;
        game::screenHeight = kScreenHeight;
        game::uiScale = 0.9f;
        game::iconWidth = 90;
        game::tileWidth = game::tileHeight = kTile;
        game::scaledStripWidth = 31 * kTile;
        game::scaledStripHeight = 8 * kTile;
        display::theDisplay = std::make_unique<display::DisplayDevice>();
        display::theDisplay->width = kScreenWidth;
        display::theDisplay->height = kScreenHeight;
        if (display::InitDisplay(*display::theDisplay) != platform::kOk) {
            error = "the display could not be made";
            return;
        }
        // The board layout gives the fragment sheet the debris picture's size.
        game::debrisSheetWidth = game::debrisWidth.load();
        game::debrisSheetHeight = game::debrisHeight.load();
        display::ResizeAssets(kNoPause); // the first run after start-up
    }
    ~BenchDisplay() {
        if (display::theDisplay) {
            display::ReleaseDisplay(*display::theDisplay);
            display::theDisplay.reset();
        }
        std::error_code ec;
        if (!previous.empty()) {
            std::filesystem::current_path(previous, ec);
        }
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
    std::string error;
};

BenchDisplay& Display() {
    static BenchDisplay display;
    return display;
}

// False, with the benchmark skipped, when the display could not be made.
bool DisplayMade(benchmark::State& state) {
    if (!Display().error.empty()) {
        state.SkipWithError(Display().error.c_str());
        return false;
    }
    return true;
}

std::int64_t RebuiltPixels(bool withBackground) {
    std::int64_t pixels = std::int64_t{31 * kTile} * (8 * kTile) +
                          std::int64_t{game::debrisSheetWidth} * game::debrisSheetHeight;
    if (withBackground) {
        pixels += std::int64_t{kScreenWidth} * kScreenHeight;
    }
    return pixels;
}

// A new board: the tiles and the fragment sheet are rebuilt.
void BM_ResizeAssets_NewBoard(benchmark::State& state) {
    if (!DisplayMade(state)) {
        return;
    }
    for (auto _ : state) {
        game::resizeRequested = 1;
        display::ResizeAssets(kNoPause);
    }
    state.counters["pixels"] = static_cast<double>(RebuiltPixels(false));
}

// After lost surfaces: every picture is read again and the frame picture
// stretched to the screen as well.
void BM_ResizeAssets_ReloadAll(benchmark::State& state) {
    if (!DisplayMade(state)) {
        return;
    }
    for (auto _ : state) {
        game::reloadAll = 1;
        game::rescaleAll = 1;
        game::resizeRequested = 1;
        display::ResizeAssets(kNoPause);
    }
    state.counters["pixels"] = static_cast<double>(RebuiltPixels(true));
}

void CopyBaseline(benchmark::State& state, bool withBackground) {
    if (!DisplayMade(state)) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(RebuiltPixels(withBackground));
    std::vector<std::uint32_t> from(count, 0x123456);
    std::vector<std::uint32_t> to(count);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), count * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(count);
}

void BM_Baseline_CopyNewBoardPixels(benchmark::State& state) {
    CopyBaseline(state, false);
}
void BM_Baseline_CopyReloadAllPixels(benchmark::State& state) {
    CopyBaseline(state, true);
}

void BM_DecodeTileset(benchmark::State& state) {
    const std::string path = GameFile("fruits1.tls").string();
    assets::DecodedPng image;
    if (!assets::DecodePng(path, image)) {
        state.SkipWithError("fruits1.tls does not decode");
        return;
    }
    for (auto _ : state) {
        assets::DecodedPng decoded;
        assets::DecodePng(path, decoded);
        benchmark::DoNotOptimize(decoded.pixels.data());
    }
}

// libpng's own whole-image decoding of a file to 24-bit pixels; false when
// it does not decode.
bool DecodeWithLibpng(const std::string& path, std::vector<png_byte>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    image.format = PNG_FORMAT_BGR;
    pixels.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    return true;
}

// libpng's own whole-image decoding of the same file to 24-bit pixels.
void BM_Baseline_LibpngDecodeTileset(benchmark::State& state) {
    const std::string path = GameFile("fruits1.tls").string();
    for (auto _ : state) {
        std::vector<png_byte> pixels;
        if (!DecodeWithLibpng(path, pixels)) {
            state.SkipWithError("fruits1.tls does not decode");
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

// libpng's own whole-image decoding of every picture the rebuild after lost
// surfaces reads again: what that rebuild cannot do without.
void BM_Baseline_LibpngDecodeReloadedFiles(benchmark::State& state) {
    static constexpr const char* kFiles[] = {"loading.png", "fruits1.tls", "mainfrm.png",
                                             "debris.png",  "small.fnt",   "medium.fnt",
                                             "large.fnt"};
    std::vector<png_byte> pixels;
    for (auto _ : state) {
        for (const char* name : kFiles) {
            if (!DecodeWithLibpng(GameFile(name).string(), pixels)) {
                state.SkipWithError("a game picture does not decode");
                return;
            }
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}

} // namespace

BENCHMARK(BM_ResizeAssets_NewBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_CopyNewBoardPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeAssets_ReloadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_CopyReloadAllPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_LibpngDecodeReloadedFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTileset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_LibpngDecodeTileset)->Unit(benchmark::kMillisecond);
