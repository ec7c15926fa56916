// The player's random generator. The player itself is in files by concept,
// each with the reasons for its shortcuts at its head:
//   line_sets.h/.cpp  line sets, positions and moves, the hot inline helpers
//   search.cpp        the standard search (Search, Evaluate)
//   tables.h          the position tables and the chase table
//   chase.cpp         the three chase (ChaseWins, FindChase) and its probe
//   series.cpp        every depth of a chase series in one walk
//   verdict.cpp       the verdicts on a series (OpponentChaseVerdict)
//   commentary.cpp    the commentary's texts
//   think.cpp         the decision (Think) and its steps
// Every shortcut gives exactly the reports, tie lists, draws and steering
// counters of the plain full-width searches.
#include "engine/player.h"

namespace zandrik {

int Random::Next(int n) {
    Source source{*this};
    return std::uniform_int_distribution<int>(0, n - 1)(source);
}

}  // namespace zandrik
