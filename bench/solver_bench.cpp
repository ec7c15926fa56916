// The solver's speed: --solve's default budget on positions from seeded games
// between the computer's levels, by stone count (settled share, slowest
// answer); positions along the book; and the perfect first player's slowest
// move over whole games against every level and random replies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/book.h"
#include "engine/player.h"
#include "engine/perfect.h"
#include "engine/solver.h"
#include "tools/solve_command.h"

namespace {

using namespace zandrik;
using Clock = std::chrono::steady_clock;

// The computer's move at `level` (1-4), as the game's thinking thread makes it.
int ThinkMove(const Board& b, int level, Random& random) {
    static Solver solver;
    ThinkContext context;
    context.board = &b;
    context.random = &random;
    return ThinkAtLevel(context, level, solver).move;
}

// Every position (game not over) of seeded games between levels 1-3.
const std::vector<Board>& GamePositions() {
    static const std::vector<Board> positions = [] {
        std::vector<Board> out;
        BuildLineTables();
        for (int first = 1; first <= 3; ++first)
            for (int second = 1; second <= 3; ++second)
                for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                    Random random(seed * 10 + first * 3 + second);
                    Board b{};
                    InitBoard(b);
                    while (b.Result == InPlay) {
                        out.push_back(b);
                        PlayMove(b, static_cast<CellIndex>(
                                        ThinkMove(b, b.SideToMove == 1 ? first : second, random)));
                    }
                }
        return out;
    }();
    return positions;
}

// Processor time: on a shared machine the wall time of a single move also
// counts the time other programs held the core. The benchmark runs on one
// thread, so the process's time is the move's.
double CpuMicroseconds() {
    return static_cast<double>(std::clock()) * 1e6 / CLOCKS_PER_SEC;
}

double Microseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Positions with stones in [lo, hi]: each solved with the default budget by a
// fresh solver (its table made outside the timing).
void BM_SolveGamePositions(benchmark::State& state) {
    const int lo = static_cast<int>(state.range(0)), hi = static_cast<int>(state.range(1));
    std::vector<Board> boards;
    for (const Board& b : GamePositions())
        if (b.MoveCount >= lo && b.MoveCount <= hi) boards.push_back(b);
    double slowest = 0, total = 0;
    std::map<SolveVerdict, int> verdicts;
    for (auto _ : state) {
        verdicts.clear();
        for (const Board& b : boards) {
            state.PauseTiming();
            Solver solver;
            state.ResumeTiming();
            const auto start = Clock::now();
            const SolveResult r = solver.Solve(b, tool::kDefaultSolveBudget);
            const double us = Microseconds(start);
            slowest = std::max(slowest, us);
            total += us;
            ++verdicts[r.verdict];
        }
    }
    const double n = static_cast<double>(boards.size());
    state.counters["positions"] = n;
    state.counters["first"] = verdicts[SolveVerdict::First];
    state.counters["second"] = verdicts[SolveVerdict::Second];
    state.counters["draw"] = verdicts[SolveVerdict::Draw];
    state.counters["unknown"] = verdicts[SolveVerdict::Unknown];
    state.counters["settled_pct"] = n ? 100.0 * (n - verdicts[SolveVerdict::Unknown]) / n : 0;
    state.counters["slowest_ms"] = slowest / 1000;
    state.counters["mean_ms"] = n ? total / n / 1000 / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_SolveGamePositions)
    ->Args({0, 7})
    ->Args({8, 15})
    ->Args({16, 23})
    ->Args({24, 64})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A game of the perfect first player against `opponent`; the slowest move,
// and the game's moves in `moves`.
template <typename Opponent>
bool PlayGame(Opponent&& opponent, double& slowest, double& slowestCpu, std::string& moves) {
    Board b{};
    InitBoard(b);
    moves.clear();
    while (b.Result == InPlay) {
        int move;
        if (b.SideToMove == 1) {
            const auto start = Clock::now();
            const double cpu = CpuMicroseconds();
            move = PerfectFirstMove(b);
            slowest = std::max(slowest, Microseconds(start));
            slowestCpu = std::max(slowestCpu, CpuMicroseconds() - cpu);
        } else {
            move = opponent(b);
        }
        if (move < 0) return false;
        moves.push_back(static_cast<char>(move));
        PlayMove(b, static_cast<CellIndex>(move));
    }
    return b.Result == FirstWon;
}

// range(0): the opponent's level 1-4 (after a random first stone), or 0 for
// uniformly random replies; range(1): games. distinct_games counts the
// different games among them.
void BM_PerfectFirstPlayer(benchmark::State& state) {
    BuildLineTables();
    // The symmetry tables and the book are made once per program, before the
    // first move: not part of any move's time.
    cube::Init();
    book::EmbeddedBook();
    const int level = static_cast<int>(state.range(0));
    const int games = static_cast<int>(state.range(1));
    double slowest = 0, slowestCpu = 0;
    int won = 0;
    std::set<std::string> distinct;
    std::string moves;
    for (auto _ : state) {
        for (int g = 0; g < games; ++g) {
            Random random(static_cast<std::uint64_t>(g) + 1);
            std::mt19937 any(static_cast<unsigned>(g));
            won += PlayGame(
                [&](const Board& b) {
                    // Against a level, the second player's first stone is
                    // random, so that the games differ beyond the levels' ties.
                    if (level > 0 && b.MoveCount > 1) return ThinkMove(b, level, random);
                    std::vector<int> empty;
                    for (int c = 0; c < kCells; ++c)
                        if (b.Cells[c] == 0) empty.push_back(c);
                    return empty[any() % empty.size()];
                },
                slowest, slowestCpu, moves);
            distinct.insert(moves);
        }
    }
    state.counters["games"] = games;
    state.counters["distinct_games"] = static_cast<double>(distinct.size());
    state.counters["won"] = won;
    state.counters["slowest_move_ms"] = slowest / 1000;
    state.counters["slowest_move_cpu_ms"] = slowestCpu / 1000;
}
BENCHMARK(BM_PerfectFirstPlayer)
    ->Args({0, 2000})
    ->Args({1, 2000})
    ->Args({2, 2000})
    ->Args({3, 2000})
    ->Args({4, 2000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Positions along the book: the first player's turn after each book move and
// a reply, answered from the book.
void BM_SolveAlongBook(benchmark::State& state) {
    BuildLineTables();
    std::vector<Board> boards;
    std::mt19937 any(1);
    for (int g = 0; g < 50; ++g) {
        Board b{};
        InitBoard(b);
        while (b.Result == InPlay && b.MoveCount < 12) {
            if (b.SideToMove == 1) boards.push_back(b);
            int move = b.SideToMove == 1 ? PerfectFirstMove(b) : -1;
            while (move < 0 || b.Cells[move]) move = static_cast<int>(any() % 64);
            PlayMove(b, static_cast<CellIndex>(move));
        }
    }
    Solver solver;
    double slowest = 0;
    int fromBook = 0;
    for (auto _ : state) {
        for (const Board& b : boards) {
            const auto start = Clock::now();
            fromBook += solver.Solve(b, tool::kDefaultSolveBudget).nodes == 0;
            slowest = std::max(slowest, Microseconds(start));
        }
    }
    state.counters["positions"] = static_cast<double>(boards.size());
    state.counters["from_book"] = fromBook / static_cast<double>(state.iterations());
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(BM_SolveAlongBook)->Unit(benchmark::kMicrosecond);

}  // namespace
