// The computer player, built for speed: the same decisions, reports, tie
// lists and chase counters as the plain searches, from far less work.
//
// Positions are kept as bitboards beside per-line states; Search prunes with
// alpha-beta where the value it returns stays exact; chase answers are
// remembered together with the node count and cut-off they produced, and
// replayed into the counters. Every shortcut is explained where it is taken.
#pragma once

#include "engine/calc.h"

namespace zandrik::fast {

extern CellIndex ChosenMove;
extern int ChaseNodes;
extern bool ChaseCutOff;

int Evaluate(const Board& board);
int Search(const Board& board, int depth, const StopFlag* stop);
int FindChase(const Board& board, int depth, const StopFlag* stop);
bool ChaseWins(const Board& board, int depth, const StopFlag* stop);
bool Think(const ThinkContext& context, int level);

}  // namespace zandrik::fast
