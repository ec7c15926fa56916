// The chase searches on line sets (chase.cpp): what they share with the
// series walk and the verdicts.
#pragma once

#include <climits>
#include <cstdint>

#include "engine/line_sets.h"
#include "engine/tables.h"

namespace zandrik::detail {

// One chase search: the counters it adds to, its stop flag, the point at
// which the caller already knows the answer, and whether the search was
// abandoned.
struct ChaseRun {
    ChaseCounters& counters;
    const StopFlag* stop = nullptr;
    // With a cut seen in this search and the node count above this, the
    // caller's verdict is settled (see OpponentVerdict), so the search gives
    // up.
    int settledAbove = INT_MAX;
    bool capAlways = false;  // give up past settledAbove even without a cut
    bool halted = false;     // stopped or given up: answers are meaningless
    bool gaveUp = false;     // halted because the verdict was settled
    std::uint32_t cuts = 0;  // depth-limit events, to see whether a call was cut
};

// Where a call is counted: the tally of the nearest remembered continuation
// above it, and the call's distance below that.
struct Tally {
    Levels& levels;
    int distance;

    Tally Below() const { return {levels, distance + 1}; }
};

// What the attacker's stone on `cell` of p (the attacker to move) leads to as
// far as the defender's forced block, read from the lines through the cell
// and through the blocking cell without playing either move.
struct Attempt {
    LinePair tried;     // the lines through the cell
    LinePair away;      // the lines not through the blocking cell
    int block = -1;     // the blocking cell; -1 when the defender has a three
    bool wins = false;  // the attacker still has a three after the block
};

[[gnu::always_inline]] inline Attempt Try(const Pos& p, int cell) {
    const int attacker = p.side;
    const int defender = attacker ^ 1;
    Attempt a;
    a.tried = Load(geometry.cellLines[cell]);
    // A three of the defender that the stone does not kill ends the chase.
    if (Any(Load(p.lines[defender][2]) & ~a.tried)) return a;
    const LinePair threes =
        (Load(p.lines[attacker][2]) & ~a.tried) | (Load(p.lines[attacker][1]) & a.tried);
    const std::uint64_t occupied = p.stones[0] | p.stones[1] | std::uint64_t{1} << cell;
    a.block = std::countr_zero(geometry.lineCells[LowestLine(threes)] & ~occupied);
    a.away = ~Load(geometry.cellLines[a.block]);
    a.wins = Any(threes & a.away);
    return a;
}

// Whether the chase goes on after the attacker's try and the block, neither
// of them winning: a defender three made by the block must be answered, or
// the attacker has a two-stone line left to try.
[[gnu::always_inline]] inline bool GoesOn(const Pos& p, const Attempt& a) {
    const int attacker = p.side;
    const int defender = attacker ^ 1;
    const bool counterThree = Any(Load(p.lines[defender][1]) & ~a.tried & ~a.away);
    const LinePair twos =
        (Load(p.lines[attacker][1]) & ~a.tried) | (Load(p.lines[attacker][0]) & a.tried);
    return counterThree || Any(twos & a.away);
}

// One FindChase call on a prepared position.
int FindChaseRun(const Pos& p, int depth, ChaseRun& run);

// Depth enough for any chase: every chase level fills at least two cells.
constexpr int kUnlimitedDepth = kCells;

// What the search without depth limit found out about the opponent's chase.
struct Probe {
    bool ran = false;
    bool decided = false;  // it ran to its end (or to its first chase)
    bool found = false;
    int used = 0;   // chase levels it needed: from this depth on nothing is cut
    int nodes = 0;  // the calls it counted
    Levels levels;  // of those, at least these per distance below the root
};

// Whether the side to move of `b` has a chase at all, searched without depth
// limit and given up past `cap` nodes; `counters` are its scratch.
Probe ProbeUnlimited(const Pos& b, const StopFlag* stop, int cap, ChaseCounters& counters);

}  // namespace zandrik::detail
