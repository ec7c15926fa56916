// The game solved: verdicts with best play by both sides, found by a
// depth-first proof-number search over the cube's positions merged by its
// 192 line-preserving symmetries, with threat chains settled at the leaves;
// and the perfect first player that follows the proof's opening book.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/cube.h"
#include "engine/player.h"

namespace zandrik {

enum class SolveVerdict : std::uint8_t { First, Second, Draw, Unknown };  // who wins with best play

struct SolveResult {
    SolveVerdict verdict = SolveVerdict::Unknown;
    int move = -1;   // best cell for the side to move: its winning move; when it loses, the move
                     // that resists longest; any sound move on a draw; -1 when over / nothing known
    int plies = -1;  // for a win: within how many further plies (both sides counted) the winner's
                     // line of the proof ends the game (an honest upper bound); -1 otherwise
    std::uint64_t nodes = 0;  // positions examined for this answer; 0 when the book answered
    bool exact = false;       // for a win: `plies` is the shortest the winner can force
};

// The answer that needs no search, for either side to move: a four to complete or two threes
// that cannot both be blocked; the first player's book and its quick threat chains, the second
// player to move counting as lost when every reply of its leads to a position settled so.
// Unknown when these settle nothing. It depends on the position alone.
SolveResult QuickSolve(const cube::Stones& stones);

class ProofSearch;

// One per thread (holds its tables); not shared between threads.
class Solver {
  public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Settles `board` (any legal position, game over included) within `budget` nodes; a set stop
    // flag (read afresh at every check) ends it early with Unknown. Every answer is the one
    // function of the engine that states a verdict: level 4, its hint, the verdict on view and
    // --solve all ask it.
    //
    // The solver keeps its answers: a position one stone after one it answered with a win keeps
    // that winner within one ply fewer when the stone was the loser's or the winner's named
    // move, even where its own search would find nothing or a longer line.
    SolveResult Solve(const Board& board, std::uint64_t budget, const StopFlag* stop = nullptr);

  private:
    struct Answers;
    SolveResult Inherit(const cube::Stones& stones, SolveResult result, const StopFlag* stop);

    ProofSearch* search_;
    Answers* answers_;
};

// The perfect first player: win at once, else block the opponent's three, else the book's move,
// else the winning threat chain. -1 when the first player is not to move or the position is off the
// proof.
int PerfectFirstMove(const Board& board);

}  // namespace zandrik
