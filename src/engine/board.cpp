/*
 * Holds the rules of a 4×4×4 board whose state is kept per line as well as per cell.
 * BuildLineTables must run before any move, since PlayMove finds the lines through a cell in its
 * tables and would update none while they are empty. PlayMove keeps line states, counters and
 * result in step move by move; RecountLines instead derives the line states from the cells, which
 * TransformBoard needs after rearranging them.
 */
#include "engine/board.h"

#include <cstring>

namespace zandrik {

CellIndex LineCells[kLines][4];
LineIndex CellLines[kCells][kMaxLinesPerCell];
// Zero at program start, which the appending in BuildLineTables relies on. Only the first
// CellLineCount[c] entries of a row in CellLines are valid: 7 for corners and the eight innermost
// cells, 4 for the others.
std::uint8_t CellLineCount[kCells];

// Coordinates must be 0..3. (1, 2, 3) gives 1 + 8 + 48 = 57, and CoordOf takes 57 apart again as z
// = 3, y = 9 / 4 = 2, x = 1.
CellIndex CellOf(int x, int y, int z) { return static_cast<CellIndex>(x + 4 * y + 16 * z); }

void CoordOf(CellIndex cell, CellCoord& coord) {
    coord.z = cell / 16;
    coord.y = (cell % 16) / 4;
    coord.x = cell % 4;
}

namespace {

// One line of the generation: cell t (t = 0..3) is at the coordinates that
// `at` returns for t. A coordinate written 3 - t runs down while t runs up.
template <typename At>
void AddLine(int& next, At at) {
    for (int t = 0; t < 4; ++t) {
        const auto [x, y, z] = at(t);
        LineCells[next][t] = CellOf(x, y, z);
    }
    ++next;
}

struct Xyz {
    int x, y, z;
};

}  // namespace

void BuildLineTables() {
    // The per-cell rows are filled by appending with CellLineCount as the
    // fill count, so a second run would overrun them.
    static bool built = false;
    if (built) return;
    built = true;

    int n = 0;
    // Axis-parallel lines 0..47: for each (a, b) along z, along x, along y.
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            // Each (a, b) adds three lines from number 3 * (4a + b) on: a = 1, b = 2 gives 18
            // along z, 19 along x and 20 along y.
            AddLine(n, [&](int t) { return Xyz{a, b, t}; });
            AddLine(n, [&](int t) { return Xyz{t, a, b}; });
            AddLine(n, [&](int t) { return Xyz{b, t, a}; });
        }
    }
    // Face diagonals 48..71: six per a. Anti-diagonals start where t is 0.
    for (int a = 0; a < 4; ++a) {
        AddLine(n, [&](int t) { return Xyz{a, t, t}; });
        AddLine(n, [&](int t) { return Xyz{a, t, 3 - t}; });
        AddLine(n, [&](int t) { return Xyz{t, t, a}; });
        AddLine(n, [&](int t) { return Xyz{t, 3 - t, a}; });
        AddLine(n, [&](int t) { return Xyz{t, a, t}; });
        AddLine(n, [&](int t) { return Xyz{t, a, 3 - t}; });
    }
    // Space diagonals 72..75.
    AddLine(n, [](int t) { return Xyz{t, t, t}; });
    AddLine(n, [](int t) { return Xyz{t, t, 3 - t}; });
    AddLine(n, [](int t) { return Xyz{t, 3 - t, t}; });
    AddLine(n, [](int t) { return Xyz{t, 3 - t, 3 - t}; });

    // Visiting lines in ascending order keeps every row ascending.
    for (int line = 0; line < kLines; ++line) {
        for (int t = 0; t < 4; ++t) {
            const CellIndex c = LineCells[line][t];
            CellLines[c][CellLineCount[c]++] = static_cast<LineIndex>(line);
        }
    }
}

