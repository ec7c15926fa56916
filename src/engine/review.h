// A game looked back on: the solver's verdict before and after every move,
// and the moves that turned it against the side that played them, each with
// the move that would have kept it. Runs on any thread with its own Solver;
// the window runs it in the background, hence the callback per move and the
// stop flag.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/player.h"
#include "engine/solver.h"

namespace zandrik {

// The solver's nodes for each position of a review: a 64-move game is
// reviewed within a few seconds, and most positions from the middle of a
// game on are settled.
inline constexpr std::uint64_t kReviewBudget = 20000;

enum class MoveMark : std::uint8_t {
    None,
    MissedWin,  // 勝ちを逃した: the mover had a won position and played a move that is not won
    LosingMove,  // 敗着: the position was drawn and the move loses it
};

struct ReviewedMove {
    CellIndex cell = 0;
    Side side = 0;       // who played it, 1 first or 2 second
    SolveResult before;  // the verdict on the position before the move
    SolveResult after;   // and after it
    MoveMark mark = MoveMark::None;
    int better = -1;  // with a mark: the move that kept the win or the draw
};

// Called after each move is reviewed, with the moves reviewed so far. The
// verdict after a move can settle one the solver left open before it (a move
// that wins shows the position before it won, and so does the one move that
// stopped a four), so the entries before the last may have changed too.
using ReviewProgress = std::function<void(const std::vector<ReviewedMove>& done)>;

// Reviews `moves`, a game from the empty board (each cell empty when played,
// nothing after the game was decided; a move that breaks this ends the
// review there). A set stop flag ends it after the current position: the
// moves reviewed so far come back.
std::vector<ReviewedMove> ReviewGame(const std::vector<CellIndex>& moves, Solver& solver,
                                     const ReviewProgress& progress = {},
                                     const StopFlag* stop = nullptr,
                                     std::uint64_t budget = kReviewBudget);

// The verdict the review gives one position: the solver's, or, when the
// second player is to move and the solver leaves it open, the first player's
// win when every reply of the second leads to a position the solver shows
// won for the first.
SolveResult ReviewVerdict(const Board& board, Solver& solver, std::uint64_t budget,
                          const StopFlag* stop = nullptr);

// The mark of a move by `mover` between two verdicts: a win turned into a
// draw or a loss, a draw turned into a loss; none where a verdict is unknown.
MoveMark MarkOf(Side mover, const SolveResult& before, const SolveResult& after);

// "勝ちを逃した" and "敗着"; "" for no mark.
std::string MarkText(MoveMark mark);

// The review's line for the move numbered `number` (from 1): who played
// where, the verdicts before and after, and the mark with the move that kept
// the win or the draw; the line `zandrik-think --review` prints:
// "12 後手 (1,2,0) 引き分け → 先手必勝（あと5手以内） 敗着：(0,2,0)なら引き分け".
std::string ReviewLineText(int number, const ReviewedMove& m);

}  // namespace zandrik
