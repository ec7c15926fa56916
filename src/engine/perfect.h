// Level 4: perfect play where the solver settles the position, level 3
// where it does not, with the same kind of commentary as Think; and the
// words in which the game states a verdict.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/board.h"
#include "engine/player.h"
#include "engine/solver.h"

namespace zandrik {

inline constexpr int PerfectLevel = 4;

// Nodes the solver may spend on one decision, one hint or one verdict of the
// position on view. Before the eighth stone the solver settles nothing within
// any small budget (the first player's book answers without nodes), and there
// a few dozen nodes already cost tens of milliseconds, so it gets a token
// budget; later 1500 nodes settle about as much as ten times that and keep
// the decision within a few hundredths of a second.
inline constexpr std::uint64_t PerfectSolveBudget = 1500;
inline constexpr std::uint64_t OpeningSolveBudget = 10;
inline constexpr int OpeningMoves = 8;
std::uint64_t SolveBudgetFor(const Board& board);

// Which step decided a level-4 move.
enum class PerfectStep : std::uint8_t {
    Stopped,     // a stop request ended it; no move
    FirstProof,  // the perfect first player's move (PerfectFirstMove)
    Win,         // the solver's winning move
    Resist,      // lost, facing a three of the winner's: the solver's move that resists longest
    KeepDraw,    // drawn: the solver's sound move
    Level3,      // Think at level 3 chose: nothing settled, or lost with no three to block (its
                 // moves are the harder for a winner to convert)
};

struct PerfectDecision {
    PerfectStep step = PerfectStep::Stopped;
    SolveResult solved;  // the solver's answer on the position decided on
    int move = -1;
};

// The step level 4 takes on the solver's answer for `board`: Level3 where the
// answer settles nothing playable or the side to move is lost with no three
// of the winner's to block.
PerfectStep SolvedStep(const Board& board, const SolveResult& solved);

// Decides a move for the side to move of *context.board and reports why
// through context.report: the header as Think writes it, the solver's
// verdict, the step that decided; where nothing is settled, and in a lost
// position where the opponent has no three on the board, Think at level 3
// continues under the same header. `perfect` is optional and tells how the
// move was reached; `budget` bounds the solver's nodes, 0 meaning
// SolveBudgetFor.
Decision ThinkPerfect(const ThinkContext& context, Solver& solver,
                      PerfectDecision* perfect = nullptr, std::uint64_t budget = 0);

// Think for levels 1..3 and ThinkPerfect for level 4, so that every runner
// of the computer player dispatches the same way.
Decision ThinkAtLevel(const ThinkContext& context, int level, Solver& solver);

// "先手必勝（あと11手以内）", "後手必勝（あと3手以内）", "引き分け" or "未解決".
std::string VerdictText(const SolveResult& result);

// As VerdictText, but a length known to be the fewest the winner can force is given as such:
// "先手必勝（あと3手）"; a bound keeps "以内".
std::string ExactVerdictText(const SolveResult& result);

// The level-4 report's line before its reading, and the reading's line:
// "先手必勝（あと5手以内）です。", or the words for a reading that settled nothing.
std::string PerfectCheckText();
std::string PerfectReadingText(const SolveResult& result);
// The verdict a reading's line names ("先手必勝（あと5手以内）", "未解決"), or
// nothing when `line` is not a reading's line.
std::optional<std::string> VerdictOfReadingText(const std::string& line);

// Whether `cell` is a cell of the board and empty: a move the solver or the
// book answers is played only then.
bool Playable(const Board& board, int cell);

// Whether `result` says the given side (1 first, 2 second) wins.
bool WinsFor(const SolveResult& result, Side side);

// The line that names a missed win: `side` (1 or 2) played `played` where
// `winning` would have kept the win.
std::string MissedWinText(Side side, CellIndex played, CellIndex winning);

}  // namespace zandrik
