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
#include "engine/perfect.h"
#include "engine/player.h"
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
// fresh solver (its table made outside the timing). Settled shares are given
// for each side to move as well.
void BM_SolveGamePositions(benchmark::State& state) {
    const int lo = static_cast<int>(state.range(0)), hi = static_cast<int>(state.range(1));
    std::vector<Board> boards;
    for (const Board& b : GamePositions())
        if (b.MoveCount >= lo && b.MoveCount <= hi) boards.push_back(b);
    double slowest = 0, total = 0;
    std::map<SolveVerdict, int> verdicts;
    int count[3] = {}, settled[3] = {};  // by the side to move, 1 or 2
    int exact = 0;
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
            ++count[b.SideToMove];
            settled[b.SideToMove] += r.verdict != SolveVerdict::Unknown;
            exact += r.exact;
        }
    }
    const double n = static_cast<double>(boards.size());
    const auto share = [](int part, int all) { return all ? 100.0 * part / all : 0.0; };
    state.counters["positions"] = n;
    state.counters["first"] = verdicts[SolveVerdict::First];
    state.counters["second"] = verdicts[SolveVerdict::Second];
    state.counters["draw"] = verdicts[SolveVerdict::Draw];
    state.counters["unknown"] = verdicts[SolveVerdict::Unknown];
    state.counters["exact_lengths"] = exact;
    state.counters["settled_pct"] = n ? 100.0 * (n - verdicts[SolveVerdict::Unknown]) / n : 0;
    state.counters["settled_pct_first_to_move"] = share(settled[1], count[1]);
    state.counters["settled_pct_second_to_move"] = share(settled[2], count[2]);
    state.counters["slowest_ms"] = slowest / 1000;
    state.counters["mean_ms"] = n ? total / n / 1000 / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_SolveGamePositions)
    ->Args({0, 3})
    ->Args({4, 7})
    ->Args({8, 11})
    ->Args({12, 15})
    ->Args({16, 64})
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

