// The solver. Small boards (3 kinds, Easy): the time to prove the best total,
// beside the plain largest-group line on the same boards. Dealt 16 x 15 Easy
// boards: the score found within 0.1, 0.3 and 1 s, beside that plain line's
// score measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "game/Solver.h"

namespace {

constexpr game::SolverScoring kEasy{1, 3};
constexpr int kBoards = 8;

std::vector<game::SolverBoard> Boards(int columns, int rows) {
    std::mt19937 random(static_cast<unsigned>(columns * 100 + rows));
    std::vector<game::SolverBoard> boards(kBoards);
    for (game::SolverBoard& board : boards) {
        board.columns = columns;
        board.rows = rows;
        board.kinds.resize(static_cast<std::size_t>(columns * rows));
        for (int& kind : board.kinds) {
            kind = static_cast<int>(random() % 3);
        }
    }
    return boards;
}

// One proof per iteration, the boards in turn; the slowest proof is reported
// as well as the mean.
void BM_Solver_Proof(benchmark::State& state) {
    const auto boards = Boards(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    game::SolverLimits limits;
    limits.milliseconds = 60000;
    std::size_t next = 0;
    double slowest = 0;
    std::int64_t proved = 0, runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const game::SolverResult result = game::Solve(boards[next], kEasy, limits);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        proved += result.exact;
        ++runs;
        next = (next + 1) % boards.size();
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["proved"] = static_cast<double>(proved) / static_cast<double>(runs);
}

void BM_Solver_GreedyLine(benchmark::State& state) {
    const auto boards = Boards(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::GreedyLine(boards[next], kEasy).gain);
        next = (next + 1) % boards.size();
    }
}

// Every board once with the given budget; the mean score beside the mean of
// the largest-group line, and how many times it is.
void BM_Solver_FullBoardScore(benchmark::State& state) {
    const auto boards = Boards(16, 15);
    game::SolverLimits limits;
    limits.milliseconds = static_cast<int>(state.range(0));
    double score = 0, greedy = 0;
    for (auto _ : state) {
        score = greedy = 0;
        for (const game::SolverBoard& board : boards) {
            score += static_cast<double>(game::Solve(board, kEasy, limits).gain);
            greedy += static_cast<double>(game::GreedyLine(board, kEasy).gain);
        }
    }
    state.counters["score"] = score / kBoards;
    state.counters["greedy_score"] = greedy / kBoards;
    state.counters["times_greedy"] = greedy > 0 ? score / greedy : 0;
}

BENCHMARK(BM_Solver_Proof)->Args({6, 6})->Args({7, 6})->Args({8, 6})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solver_GreedyLine)
    ->Args({6, 6})
    ->Args({7, 6})
    ->Args({8, 6})
    ->Args({16, 15})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Solver_FullBoardScore)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
