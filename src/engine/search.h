// The standard search on line sets (search.cpp).
#pragma once

#include <cstdint>

#include "engine/line_sets.h"

namespace zandrik::detail {

// Wider than any score, for a full window.
constexpr int kInfinity = 1000000000;

// The widening of Search: the empty cells of the first level among 3, 4, 5
// and 6 that has any.
std::uint64_t SearchCandidates(const Pos& p);

// A run of the standard search, one or more searches from sibling roots:
// its stop flag, and the cells whose moves last ended a node early, carried
// from node to node and from one root to the next. Siblings differ in one
// stone, so the same move often ends the next one as well. The killers only
// change the order in which moves are tried, never a value.
struct SearchRun {
    const StopFlag* stop = nullptr;
    int killer = -1;       // ended a node of depth 2 or more
    int replyKiller = -1;  // a quiet cell; ended a node of depth 1
};

// Search's value of p at `depth` within the window (alpha, beta): exact
// inside it, a bound on the same side of the window outside it.
int SearchWindow(const Pos& p, int depth, int alpha, int beta, SearchRun& run);

// Search's value of p at depth 0: the forced blocks played, then the
// evaluation.
int ForcedValue(const Pos& p);

}  // namespace zandrik::detail
