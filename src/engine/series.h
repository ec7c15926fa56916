// The series walk (series.cpp): every depth of a deepening chase series in
// one walk.
#pragma once

#include <array>
#include <climits>

#include "engine/line_sets.h"

namespace zandrik::detail {

// Depths 1 to kSeriesDepths are worked out together; a deeper series takes
// the iterations one by one.
constexpr int kSeriesDepths = 21;
constexpr int kNoWin = kSeriesDepths + 1;

// nodes[d] is what a call at depth d counts; nothing at depth 0.
struct AllDepths {
    std::array<int, kSeriesDepths + 1> nodes;
    int winFrom;  // the least depth at which the call wins, kNoWin if none
    // From this depth on the call counts and answers the same at every depth:
    // the chase levels its search without depth limit uses. Beyond the span
    // worked out when that is not known.
    int steady;
};

struct SeriesWalk {
    const StopFlag* stop = nullptr;
    int haltAt = INT_MAX;
    // The calls counted so far over all depths walked: the sum of the
    // iterations' counts only ever grows by them.
    int total = 0;
    bool halted = false;  // stopped, or the sum reached haltAt

    bool Count(int calls) {
        total += calls;
        if (total >= haltAt) halted = true;
        return !halted;
    }

    // A ChaseWins call at `span` depths: false once the walk has halted.
    bool Visit(int span) {
        if (Stopped(stop)) halted = true;
        return !halted && Count(span);
    }
};

// FirstWinningThree at depths 1 to `span` (at most kSeriesDepths) on p, the
// attacker to move. `winner` receives the cell it returns at the least depth
// at which it wins.
void FirstWinningThreeAtAllDepths(const Pos& p, int span, SeriesWalk& walk, AllDepths& out,
                                  int* winner = nullptr);

}  // namespace zandrik::detail
