// The hint search and a click's removal on the largest offered board
// (30 x 27), each beside the plain one-flood-fill-per-slot scan in the same
// run, since these machines are too noisy for absolute figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "tests/game/ReferenceScan.h"

namespace {

std::uint32_t StillClock() {
    return 0;
}

// A dealt 30 x 27 board of the given number of kinds, its tiles settled,
// in a scratch working folder (a click writes the undo file).
struct LargestBoard {
    explicit LargestBoard(int kinds) {
        char pattern[] = "/tmp/gamebench.XXXXXX";
        folder = ::mkdtemp(pattern);
        platform::SetWorkingFolder(folder);
        game::SetClockSources(&StillClock, &StillClock);
        game::screenWidth = 1600;
        game::screenHeight = 1200;
        game = std::make_unique<game::Game>();
        game->columns = 30;
        game->rows = 27;
        game->colourCount = kinds;
        game->NewGame();
        std::mt19937 random(kinds);
        for (int x = 0; x < 30; ++x) {
            for (int y = 0; y < 27; ++y) {
                game::Tile& tile = game->TileAt(x, y);
                tile.kind = static_cast<int>(random() % kinds);
                tile.appearing = 0;
            }
        }
        dealt = *game->tiles;
        game::cursorX = game->originX + 15 * game::tileWidth + game::tileWidth / 2;
        game::cursorY = game->originY + 26 * game::tileHeight + game::tileHeight / 2;
    }
    ~LargestBoard() {
        game.reset();
        platform::SetWorkingFolder("");
        std::filesystem::remove_all(folder);
    }
    void Reset() {
        *game->tiles = dealt;
        game->running = 1;
    }

    std::string folder;
    std::unique_ptr<game::Game> game;
    game::TileGrid dealt;
};

void BM_FindBestGroup_OnePass(benchmark::State& state) {
    LargestBoard board(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.game->FindBestGroup());
    }
}

void BM_FindBestGroup_PlainScan(benchmark::State& state) {
    LargestBoard board(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference::FindBestGroup(*board.game));
    }
}

// A click: fill, removal, gravity and closing up. The undo file is aimed at
// a folder that does not exist, so the figures are the rules' own work.
void BM_Removal_Game(benchmark::State& state) {
    LargestBoard board(3);
    platform::SetWorkingFolder(board.folder + "/absent");
    for (auto _ : state) {
        board.Reset();
        board.game->ClickBoard(game::cursorX, game::cursorY);
    }
}

void BM_Removal_PlainScan(benchmark::State& state) {
    LargestBoard board(3);
    platform::SetWorkingFolder(board.folder + "/absent");
    game::Game& g = *board.game;
    const int x = (game::cursorX - g.originX) / game::tileWidth,
              y = (game::cursorY - g.originY) / game::tileHeight;
    for (auto _ : state) {
        board.Reset();
        g.SaveUndoPoint();
        reference::FloodFill(g, x, y);
        for (int cx = 0; cx < g.columns; ++cx) {
            for (int cy = 0; cy < g.rows; ++cy) {
                game::Tile& tile = g.TileAt(cx, cy);
                if (tile.marked) {
                    int kind = tile.kind;
                    tile.kind = game::EMPTY;
                    tile.marked = 0;
                    g.SpawnFragments(cx, cy, kind);
                }
            }
        }
        g.ApplyGravity();
        g.CompactOrRefill();
    }
}

// What restoring the board between iterations costs by itself.
void BM_Removal_BoardResetOnly(benchmark::State& state) {
    LargestBoard board(3);
    for (auto _ : state) {
        board.Reset();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_FindBestGroup_OnePass)->Arg(3)->Arg(5)->Arg(6);
BENCHMARK(BM_FindBestGroup_PlainScan)->Arg(3)->Arg(5)->Arg(6);
BENCHMARK(BM_Removal_Game);
BENCHMARK(BM_Removal_PlainScan);
BENCHMARK(BM_Removal_BoardResetOnly);

// A whole click as the player makes it, undo file written.
void BM_Click_WithUndoFile(benchmark::State& state) {
    LargestBoard board(3);
    for (auto _ : state) {
        board.Reset();
        board.game->ClickBoard(game::cursorX, game::cursorY);
    }
}
BENCHMARK(BM_Click_WithUndoFile);

// Five hundred removals of an Endless game on the largest offered board
// (it refills, so groups never run out), each taking the largest group,
// then every one undone and redone. Reported: what the history holds
// beside one undo file of the same board (the one step a game used to
// keep), and the time of a walk back and forth beside the removals.
void BM_UndoHistory_FiveHundredRemovals(benchmark::State& state) {
    constexpr int kRemovals = 500;
    double historyBytes = 0, undoFileBytes = 0, steps = 0, removalsMs = 0, walkMs = 0;
    for (auto _ : state) {
        LargestBoard board(3);
        game::Game& g = *board.game;
        g.endlessMode = 1;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRemovals && g.FindBestGroup(); ++i) {
            g.ClickBoard(g.originX + g.hintColumn * game::tileWidth + game::tileWidth / 2,
                         g.originY + g.hintRow * game::tileHeight + game::tileHeight / 2);
        }
        const auto removed = std::chrono::steady_clock::now();
        steps = static_cast<double>(g.History().UndoSteps());
        historyBytes = static_cast<double>(g.History().Bytes());
        undoFileBytes = static_cast<double>(
            std::filesystem::file_size(std::filesystem::path(board.folder) / "sav.tmp"));
        while (g.CanUndo()) {
            g.Undo();
        }
        while (g.CanRedo()) {
            g.Redo();
        }
        const auto walked = std::chrono::steady_clock::now();
        removalsMs = std::chrono::duration<double, std::milli>(removed - start).count();
        walkMs = std::chrono::duration<double, std::milli>(walked - removed).count();
    }
    state.counters["steps"] = steps;
    state.counters["history_KiB"] = historyBytes / 1024;
    state.counters["undo_file_KiB"] = undoFileBytes / 1024;
    state.counters["removals_ms"] = removalsMs;
    state.counters["undo_redo_all_ms"] = walkMs;
}
BENCHMARK(BM_UndoHistory_FiveHundredRemovals)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
