// Puzzles: positions from real play in which the side to move wins in exactly
// n of its own moves (n, the grade, from 1 to 5) and only one first move does
// so, up to the cube's symmetries. The set comes built into the program; a
// puzzle is played against the defence that holds out longest.
//
// A set is text, one puzzle a line:
//   grade moves solution
// separated by blanks: the grade; the moves from the empty board to the
// position, as cells (x + 4y + 16z) in play order separated by commas; the
// solution, likewise: the answer, then in turn the defender's reply that
// holds out longest and the winner's next move, the four last (2 x grade - 1
// cells). Lines that are blank or start with '#' are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/cube.h"
#include "engine/win_search.h"

namespace zandrik::puzzles {

inline constexpr int kMaxGrade = 5;

struct Puzzle {
    int grade = 0;
    std::vector<CellIndex> moves;
    std::vector<CellIndex> solution;

    CellIndex Answer() const { return solution.front(); }
    // The position to solve; the side to move is the winner.
    Board Position() const;
    bool operator==(const Puzzle&) const = default;
};

// Reads a set. On a line that is not a puzzle, returns false with the line's
// number and what is wrong with it in `error`; `puzzles` is left as it was.
bool ParsePuzzles(std::string_view text, std::vector<Puzzle>& puzzles, std::string& error);
std::string PuzzleLine(const Puzzle& puzzle);

// The set built into the program, as text and read (empty if it did not read;
// make test checks that it does).
std::string_view EmbeddedPuzzleText();
const std::vector<Puzzle>& EmbeddedPuzzles();

// Whether every cell of `cells` is the image of one of them under a symmetry
// of the cube that leaves `stones` as they are.
bool OneUpToSymmetry(const cube::Stones& stones, cube::Bits cells);

// The puzzle that the position after `moves` makes, if it makes one within
// kMaxGrade: grade 0 when the side to move does not win within it or its
// winning first move is not unique.
Puzzle PuzzleFrom(const std::vector<CellIndex>& moves, WinSearch& search);

// What is wrong with a puzzle: the side to move does not win in exactly its
// grade, more than one first move wins up to symmetry, or the solution is
// not the answer met by the longest defence each time. Every reply of the
// defender to the answer is searched, not only the solution's. Empty when
// sound.
std::string CheckPuzzle(const Puzzle& puzzle, WinSearch& search);

// The puzzle of a day: `days` counted from 1970-01-01, spread over a set of
// `count` puzzles so that days in a row get unrelated ones.
std::size_t PuzzleOfTheDay(std::size_t count, long long days);

// A puzzle being played: the player has the winning side, the defender
// replies with the move that holds out longest.
class PuzzleAttempt {
  public:
    enum class State { PlayerToMove, Solved, Failed };

    explicit PuzzleAttempt(const Puzzle& puzzle);

    const Board& Position() const { return board_; }
    State Progress() const { return state_; }
    // The player's own moves still allowed.
    int MovesLeft() const { return movesLeft_; }
    // The player's move, and the defender's reply when the puzzle goes on:
    // Solved when the move made the four, Failed when it lets the win within
    // the moves left slip (the puzzle's solution is then the one to show).
    // A cell that is not empty, or a move after the end, changes nothing.
    State Play(CellIndex cell);
    // The defender's last reply, -1 before the first.
    int LastReply() const { return lastReply_; }

  private:
    Board board_;
    int movesLeft_;
    State state_ = State::PlayerToMove;
    int lastReply_ = -1;
    WinSearch search_;
};

}  // namespace zandrik::puzzles