// Level 4's decisions as the game makes them (one solver kept through each
// game, as the thinking thread keeps it), in either seat against levels 1 to 3:
// range(0) games per pairing, range(2) the seats (1 first, 2 second, 3 both).
// The slowest decision in each seat (with its step, stones and solver nodes),
// the games level 4 won in each and its decisions by the step that decided.
// With range(1) 3, level 3 takes level 4's seats instead, to compare.
void BM_LevelFourDecisions(benchmark::State& state) {
    BuildLineTables();
    cube::Init();
    book::EmbeddedBook();
    const int games = static_cast<int>(state.range(0));
    const int own = static_cast<int>(state.range(1));
    const int seats = static_cast<int>(state.range(2));
    double slowest[3] = {}, slowestCpu[3] = {};
    int won[3] = {}, played[3] = {}, wonAgainst[3][4] = {};
    int steps[3][6] = {};  // level 4's decisions in each seat by the step that decided
    int slowestStep[3] = {}, slowestStones[3] = {};
    double slowestNodes[3] = {};
    for (auto _ : state) {
        for (int seat : {1, 2})
            for (int level = 1; level <= 3 && (seats & seat) != 0; ++level)
                for (int g = 0; g < games; ++g) {
                    Solver solver;
                    Random random(static_cast<std::uint64_t>(g * 10 + level));
                    Board b{};
                    InitBoard(b);
                    while (b.Result == InPlay) {
                        ThinkContext context;
                        context.board = &b;
                        context.random = &random;
                        const bool mine = b.SideToMove == seat;
                        const auto start = Clock::now();
                        const double cpu = CpuMicroseconds();
                        PerfectDecision perfect;
                        const Decision decision =
                            mine && own == PerfectLevel
                                ? ThinkPerfect(context, solver, &perfect)
                                : ThinkAtLevel(context, mine ? own : level, solver);
                        if (mine) {
                            ++steps[seat][static_cast<int>(perfect.step)];
                            if (Microseconds(start) > slowest[seat]) {
                                slowestStep[seat] = static_cast<int>(perfect.step);
                                slowestStones[seat] = b.MoveCount;
                                slowestNodes[seat] = static_cast<double>(perfect.solved.nodes);
                            }
                            slowest[seat] = std::max(slowest[seat], Microseconds(start));
                            slowestCpu[seat] = std::max(slowestCpu[seat], CpuMicroseconds() - cpu);
                        }
                        PlayMove(b, decision.move);
                    }
                    ++played[seat];
                    const bool win = b.Result == (seat == 1 ? FirstWon : SecondWon);
                    won[seat] += win;
                    wonAgainst[seat][level] += win;
                }
    }
    for (int seat : {1, 2}) {
        const std::string name = seat == 1 ? "_as_first" : "_as_second";
        state.counters["games" + name] = played[seat];
        state.counters["won" + name] = won[seat];
        state.counters["slowest_move_ms" + name] = slowest[seat] / 1000;
        state.counters["slowest_move_cpu_ms" + name] = slowestCpu[seat] / 1000;
        for (int level = 1; level <= 3; ++level)
            state.counters["won" + name + "_vs_" + std::to_string(level)] = wonAgainst[seat][level];
        if (own != PerfectLevel) continue;
        const char* stepNames[] = {"stopped", "proof", "win", "resist", "draw", "level3"};
        state.counters["slowest_step" + name] = slowestStep[seat];
        state.counters["slowest_stones" + name] = slowestStones[seat];
        state.counters["slowest_nodes" + name] = slowestNodes[seat];
        for (int step = 1; step < 6; ++step)
            state.counters[std::string("moves_") + stepNames[step] + name] = steps[seat][step];
    }
}
BENCHMARK(BM_LevelFourDecisions)
    ->Args({100, PerfectLevel, 3})
    ->Args({100, 3, 3})
    ->Args({1000, PerfectLevel, 2})
    ->Args({1000, 3, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Lengths along games, as --solve answers a file of positions in one run: every position of
// seeded games between levels 1 to 4 (the sixteen pairings in turn, range(0) to range(1) - 1 by
// game number), each followed by the position after the move the answer names where it names a
// win. That answer must keep the winner within at least one ply fewer: `kept` counts those, and
// `unknown`, `other_winner` and `longer` the answers that do not.
void BM_LengthsAfterNamedMoves(benchmark::State& state) {
    BuildLineTables();
    cube::Init();
    book::EmbeddedBook();
    const int from = static_cast<int>(state.range(0)), to = static_cast<int>(state.range(1));
    int positions = 0, wins = 0, kept = 0, unknown = 0, otherWinner = 0, longer = 0;
    int checked[3] = {}, keptBySide[3] = {};
    double slowest = 0;
    for (auto _ : state) {
        for (int g = from; g < to; ++g) {
            const int first = 1 + g % 4, second = 1 + g / 4 % 4;
            Solver players, solve;
            Random random(static_cast<std::uint64_t>(g) + 1);
            Board b{};
            InitBoard(b);
            while (b.Result == InPlay) {
                ++positions;
                const auto start = Clock::now();
                const SolveResult r = solve.Solve(b, tool::kDefaultSolveBudget);
                slowest = std::max(slowest, Microseconds(start));
                if ((r.verdict == SolveVerdict::First || r.verdict == SolveVerdict::Second) &&
                    r.move >= 0 && b.Cells[r.move] == 0) {
                    ++wins;
                    ++checked[b.SideToMove];
                    Board next = b;
                    PlayMove(next, static_cast<CellIndex>(r.move));
                    const SolveResult n = solve.Solve(next, tool::kDefaultSolveBudget);
                    if (n.verdict == SolveVerdict::Unknown)
                        ++unknown;
                    else if (n.verdict != r.verdict)
                        ++otherWinner;
                    else if (n.plies > r.plies - 1)
                        ++longer;
                    else {
                        ++kept;
                        ++keptBySide[b.SideToMove];
                    }
                }
                ThinkContext context;
                context.board = &b;
                context.random = &random;
                const int level = b.SideToMove == 1 ? first : second;
                PlayMove(b, ThinkAtLevel(context, level, players).move);
            }
        }
    }
    state.counters["games"] = to - from;
    state.counters["positions"] = positions;
    state.counters["wins_named"] = wins;
    state.counters["kept"] = kept;
    state.counters["kept_first_to_move"] = keptBySide[1];
    state.counters["checked_first_to_move"] = checked[1];
    state.counters["kept_second_to_move"] = keptBySide[2];
    state.counters["checked_second_to_move"] = checked[2];
    state.counters["unknown"] = unknown;
    state.counters["other_winner"] = otherWinner;
    state.counters["longer"] = longer;
    state.counters["slowest_ms"] = slowest / 1000;
}
BENCHMARK(BM_LengthsAfterNamedMoves)
    ->Args({0, 100})
    ->Args({100, 200})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Positions along the book, either side to move: the first player follows the
// book against random replies. Every one is answered without search.
void BM_SolveAlongBook(benchmark::State& state) {
    BuildLineTables();
    cube::Init();
    book::EmbeddedBook();
    std::vector<Board> boards;
    std::mt19937 any(1);
    for (int g = 0; g < 50; ++g) {
        Board b{};
        InitBoard(b);
        while (b.Result == InPlay && b.MoveCount < 24) {
            boards.push_back(b);
            int move = b.SideToMove == 1 ? PerfectFirstMove(b) : -1;
            while (move < 0 || b.Cells[move]) move = static_cast<int>(any() % 64);
            PlayMove(b, static_cast<CellIndex>(move));
        }
    }
    Solver solver;
    double slowest[3] = {}, total[3] = {};
    int count[3] = {}, withoutSearch[3] = {};
    for (auto _ : state) {
        for (const Board& b : boards) {
            const auto start = Clock::now();
            const SolveResult r = solver.Solve(b, tool::kDefaultSolveBudget);
            const double us = Microseconds(start);
            slowest[b.SideToMove] = std::max(slowest[b.SideToMove], us);
            total[b.SideToMove] += us;
            ++count[b.SideToMove];
            withoutSearch[b.SideToMove] += r.verdict == SolveVerdict::First && r.nodes == 0;
        }
    }
    for (int side : {1, 2}) {
        const std::string name = side == 1 ? "_first_to_move" : "_second_to_move";
        state.counters["positions" + name] = count[side];
        state.counters["without_search" + name] = withoutSearch[side];
        state.counters["slowest_us" + name] = slowest[side];
        state.counters["mean_us" + name] = count[side] ? total[side] / count[side] : 0;
    }
}
BENCHMARK(BM_SolveAlongBook)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