// All cells and line states become zero, that is, empty, and the counters are set to match: every
// line is counted as empty.
void InitBoard(Board& board) {
    std::memset(board.Cells, 0, sizeof board.Cells);
    std::memset(board.LineStates, 0, sizeof board.LineStates);
    board.MoveCount = 0;
    board.EmptyLines = kLines;
    board.FirstThrees = board.SecondThrees = 0;
    board.FirstTwos = board.SecondTwos = 0;
    board.FirstOnes = board.SecondOnes = 0;
    board.DeadLines = 0;
    board.Result = InPlay;
    board.SideToMove = 1;
    // Spare, WinningLine and LastMove keep their values: they carry meaning
    // only once a game has been won or a move played.
}

namespace {

// Moves one line to its next state after a stone of the first side and shifts it from the old
// state's counter to the new one's. `s` refers into the board, so assigning it stores the state.
void FirstPlays(Board& b, int line) {
    LineState& s = b.LineStates[line];
    switch (s) {
        case StateEmpty: s = FirstOne; --b.EmptyLines; ++b.FirstOnes; break;
        case FirstOne: s = FirstTwo; --b.FirstOnes; ++b.FirstTwos; break;
        case FirstTwo: s = FirstThree; --b.FirstTwos; ++b.FirstThrees; break;
        // A completed line leaves the threes and enters no other counter. If one move completes
        // two lines, WinningLine ends as the higher number, because a cell's lines are visited in
        // ascending order.
        case FirstThree:
            s = FirstFour;
            --b.FirstThrees;
            b.Result = FirstWon;
            b.WinningLine = static_cast<LineIndex>(line);
            break;
        case SecondOne: s = StateDead; --b.SecondOnes; ++b.DeadLines; break;
        case SecondTwo: s = StateDead; --b.SecondTwos; ++b.DeadLines; break;
        case SecondThree: s = StateDead; --b.SecondThrees; ++b.DeadLines; break;
        default: break;  // dead stays dead; a completed line has no empty cell
    }
}

// The mirror of FirstPlays: a line holding only second-side stones grows, one holding first-side
// stones dies.
void SecondPlays(Board& b, int line) {
    LineState& s = b.LineStates[line];
    switch (s) {
        case StateEmpty: s = SecondOne; --b.EmptyLines; ++b.SecondOnes; break;
        case FirstOne: s = StateDead; --b.FirstOnes; ++b.DeadLines; break;
        case FirstTwo: s = StateDead; --b.FirstTwos; ++b.DeadLines; break;
        case FirstThree: s = StateDead; --b.FirstThrees; ++b.DeadLines; break;
        case SecondOne: s = SecondTwo; --b.SecondOnes; ++b.SecondTwos; break;
        case SecondTwo: s = SecondThree; --b.SecondTwos; ++b.SecondThrees; break;
        case SecondThree:
            s = SecondFour;
            --b.SecondThrees;
            b.Result = SecondWon;
            b.WinningLine = static_cast<LineIndex>(line);
            break;
        default: break;
    }
}

}  // namespace

// The cell must be empty and on the board; neither is checked here. The mover is read once at the
// start and the turn passes at the end, even after a winning move.
void PlayMove(Board& board, CellIndex cell) {
    const Side mover = board.SideToMove;
    board.Cells[cell] = mover;
    board.LastMove = cell;
    const int n = CellLineCount[cell];
    for (int i = 0; i < n; ++i) {
        const int line = CellLines[cell][i];
        if (mover == 1)
            FirstPlays(board, line);
        else
            SecondPlays(board, line);
        // This cannot overwrite a win: a completed line is not counted as dead, so DeadLines stays
        // below kLines.
        if (board.DeadLines == kLines) board.Result = Draw;
    }
    ++board.MoveCount;
    board.SideToMove = mover == 1 ? 2 : 1;
}

// Passing the last result plus one continues a search. A negative start means 0, and one past the
// end returns -1.
int FindLine(const Board& board, LineState state, int start) {
    for (int line = start < 0 ? 0 : start; line < kLines; ++line)
        if (board.LineStates[line] == state) return line;
    return -1;
}

