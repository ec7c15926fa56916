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

// Search's value of p at `depth` within the window (alpha, beta): exact
// inside it, a bound on the same side of the window outside it.
int SearchWindow(const Pos& p, int depth, int alpha, int beta, const StopFlag* stop);

// Search's value of p at depth 0: the forced blocks played, then the
// evaluation.
int ForcedValue(const Pos& p);

}  // namespace zandrik::detail
