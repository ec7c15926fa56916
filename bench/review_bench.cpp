// The review of a game and the puzzles: a game of all 64 moves reviewed, the
// longest of seeded level-3 games reviewed, the built-in puzzle set checked,
// and the defender's reply in a five-move puzzle, the slowest a player meets.
// Each also in processor time: the machine is often shared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/puzzles.h"
#include "engine/review.h"
#include "game/record_file.h"
#include "oracle/selfplay.h"

namespace {

using namespace zandrik;

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// range(0) 0: the drawn game of 64 moves in bench/data; 1: the longest of 100
// seeded level-3 games.
std::vector<CellIndex> Game(int which) {
    if (which == 0) {
        std::vector<CellIndex> moves;
        std::string error;
        if (!LoadRecordFile(ZANDRIK_BENCH_DATA "/drawn_64_moves.zdk", moves, error)) std::abort();
        return moves;
    }
    std::vector<CellIndex> longest;
    oracle::VisitSelfPlayPositions(100, 24, [&](const std::vector<CellIndex>& moves) {
        if (moves.size() > longest.size()) longest = moves;
    });
    return longest;
}

void BM_ReviewGame(benchmark::State& state) {
    const std::vector<CellIndex> moves = Game(static_cast<int>(state.range(0)));
    double cpu = 0;
    int settled = 0;
    for (auto _ : state) {
        Solver solver;
        const double start = CpuSeconds();
        const std::vector<ReviewedMove> review = ReviewGame(moves, solver);
        cpu += CpuSeconds() - start;
        settled = static_cast<int>(std::count_if(review.begin(), review.end(), [](const auto& m) {
            return m.after.verdict != SolveVerdict::Unknown;
        }));
    }
    state.counters["moves"] = static_cast<double>(moves.size());
    state.counters["settled_after"] = settled;
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReviewGame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CheckPuzzles(benchmark::State& state) {
    const std::vector<puzzles::Puzzle>& set = puzzles::EmbeddedPuzzles();
    double cpu = 0;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        WinSearch search;
        const double start = CpuSeconds();
        for (const puzzles::Puzzle& p : set)
            if (!puzzles::CheckPuzzle(p, search).empty()) std::abort();
        cpu += CpuSeconds() - start;
        nodes = search.Nodes();
    }
    state.counters["puzzles"] = static_cast<double>(set.size());
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CheckPuzzles)->Iterations(1)->Unit(benchmark::kMillisecond);

// The answer played in every five-move puzzle: the defender's reply each time
// with a fresh search, as the window starts a puzzle.
void BM_FirstDefenceInFiveMovePuzzles(benchmark::State& state) {
    double slowest = 0;
    int puzzles = 0;
    for (auto _ : state) {
        for (const puzzles::Puzzle& p : puzzles::EmbeddedPuzzles()) {
            if (p.grade != puzzles::kMaxGrade) continue;
            puzzles::PuzzleAttempt attempt(p);
            const double start = CpuSeconds();
            attempt.Play(p.Answer());
            slowest = std::max(slowest, CpuSeconds() - start);
            ++puzzles;
        }
    }
    state.counters["puzzles"] = puzzles;
    state.counters["slowest_cpu_ms"] = slowest * 1000;
}
BENCHMARK(BM_FirstDefenceInFiveMovePuzzles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
