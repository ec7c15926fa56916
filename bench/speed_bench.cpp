// The computer player against the straightforward one kept as the oracle, per
// level, on the same positions from seeded level-3 self-play: the time of one
// decision, averaged over all positions. The two must stay far apart; a
// slowdown of the engine's player shows up as a smaller gap.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "engine/player.h"
#include "oracle/oracle_player.h"
#include "oracle/selfplay.h"

namespace {

using namespace zandrik;

// Every position of a few self-play games, from a fixed seed.
const std::vector<Board>& Positions() {
    static const std::vector<Board> positions = oracle::SelfPlayBoards(8, 20261215);
    return positions;
}

// One iteration decides every position once; items per second are
// decisions per second.
template <Decision (*ThinkFn)(const ThinkContext&, int)>
void BM_Decision(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto& positions = Positions();
    Random random(1);
    for (auto _ : state) {
        for (const Board& board : positions) {
            ThinkContext context;
            context.board = &board;
            context.random = &random;
            benchmark::DoNotOptimize(ThinkFn(context, level));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * positions.size()));
}

BENCHMARK_TEMPLATE(BM_Decision, Think)
    ->Name("Optimised")
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Decision, oracle::Think)
    ->Name("Straightforward")
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
