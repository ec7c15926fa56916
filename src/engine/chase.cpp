// The three chase: ChaseWins and FindChase on line sets, with the chase
// table in front of every continuation deep enough to pay for a look-up (the
// head of tables.h says why a remembered answer is exact). A try whose block
// ends the chase is read from the lines through the two cells without
// playing either move; each function says why its shortcut is exact.
#include "engine/chase.h"

#include <algorithm>
#include <bit>

namespace zandrik {
namespace detail {
namespace {

bool Chase(Pos& p, int depth, ChaseRun& run, int& used, Tally tally);

// Whether the search can give up because the caller's answer is settled.
bool Settled(ChaseRun& run) {
    const ChaseCounters& counters = run.counters;
    if (counters.nodes <= run.settledAbove || !(counters.cutOff || run.capAlways)) return false;
    run.halted = run.gaveUp = true;
    return true;
}

// A call at depth 0 stops at the depth limit: a cut, no node, no win.
void DepthLimit(ChaseRun& run) {
    run.counters.cutOff = true;
    ++run.cuts;
}

bool RememberedContinuation(const Pos& next, int depth, ChaseRun& run, int& used, Tally tally);

// Chase on the position after the attacker's stone on `cell` of p. Only a
// chase that goes on past the block plays the two moves.
bool TryChase(const Pos& p, int cell, int depth, ChaseRun& run, int& used, Tally tally) {
    if (run.halted) return false;
    if (Stopped(run.stop)) {
        run.halted = true;
        return false;
    }
    if (Settled(run)) return false;
    ++run.counters.nodes;
    tally.levels.Add(tally.distance, 1);
    used = 1;
    const Attempt a = Try(p, cell);
    if (a.block < 0) return false;
    if (a.wins) return true;
    // Without a counter-three to answer or a two to try, the chase ends with
    // the block at any depth.
    if (!GoesOn(p, a)) return false;
    if (depth == 1) {
        // Whatever follows the block meets the depth limit at once.
        if (Stopped(run.stop)) {
            run.halted = true;
            return false;
        }
        DepthLimit(run);
        return false;
    }
    const Pos next = AfterTryAndBlock(p, cell, a.block);
    int childUsed = 0;
    const bool win = RememberedContinuation(next, depth - 1, run, childUsed, tally.Below());
    used = childUsed + 1;
    return win;
}

// The attacker (to move) tries each empty cell of its two-stone lines, lines
// ascending, cells in line order, and returns the first whose three wins the
// chase, or -1. A cell on two such lines is tried twice, as the plain search
// does; the second try repeats the first, mostly from the table.
int FirstWinningThree(const Pos& p, int depth, ChaseRun& run, int& used, Tally tally) {
    const int attacker = p.side;
    if (p.lines[attacker][1] == 0) return -1;
    if (depth == 0) {
        // Every try would meet the depth limit at once. A two-stone line
        // always has an empty cell, so there is a try.
        if (Stopped(run.stop)) {
            run.halted = true;
            return -1;
        }
        DepthLimit(run);
        return -1;
    }
    const std::uint64_t occupied = p.stones[0] | p.stones[1];
    for (LineSet lines = p.lines[attacker][1]; lines != 0; lines &= lines - 1) {
        for (const int cell : TwoEmptyCells(LowestLine(lines), occupied)) {
            int childUsed = 0;
            const bool win = TryChase(p, cell, depth, run, childUsed, tally);
            used = std::max(used, childUsed);
            if (win) return cell;
            if (run.halted) return -1;
        }
    }
    return -1;
}

// The chase after the defender's block, the attacker to move with no three:
// answer a counter-three if the block made one, else make the next three.
bool Continuation(const Pos& next, int depth, ChaseRun& run, int& used, Tally tally) {
    const int defender = next.side ^ 1;
    if (next.lines[defender][2] != 0) {
        Pos blocked = next;
        Block(blocked);
        return Chase(blocked, depth, run, used, tally);
    }
    return FirstWinningThree(next, depth, run, used, tally) >= 0;
}

// Continuation with the table in front. Shallow continuations cost less than
// a look-up and are always computed. A continuation that is remembered
// reports its calls to `tally` only where they matter: a won or a cut call
// makes its callers won or cut as well, and those keep no calls per distance.
bool RememberedContinuation(const Pos& next, int depth, ChaseRun& run, int& used, Tally tally) {
    if (depth < 2) return Continuation(next, depth, run, used, tally);
    ChaseTable& table = Table();
    const PositionKey key(next);
    if (const ChaseEntry* e = table.Find(key)) {
        if ((e->flags & kComplete) != 0 && depth >= e->need) {
            run.counters.nodes += static_cast<int>(e->completeNodes);
            used = e->need;
            const bool win = (e->flags & kCompleteWin) != 0;
            if ((e->flags & kLevelsKept) != 0) {
                tally.levels.AddBelow(e->levels, tally.distance);
            } else if (!win) {
                tally.levels.overflow = true;
            }
            return win;
        }
        if ((e->flags & kLevelsKept) != 0) {
            for (int distance = 0; distance < depth && distance < kKeptLevels; ++distance)
                run.counters.nodes += static_cast<int>(e->levels[distance]);
            DepthLimit(run);
            return false;
        }
        if ((e->flags & kCut) != 0 && depth == e->cutDepth) {
            run.counters.nodes += static_cast<int>(e->cutNodes);
            DepthLimit(run);
            return (e->flags & kCutWin) != 0;
        }
    }
    const int nodesBefore = run.counters.nodes;
    const std::uint32_t cutsBefore = run.cuts;
    int childUsed = 0;
    Levels mine;
    const bool win = Continuation(next, depth, run, childUsed, Tally{mine, 0});
    if (run.halted) {
        // The calls made so far were made all the same.
        tally.levels.AddBelow(mine, tally.distance);
        return false;
    }
    used = childUsed;
    if (run.cuts != cutsBefore) {
        table.StoreCut(key, depth, win, run.counters.nodes - nodesBefore);
        return win;
    }
    table.StoreComplete(key, childUsed, win, run.counters.nodes - nodesBefore, mine);
    tally.levels.AddBelow(mine, tally.distance);
    return win;
}

// The rest of a ChaseWins call at depth 1 once the defender has no three and
// the attacker has one. Whatever follows the block meets the depth limit at
// once, so only the lines through the blocking cell decide: a second
// attacker three wins; a defender three made by the block, or any attacker
// two-stone line left to try, means a cut; otherwise the chase has stopped.
bool LastChaseLevel(const Pos& p, ChaseRun& run) {
    const int defender = p.side;
    const int attacker = defender ^ 1;
    const int block = EmptyCellOf(p, LowestLine(p.lines[attacker][2]));
    const LineSet away = ~geometry.cellLines[block];
    if ((p.lines[attacker][2] & away) != 0) return true;
    const bool counterThree = (p.lines[defender][1] & ~away) != 0;
    if (!counterThree && (p.lines[attacker][1] & away) == 0) return false;
    if (Stopped(run.stop)) {
        run.halted = true;
        return false;
    }
    DepthLimit(run);
    return false;
}

// ChaseWins on a prepared position: the defender is to move. `used` receives
// the number of chase levels the call needs to run without reaching the
// depth limit. The position is the caller's scratch copy: the block is
// played on it.
bool Chase(Pos& p, int depth, ChaseRun& run, int& used, Tally tally) {
    if (run.halted) return false;
    if (Stopped(run.stop)) {
        run.halted = true;
        return false;
    }
    if (depth == 0) {
        DepthLimit(run);
        return false;
    }
    if (Settled(run)) return false;
    ++run.counters.nodes;
    tally.levels.Add(tally.distance, 1);
    used = 1;
    const int defender = p.side;
    const int attacker = defender ^ 1;
    if (p.lines[defender][2] != 0) return false;
    if (p.lines[attacker][2] == 0) return false;
    if (depth == 1) return LastChaseLevel(p, run);
    Block(p);
    if (p.lines[attacker][2] != 0) return true;
    int childUsed = 0;
    const bool win = RememberedContinuation(p, depth - 1, run, childUsed, tally.Below());
    used = childUsed + 1;
    return win;
}

}  // namespace

// One FindChase call on a prepared position.
int FindChaseRun(const Pos& p, int depth, ChaseRun& run) {
    int used = 0;
    Levels scratch;
    return FirstWinningThree(p, depth, run, used, Tally{scratch, 0});
}

// Whether the opponent has a chase at all, searched without depth limit and
// given up past `cap` nodes. A series iteration that is not cut walks exactly
// this search (without a cut no call depends on the depth), so when this
// finds a chase, no iteration can end the series with "none". Its counters
// are scratch; the series starts them afresh.
Probe ProbeUnlimited(const Pos& b, const StopFlag* stop, int cap, ChaseCounters& counters) {
    counters = ChaseCounters{};
    ChaseRun run{counters, stop};
    run.settledAbove = cap;
    run.capAlways = true;
    Probe probe;
    probe.ran = true;
    const int found =
        FirstWinningThree(b, kUnlimitedDepth, run, probe.used, Tally{probe.levels, 0});
    probe.decided = !run.halted;
    probe.found = found >= 0;
    probe.nodes = counters.nodes;
    return probe;
}

}  // namespace detail

int FindChase(const Board& board, int depth, const StopFlag* stop, ChaseCounters& counters) {
    using namespace detail;
    BuildGeometry();
    ChaseRun run{counters, stop};
    return FindChaseRun(FromBoard(board), depth, run);
}

bool ChaseWins(const Board& board, int depth, const StopFlag* stop, ChaseCounters& counters) {
    using namespace detail;
    BuildGeometry();
    ChaseRun run{counters, stop};
    int used = 0;
    Levels scratch;
    Pos p = FromBoard(board);
    return Chase(p, depth, run, used, Tally{scratch, 0});
}

}  // namespace zandrik
