// The verdicts on a deepening chase series (verdict.cpp), as the decision
// asks for them.
#pragma once

#include "engine/chase.h"

namespace zandrik::detail {

// How far the search without depth limit may go before the verdict falls
// back on the series alone. Where it would need more, the series' budget is
// usually passed first, and the search's work would be lost.
constexpr int kProbeCap = 16000;

// A verdict known only not to be "none": "yes" or "maybe".
constexpr int kSomeChase = ChaseYesScore - 1;

// The opponent-chase verdict's deepening series on `b`, the opponent to
// move, counted into `counters`: 0 none, ChaseMaybeScore or ChaseYesScore.
// With `noneOrNot` the caller only asks whether the verdict is "none", and
// kSomeChase answers "not none" as soon as that is known. With
// `giveUpWhenSettled` the series stops as soon as its verdict is certain,
// leaving the node count short of its end. `known` is an earlier probe of the
// same position, if there was one.
int OpponentVerdict(const Pos& b, const StopFlag* stop, ChaseCounters& counters,
                    bool noneOrNot = false, bool giveUpWhenSettled = true, Probe* known = nullptr);

// Whether the probe ran to its end without a chase and with all its calls
// per distance.
bool WithoutChase(const Probe& probe);

// The deepening series on a position WithoutChase, worked out from the
// probe, leaving `counters` as the iterations would: true when it ends with
// an iteration without a cut, false when the node count reaches `endAt`
// first.
bool SeriesEndsUncut(const Probe& probe, int endAt, ChaseCounters& counters);

}  // namespace zandrik::detail
