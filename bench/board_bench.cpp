// How fast the board model plays moves and copies records: PlayMove touches
// only the 4 or 7 lines through its cell, so a move costs constant time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/board.h"

namespace {

using namespace zandrik;

// 64 cells in a fixed random order; each iteration plays a whole game on a
// fresh record until it is decided.
std::vector<CellIndex> ShuffledCells(unsigned seed) {
    std::vector<CellIndex> cells(kCells);
    for (int i = 0; i < kCells; ++i) cells[i] = static_cast<CellIndex>(i);
    std::shuffle(cells.begin(), cells.end(), std::mt19937(seed));
    return cells;
}

void BM_PlayMove(benchmark::State& state) {
    BuildLineTables();
    const auto order = ShuffledCells(1);
    std::int64_t moves = 0;
    for (auto _ : state) {
        Board b;
        InitBoard(b);
        for (CellIndex c : order) {
            PlayMove(b, c);
            ++moves;
            if (b.Result != InPlay) break;
        }
        benchmark::DoNotOptimize(b);
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayMove);

// A corner (7 lines) against an edge cell (4 lines): the cost follows the
// lines through the cell, not the size of the board.
void BM_PlaySingleMove(benchmark::State& state) {
    BuildLineTables();
    const auto cell = static_cast<CellIndex>(state.range(0));
    Board start;
    InitBoard(start);
    PlayMove(start, 21);
    for (auto _ : state) {
        Board b = start;
        PlayMove(b, cell);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_PlaySingleMove)->Arg(0)->Arg(1);

void BM_CopyBoard(benchmark::State& state) {
    BuildLineTables();
    Board a;
    InitBoard(a);
    Board b;
    for (auto _ : state) {
        std::memcpy(&b, &a, sizeof b);
        benchmark::DoNotOptimize(b);
        benchmark::ClobberMemory();
    }
    state.counters["copies/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CopyBoard);

}  // namespace
