// The straightforward computer player, kept as the oracle that the
// engine's player is compared with: a whole-board copy before every trial
// move, Search without pruning, every chase node visited. Same interface and
// types as engine/player.h, in its own namespace.
#pragma once

#include "engine/player.h"

namespace zandrik::oracle {

int Evaluate(const Board& board);
int Search(const Board& board, int depth, const StopFlag* stop);
int FindChase(const Board& board, int depth, const StopFlag* stop, ChaseCounters& counters);
bool ChaseWins(const Board& board, int depth, const StopFlag* stop, ChaseCounters& counters);
int OpponentChaseVerdict(const Board& board, const StopFlag* stop, ChaseCounters& counters);
Decision Think(const ThinkContext& context, int level);

}  // namespace zandrik::oracle
