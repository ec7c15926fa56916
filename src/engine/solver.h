// The game solved: verdicts with best play by both sides, found by a
// depth-first proof-number search over the cube's positions merged by its
// 192 line-preserving symmetries, with threat chains settled at the leaves;
// and the perfect first player that follows the proof's opening book.
#pragma once

#include <cstdint>

#include "engine/board.h"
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
};

class ProofSearch;

// One per thread (holds its tables); not shared between threads.
class Solver {
  public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Settles `board` (any legal position, game over included) within `budget` nodes; a set stop
    // flag (read afresh at every check) ends it early with Unknown.
    SolveResult Solve(const Board& board, std::uint64_t budget, const StopFlag* stop = nullptr);

  private:
    ProofSearch* search_;
};

// The perfect first player: win at once, else block the opponent's three, else the book's move,
// else the winning threat chain. -1 when the first player is not to move or the position is off the
// proof.
int PerfectFirstMove(const Board& board);

}  // namespace zandrik
