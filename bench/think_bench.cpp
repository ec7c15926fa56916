// Time per decision of Think at each level, over positions from seeded
// self-play games: openings, middle games, and positions where the
// opponent's three chase is checked and blocked (the last seven lines of
// data/positions.txt).
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/player.h"
#include "tools/think_command.h"

namespace {

using namespace zandrik;

const std::vector<Board>& Positions() {
    static const std::vector<Board> boards = [] {
        std::vector<Board> result;
        std::ifstream in(ZANDRIK_BENCH_POSITIONS);
        std::string line, error;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            std::vector<CellIndex> moves;
            Board b;
            if (!tool::ParseMoveList(line, moves, error) || !tool::BuildPosition(moves, b, error))
                throw std::runtime_error("bad benchmark position '" + line + "': " + error);
            result.push_back(b);
        }
        if (result.empty()) throw std::runtime_error("no positions in " ZANDRIK_BENCH_POSITIONS);
        return result;
    }();
    return boards;
}

void Decide(const Board& board, int level, Random& random) {
    ThinkContext context;
    context.board = &board;
    context.random = &random;
    benchmark::DoNotOptimize(Think(context, level));
}

// Every position once per iteration; the counter gives the mean time per decision.
void BM_ThinkAllPositions(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto& boards = Positions();
    Random random(1);
    for (auto _ : state)
        for (const Board& b : boards) Decide(b, level, random);
    state.counters["decision"] =
        benchmark::Counter(static_cast<double>(state.iterations() * boards.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThinkAllPositions)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// One position at level 3, to see which kinds of position cost the most.
void BM_ThinkLevel3(benchmark::State& state) {
    const Board& b = Positions().at(static_cast<std::size_t>(state.range(0)));
    Random random(1);
    for (auto _ : state) Decide(b, 3, random);
    state.SetLabel("stones " + std::to_string(b.MoveCount));
}
BENCHMARK(BM_ThinkLevel3)->DenseRange(0, 20)->Unit(benchmark::kMicrosecond);

}  // namespace
