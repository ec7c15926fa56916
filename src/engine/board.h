// Board model: cell numbering, the 76 lines, the position record with its
// incrementally kept line statistics, and the cube's symmetries.
//
// Cells are numbered x + 4y + 16z; z is the layer. Lines are numbered in the
// order BuildLineTables generates them, and that order breaks every tie
// between lines anywhere in the program.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zandrik {

using CellIndex = std::uint8_t;  // 0..63
using LineIndex = std::uint8_t;  // 0..75; functions that may find none return int, -1
using Side = std::uint8_t;       // 1 first player (red), 2 second player (blue); 0 empty cell
using LineState = std::uint8_t;  // see below
using GameResult = std::uint8_t; // 0 in play, 1 first won, 2 second won, 3 draw
using AxisSelector = std::uint8_t;

inline constexpr int kCells = 64;
inline constexpr int kLines = 76;
inline constexpr int kMaxLinesPerCell = 7;

// Line states: 0 empty, 1 dead (both colours), 2..5 first player's 1..4
// stones, 6..9 second player's 1..4 stones. A line in state 4 or 8 is a three.
enum : LineState {
    StateEmpty = 0,
    StateDead = 1,
    FirstOne = 2,
    FirstTwo = 3,
    FirstThree = 4,
    FirstFour = 5,
    SecondOne = 6,
    SecondTwo = 7,
    SecondThree = 8,
    SecondFour = 9,
};

enum : GameResult { InPlay = 0, FirstWon = 1, SecondWon = 2, Draw = 3 };

struct CellCoord {
    std::uint8_t x, y, z;
};

// The position record: 154 one-byte fields, copied whole as one block.
struct Board {
    std::uint8_t Cells[kCells];
    LineState LineStates[kLines];
    std::uint8_t Spare;
    Side SideToMove;
    std::uint8_t MoveCount;
    std::uint8_t EmptyLines;
    std::uint8_t FirstThrees;
    std::uint8_t SecondThrees;
    std::uint8_t FirstTwos;
    std::uint8_t SecondTwos;
    std::uint8_t FirstOnes;
    std::uint8_t SecondOnes;
    std::uint8_t DeadLines;
    GameResult Result;
    LineIndex WinningLine;  // meaningful only while Result is 1 or 2
    CellIndex LastMove;     // meaningful only while MoveCount > 0
};

static_assert(sizeof(Board) == 154);
static_assert(offsetof(Board, Cells) == 0);
static_assert(offsetof(Board, LineStates) == 64);
static_assert(offsetof(Board, Spare) == 140);
static_assert(offsetof(Board, SideToMove) == 141);
static_assert(offsetof(Board, MoveCount) == 142);
static_assert(offsetof(Board, EmptyLines) == 143);
static_assert(offsetof(Board, FirstThrees) == 144);
static_assert(offsetof(Board, SecondThrees) == 145);
static_assert(offsetof(Board, FirstTwos) == 146);
static_assert(offsetof(Board, SecondTwos) == 147);
static_assert(offsetof(Board, FirstOnes) == 148);
static_assert(offsetof(Board, SecondOnes) == 149);
static_assert(offsetof(Board, DeadLines) == 150);
static_assert(offsetof(Board, Result) == 151);
static_assert(offsetof(Board, WinningLine) == 152);
static_assert(offsetof(Board, LastMove) == 153);

// The line tables. Zero until BuildLineTables runs, read-only afterwards.
extern CellIndex LineCells[kLines][4];
extern LineIndex CellLines[kCells][kMaxLinesPerCell];
extern std::uint8_t CellLineCount[kCells];

CellIndex CellOf(int x, int y, int z);
void CoordOf(CellIndex cell, CellCoord& coord);
inline CellCoord CoordOf(CellIndex cell) {
    CellCoord c;
    CoordOf(cell, c);
    return c;
}

// Fills the three tables. Runs once per program, before any other thread
// exists; a second call leaves the tables as they are.
void BuildLineTables();

void InitBoard(Board& board);
void PlayMove(Board& board, CellIndex cell);
int FindLine(const Board& board, LineState state, int start);
void BlockThree(Board& board);
void RecountLines(Board& board);

// Whether an empty cell is worth trying as a move at widening level `level`
// (1 makes-a-three only, 3..5 wider, 6 and above every cell).
bool IsCandidate(const Board& board, CellIndex cell, int level);

// Symmetries: each selector names the source coordinate a new coordinate is
// taken from: 0 x, 1 3-x, 2 y, 3 3-y, 4 z, 5 3-z.
CellIndex TransformCell(CellIndex cell, AxisSelector sx, AxisSelector sy, AxisSelector sz);
void TransformBoard(const Board& source, AxisSelector sx, AxisSelector sy, AxisSelector sz,
                    Board& destination);

}  // namespace zandrik
