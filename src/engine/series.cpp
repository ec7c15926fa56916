// The series walk: every depth of a deepening chase series in one walk.
//
// Where the search without depth limit has found the opponent's chase and
// needed `used` chase levels for it, every iteration below `used` is cut (an
// iteration without a cut walks the unlimited search itself), and the one at
// `used` finds that chase without a cut. The series therefore ends in "yes"
// exactly when the iterations of depths 1 to used - 1 together count no more
// than the budget, and in "maybe" otherwise.
//
// The own chase's series, which ends at its first iteration that finds a
// chase, is settled by the same walk (see the own-chase step in think.cpp).
//
// Those iterations walk much the same tree. Instead of walking it once per
// depth, each position is visited once and answers for every depth at once:
// how many ChaseWins calls a call at each depth counts, and from which depth
// on it wins. A call that wins at some depth wins at every greater one (more
// depth only spares cuts), so a first-winning-three loop that stops at a try
// for one depth stops there or earlier for every greater depth: the depths
// still looking are always 1 to some `active`, and each try is walked once
// for all of them.
#include "engine/series.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "engine/chase.h"
#include "engine/tables.h"

namespace zandrik::detail {
namespace {

constexpr int kSeriesTableLog = 11;

// A continuation's answer for depths 1 to `span`.
struct alignas(64) SeriesEntry {
    std::uint64_t first;
    std::uint64_t second;
    std::uint8_t side;
    std::uint8_t flags;
    std::uint8_t span;
    std::uint8_t winFrom;
    std::uint8_t steady;
    std::array<std::uint16_t, kSeriesDepths> nodes;  // [d - 1] for depth d
};

static_assert(sizeof(SeriesEntry) == 64);

PositionTable<SeriesEntry, kSeriesTableLog>& SeriesTable() {
    thread_local PositionTable<SeriesEntry, kSeriesTableLog> table;
    return table;
}

void ContinuationAll(const Pos& next, int span, SeriesWalk& walk, AllDepths& out);

// A ChaseWins call at depths 1 to `span` counts itself at each; until it
// goes on, it answers alike at every depth. False once the walk has halted.
[[gnu::always_inline]] inline bool CountCall(int span, SeriesWalk& walk, AllDepths& out) {
    if (!walk.Visit(span)) return false;
    std::fill_n(out.nodes.begin() + 1, span, 1);
    out.winFrom = kNoWin;
    out.steady = 1;
    return true;
}

// The rest of such a call after the defender's block, `next` with the
// attacker to move and neither side with a three: at depth 1 the call ends
// there; deeper, the continuation one depth less follows.
[[gnu::always_inline]] inline void GoOnAll(const Pos& next, int span, SeriesWalk& walk,
                                           AllDepths& out) {
    out.steady = span + 1;  // not known
    if (span == 1) return;
    AllDepths after;
    ContinuationAll(next, span - 1, walk, after);
    if (walk.halted) return;
    for (int d = 2; d <= span; ++d) out.nodes[d] += after.nodes[d - 1];
    if (after.winFrom < kNoWin) out.winFrom = after.winFrom + 1;
    out.steady = after.steady + 1;
}

// Chase (a ChaseWins call, the defender to move) at depths 1 to `span`. At
// depth 1 the call counts itself and wins exactly when the block leaves the
// attacker a three, as at every other depth; deeper it goes on with the
// continuation one depth less. The position is the caller's scratch copy.
void ChaseAll(Pos& p, int span, SeriesWalk& walk, AllDepths& out) {
    if (!CountCall(span, walk, out)) return;
    const int defender = p.side;
    const int attacker = defender ^ 1;
    if (p.lines[defender][2] != 0 || p.lines[attacker][2] == 0) return;
    Block(p);
    if (p.lines[attacker][2] != 0) {
        out.winFrom = 1;
        return;
    }
    GoOnAll(p, span, walk, out);
}

// ChaseAll on the position after the attacker's stone on `cell` of p, at
// depths 1 to `span` (at least 2). Where the chase ends with the block, the
// lines through the cell and the blocking cell tell how, without playing
// either move.
void TryAll(const Pos& p, int cell, int span, SeriesWalk& walk, AllDepths& out) {
    if (!CountCall(span, walk, out)) return;
    const Attempt a = Try(p, cell);
    if (a.block < 0) return;
    if (a.wins) {
        out.winFrom = 1;
        return;
    }
    if (!GoesOn(p, a)) return;  // the chase ends with the block at any depth
    const Pos next = AfterTryAndBlock(p, cell, a.block);
    GoOnAll(next, span, walk, out);
}

// FirstWinningThree at depths 1 to `span`. `winner` receives the cell it
// returns at the least depth at which it wins.
void FirstWinningThreeAll(const Pos& p, int span, SeriesWalk& walk, AllDepths& out, int* winner) {
    std::fill_n(out.nodes.begin() + 1, span, 0);
    out.winFrom = kNoWin;
    // At depths where every try has settled, up to the first that wins at
    // some depth, the loop walks the same tries with the same answers.
    out.steady = 0;
    const std::uint64_t occupied = p.stones[0] | p.stones[1];
    int active = span;  // the depths still without a winning try
    for (LineSet lines = p.lines[p.side][1]; lines != 0; lines &= lines - 1) {
        for (const int cell : TwoEmptyCells(LowestLine(lines), occupied)) {
            if (active == 1) {
                // TryAll at depth 1 alone, as most tries are: the try
                // counts itself and wins on a double three; the chase ends
                // there, and whether it would go on deeper is not known.
                if (!walk.Visit(1)) return;
                ++out.nodes[1];
                const Attempt a = Try(p, cell);
                const bool ends = a.block < 0 || a.wins;
                if (out.winFrom == kNoWin) out.steady = std::max(out.steady, ends ? 1 : 2);
                if (a.block >= 0 && a.wins) {
                    if (winner != nullptr) *winner = cell;
                    out.winFrom = 1;
                    return;
                }
                continue;
            }
            AllDepths tried;
            TryAll(p, cell, active, walk, tried);
            if (walk.halted) return;
            for (int d = 1; d <= active; ++d) out.nodes[d] += tried.nodes[d];
            if (out.winFrom == kNoWin) out.steady = std::max(out.steady, tried.steady);
            if (tried.winFrom <= active) {
                // No earlier try wins at these depths, so this is the one
                // returned at each of them.
                if (winner != nullptr) *winner = cell;
                out.winFrom = tried.winFrom;
                active = tried.winFrom - 1;
                if (active == 0) return;
            }
        }
    }
}

// What the chase table knows of a continuation at every depth, if it does: a
// continuation that ran without a cut answers alike from its need on, and
// below it as well when it kept its calls per distance (see tables.h).
bool FromChaseTable(const PositionKey& key, int span, AllDepths& out) {
    const ChaseEntry* e = Table().Find(key);
    if (e == nullptr || (e->flags & kComplete) == 0) return false;
    const int need = e->need;
    const bool win = (e->flags & kCompleteWin) != 0;
    const bool below = (e->flags & kLevelsKept) != 0;
    if (need > 1 && !below) return false;
    int calls = 0;
    for (int d = 1; d <= span; ++d) {
        if (d >= need) {
            out.nodes[d] = static_cast<int>(e->completeNodes);
        } else {
            calls += e->levels[d - 1];
            out.nodes[d] = calls;
        }
    }
    out.winFrom = win ? std::max(need, 1) : kNoWin;
    out.steady = need;
    return true;
}

// A remembered answer for depths 1 to `span`, if the entry has one.
bool FromSeriesEntry(const SeriesEntry* e, int span, AllDepths& out) {
    if (e == nullptr || (e->span < span && e->steady > e->span)) return false;
    for (int d = 1; d <= span; ++d) out.nodes[d] = e->nodes[std::min<int>(d, e->span) - 1];
    out.winFrom = e->winFrom <= span ? e->winFrom : kNoWin;
    out.steady = e->steady;
    return true;
}

// FirstWinningThreeAll at depth 1 alone on a continuation: neither side has
// a three, so every try is blocked on its line's other cell and ends the
// call there, and it wins exactly when the cell lies on two of the
// attacker's two-stone lines (two lines share no other cell, so the second
// three keeps its empty cell after the block). The loop counts its tries up
// to the first such cell, which the lines' cells tell without trying any.
void LastLevelAll(const Pos& p, SeriesWalk& walk, AllDepths& out) {
    const std::uint64_t occupied = p.stones[0] | p.stones[1];
    const LineSet twos = p.lines[p.side][1];
    std::uint64_t seen = 0;
    std::uint64_t doubled = 0;  // cells on two or more of the lines
    int tries = 0;
    for (LineSet lines = twos; lines != 0; lines &= lines - 1) {
        const std::uint64_t cells = geometry.lineCells[LowestLine(lines)] & ~occupied;
        doubled |= seen & cells;
        seen |= cells;
        tries += 2;
    }
    out.winFrom = kNoWin;
    if (doubled != 0) {
        tries = 0;
        for (LineSet lines = twos; out.winFrom == kNoWin; lines &= lines - 1) {
            for (const int cell : TwoEmptyCells(LowestLine(lines), occupied)) {
                ++tries;
                if ((doubled >> cell & 1) != 0) {
                    out.winFrom = 1;
                    break;
                }
            }
        }
    }
    // Every try before the winning one would go on with more depth, as far
    // as is known here; the winning one ends at any depth.
    out.steady = tries == 0 ? 0 : tries == 1 && out.winFrom == 1 ? 1 : 2;
    out.nodes[1] = tries;
    if (Stopped(walk.stop)) walk.halted = true;
    if (!walk.halted) walk.Count(tries);
}

// Continuation at depths 1 to `span`, worked out: answer a counter-three if
// the block made one, else make the next three.
void WorkOutContinuationAll(const Pos& next, int span, SeriesWalk& walk, AllDepths& out) {
    if (next.lines[next.side ^ 1][2] != 0) {
        Pos blocked = next;
        Block(blocked);
        ChaseAll(blocked, span, walk, out);
    } else if (span == 1) {
        LastLevelAll(next, walk, out);
    } else {
        FirstWinningThreeAll(next, span, walk, out, nullptr);
    }
}

// Continuation at depths 1 to `span`, remembered per position: an answer for
// a span holds for every smaller span as well, and for every greater one when
// it was already steady within it. At depth 1 alone it costs less than a
// look-up.
void ContinuationAll(const Pos& next, int span, SeriesWalk& walk, AllDepths& out) {
    if (span == 1) {
        WorkOutContinuationAll(next, span, walk, out);
        return;
    }
    PositionTable<SeriesEntry, kSeriesTableLog>& table = SeriesTable();
    const PositionKey key(next);
    if (FromSeriesEntry(table.Find(key), span, out) || FromChaseTable(key, span, out)) {
        walk.Count(std::accumulate(out.nodes.begin() + 1, out.nodes.begin() + 1 + span, 0));
        return;
    }
    WorkOutContinuationAll(next, span, walk, out);
    if (walk.halted) return;
    // Counts that do not fit are not kept.
    if (*std::max_element(out.nodes.begin() + 1, out.nodes.begin() + 1 + span) > UINT16_MAX) return;
    SeriesEntry* kept = table.Claim(key);
    if (kept == nullptr) return;
    kept->span = static_cast<std::uint8_t>(span);
    kept->winFrom = static_cast<std::uint8_t>(std::min(out.winFrom, kNoWin));
    kept->steady = static_cast<std::uint8_t>(std::min(out.steady, span + 1));
    for (int d = 1; d <= span; ++d) kept->nodes[d - 1] = static_cast<std::uint16_t>(out.nodes[d]);
}

}  // namespace

void FirstWinningThreeAtAllDepths(const Pos& p, int span, SeriesWalk& walk, AllDepths& out,
                                  int* winner) {
    FirstWinningThreeAll(p, span, walk, out, winner);
}

}  // namespace zandrik::detail
