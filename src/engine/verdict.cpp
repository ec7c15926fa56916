// The verdicts on a deepening chase series, settled from the search without
// depth limit and the series walk wherever they tell the answer exactly.
#include "engine/verdict.h"

#include "engine/series.h"

namespace zandrik {
namespace detail {
namespace {

// The calls an iteration of depth `depth` makes at least: every call of the
// probe at a distance below `depth`. Before the probe's chase, every try
// fails at any depth (a chase found within a depth is found without limit
// too, and the probe took the first), so each iteration repeats all of them
// and stops early only at or after the probe's winning try, whose own calls
// lie on the way there. The counts leave out what the table answered without
// counts per distance, so this is a lower bound.
int CallsAtLeast(const Levels& levels, int depth) {
    int calls = 0;
    for (int distance = 0; distance < depth && distance < kLevels; ++distance)
        calls += static_cast<int>(levels.count[distance]);
    return calls;
}

// The verdict "yes" or "maybe" on `b` (the opponent to move), whose chase
// needs `used` levels, 2 <= used <= kSeriesDepths + 1.
int YesOrMaybe(const Pos& b, int used, const StopFlag* stop) {
    SeriesWalk walk;
    walk.stop = stop;
    walk.haltAt = OpponentChaseBudget + 1;
    AllDepths iterations;
    FirstWinningThreeAtAllDepths(b, used - 1, walk, iterations);
    return walk.halted ? ChaseMaybeScore : ChaseYesScore;
}

// Whether a probe given up past its cap already settles the series as
// "maybe". Up to where it stopped, every try it finished failed (a win
// anywhere would have ended it), so each iteration, which tries in the same
// order and stops only at a win, makes every call the probe counted at a
// distance below its depth. An iteration is also cut while a counted call
// lies at its depth or deeper (the call above it goes on), and a cut
// iteration ends the series neither with "none" nor with "yes". So if the
// least counts of the iterations below the deepest counted call pass the
// budget, the series ends in "maybe", with a chase or without. Iteration d
// counts the calls at distances below d, so the calls at distance k count
// once for each of the iterations k + 1 to reached - 1.
bool MaybeByProbe(const Probe& probe) {
    int reached = 0;  // distances below this one hold counted calls
    while (reached < kLevels && probe.levels.count[reached] != 0) ++reached;
    long least = 0;
    for (int k = 0; k + 1 < reached; ++k)
        least += static_cast<long>(probe.levels.count[k]) * (reached - 1 - k);
    return least > OpponentChaseBudget;
}

}  // namespace

// Whether the probe ran to its end without a chase and with all its calls
// per distance.
bool WithoutChase(const Probe& probe) {
    return probe.decided && !probe.found && !probe.levels.overflow;
}

// The deepening series on a position WithoutChase: every iteration of depth d
// walks exactly the probe's calls at distances below d, and is cut exactly
// when the probe has calls at distance d, so the series is arithmetic. It
// leaves `counters` as the iterations would. True when it ends with an
// iteration without a cut, false when the node count reaches `endAt` first.
bool SeriesEndsUncut(const Probe& probe, int endAt, ChaseCounters& counters) {
    counters.nodes = 0;
    for (int depth = 1;; ++depth) {
        counters.nodes += CallsAtLeast(probe.levels, depth);
        counters.cutOff = depth < kLevels && probe.levels.count[depth] != 0;
        if (!counters.cutOff) return true;
        if (counters.nodes >= endAt) return false;
    }
}

// The opponent-chase verdict's deepening series on `b`, the opponent to
// move, counted into `counters`: 0 none, ChaseMaybeScore or ChaseYesScore.
// With `noneOrNot` the caller only asks whether the verdict is "none", and
// kSomeChase answers "not none" as soon as that is known. With
// `giveUpWhenSettled` the series stops as soon as its verdict is certain,
// leaving the node count short of its end. `known` is an earlier probe of
// the same position, if there was one; a probe's findings do not depend on
// what the table held (its answers are exact), only its least counts do, and
// those stay true.
int OpponentVerdict(const Pos& b, const StopFlag* stop, ChaseCounters& counters, bool noneOrNot,
                    bool giveUpWhenSettled, Probe* known) {
    // The search without depth limit settles "not none" at once, and what it
    // leaves in the table answers most of the series' iterations.
    Probe fresh;
    if (known == nullptr || !known->ran) {
        fresh = ProbeUnlimited(b, stop, kProbeCap, counters);
        if (known != nullptr) *known = fresh;
    }
    const Probe& probe = known != nullptr ? *known : fresh;
    const bool chaseKnown = probe.decided && probe.found;
    if (chaseKnown && noneOrNot) return kSomeChase;
    if (giveUpWhenSettled && !probe.decided && !Stopped(stop) && MaybeByProbe(probe))
        return ChaseMaybeScore;
    if (WithoutChase(probe))
        return SeriesEndsUncut(probe, OpponentChaseBudget + 1, counters) ? 0 : ChaseMaybeScore;
    if (chaseKnown && giveUpWhenSettled) {
        // Every iteration below the probe's depth is cut (the probe's calls
        // that needed more levels lie on its way), so once the iterations'
        // least counts pass the budget before that depth, the series ends in
        // "maybe".
        int least = 0;
        for (int depth = 1; depth < probe.used; ++depth) {
            least += CallsAtLeast(probe.levels, depth);
            if (least > OpponentChaseBudget) return ChaseMaybeScore;
        }
        if (probe.used <= 1) return ChaseYesScore;
        if (probe.used <= kSeriesDepths + 1) return YesOrMaybe(b, probe.used, stop);
    }
    counters.nodes = 0;
    for (int depth = 1;; ++depth) {
        counters.cutOff = false;
        const int nodesBefore = counters.nodes;
        bool uncutFind = false;
        if (chaseKnown && depth >= probe.used) {
            // From the probe's depth on, an iteration walks the probe itself:
            // the same chase, found without a cut, with the same count.
            counters.nodes += probe.nodes;
            uncutFind = true;
        } else {
            ChaseRun run{counters, stop};
            // Once this iteration has been cut and the count is past the
            // budget, the series ends after it with the cut still set: the
            // verdict can only be "maybe", whatever the rest of the
            // iteration finds.
            if (giveUpWhenSettled) run.settledAbove = OpponentChaseBudget;
            const int found = FindChaseRun(b, depth, run);
            if (run.gaveUp) return ChaseMaybeScore;
            if (found < 0 && !counters.cutOff) return 0;
            uncutFind = found >= 0 && !counters.cutOff;
            // A chase found is a proof that holds at every greater depth as
            // well (a winning line stays winning with more depth), so every
            // later iteration finds one too and the series cannot end in
            // "none".
            if (!uncutFind && found >= 0 && noneOrNot && counters.nodes <= OpponentChaseBudget)
                return kSomeChase;
        }
        if (uncutFind) {
            // Found without reaching the depth limit anywhere: every deeper
            // iteration walks the same tree, finds the same chase and counts
            // the same nodes again, until the count passes the budget.
            const int perIteration = counters.nodes - nodesBefore;
            if (counters.nodes <= OpponentChaseBudget)
                counters.nodes +=
                    ((OpponentChaseBudget - counters.nodes) / perIteration + 1) * perIteration;
            return ChaseYesScore;
        }
        if (counters.nodes > OpponentChaseBudget) return ChaseMaybeScore;
    }
}

}  // namespace detail

int OpponentChaseVerdict(const Board& board, const StopFlag* stop, ChaseCounters& counters) {
    detail::BuildGeometry();
    // Whoever asks for the verdict alone may read the counters afterwards, so
    // the last iteration runs to its end.
    return detail::OpponentVerdict(detail::FromBoard(board), stop, counters, false, false);
}

int QuickOpponentChaseVerdict(const Board& board, const StopFlag* stop, ChaseCounters& counters) {
    detail::BuildGeometry();
    return detail::OpponentVerdict(detail::FromBoard(board), stop, counters);
}

}  // namespace zandrik