// Plays for the side to move in the one empty cell of the opponent's lowest-numbered three.
// Further threes stay open, and without any three the board is unchanged.
void BlockThree(Board& board) {
    const LineState opponentThree = board.SideToMove == 1 ? SecondThree : FirstThree;
    const int line = FindLine(board, opponentThree, 0);
    if (line < 0) return;
    for (CellIndex cell : LineCells[line]) {
        if (board.Cells[cell] == 0) {
            PlayMove(board, cell);
            return;
        }
    }
}

// Only LineStates, and WinningLine when a line is full, are rewritten; the counters, Result and
// the turn stay as they were.
void RecountLines(Board& board) {
    for (int line = 0; line < kLines; ++line) {
        int a = 0, b = 0;
        for (CellIndex cell : LineCells[line]) {
            if (board.Cells[cell] == 1) ++a;
            if (board.Cells[cell] == 2) ++b;
        }
        // The sums rely on the numbering of LineState: two first-side stones alone give 1 + 2 = 3,
        // FirstTwo; three second-side stones alone give 5 + 3 = 8, SecondThree.
        LineState s;
        if (a == 0 && b == 0)
            s = StateEmpty;
        else if (b == 0)
            s = static_cast<LineState>(1 + a);
        else if (a == 0)
            s = static_cast<LineState>(5 + b);
        else
            s = StateDead;
        board.LineStates[line] = s;
        if (s == FirstFour || s == SecondFour) board.WinningLine = static_cast<LineIndex>(line);
    }
}

// Looks only at the lines through the cell, not at whether the cell is empty. With the first side
// to move at level 2, a line in FirstTwo (1) or SecondTwo (2) is enough, while one in FirstOne (3)
// is not.
bool IsCandidate(const Board& board, CellIndex cell, int level) {
    if (level >= 6) return true;
    // The lowest level at which a line in each state makes the cell a
    // candidate, seen from the side to move; 99 never (dead, threes, fours).
    static constexpr int kFirstToMove[10] = {5, 99, 3, 1, 99, 99, 4, 2, 99, 99};
    // The same ranks with the sides exchanged: a mover's own line ranks one level ahead of the
    // opponent's equal line.
    static constexpr int kSecondToMove[10] = {5, 99, 4, 2, 99, 99, 3, 1, 99, 99};
    const int* need = board.SideToMove == 1 ? kFirstToMove : kSecondToMove;
    const int n = CellLineCount[cell];
    for (int i = 0; i < n; ++i)
        if (need[board.LineStates[CellLines[cell][i]]] <= level) return true;
    return false;
}

namespace {

// Even selectors take an axis as it is, odd ones mirror it; any value above 4 gives the mirrored
// z.
int Select(AxisSelector s, int x, int y, int z) {
    switch (s) {
        case 0: return x;
        case 1: return 3 - x;
        case 2: return y;
        case 3: return 3 - y;
        case 4: return z;
        default: return 3 - z;
    }
}

}  // namespace

// The selectors must name three different axes, or several cells would land on one. Selectors 2,
// 0, 4 swap x and y: cell 57 at (1, 2, 3) goes to (2, 1, 3), cell 54.
CellIndex TransformCell(CellIndex cell, AxisSelector sx, AxisSelector sy, AxisSelector sz) {
    const CellCoord c = CoordOf(cell);
    return CellOf(Select(sx, c.x, c.y, c.z), Select(sy, c.x, c.y, c.z), Select(sz, c.x, c.y, c.z));
}

void TransformBoard(const Board& source, AxisSelector sx, AxisSelector sy, AxisSelector sz,
                    Board& destination) {
    // The whole board is copied first for the fields that do not depend on orientation, such as
    // the counters and the turn: a symmetry maps lines onto lines, so the counts still hold.
    // Source and destination must be different boards, since cells are read from one while the
    // other is written.
    std::memcpy(&destination, &source, sizeof(Board));
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            for (int z = 0; z < 4; ++z)
                destination.Cells[CellOf(Select(sx, x, y, z), Select(sy, x, y, z),
                                         Select(sz, x, y, z))] = source.Cells[CellOf(x, y, z)];
    // The line states copied above belong to the old orientation and are rebuilt from the moved
    // cells.
    RecountLines(destination);
}

}  // namespace zandrik
