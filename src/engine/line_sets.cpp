#include "engine/line_sets.h"

#include <mutex>

namespace zandrik::detail {

ZANDRIK_POPCNT_CLONES int CountLines(LineSet set) {
    return PopCount(set);
}

Geometry geometry;

namespace {
std::once_flag geometryBuilt;
}  // namespace

void BuildGeometry() {
    std::call_once(geometryBuilt, [] {
        for (int line = 0; line < kLines; ++line) {
            for (CellIndex cell : LineCells[line]) {
                geometry.lineCells[line] |= std::uint64_t{1} << cell;
                geometry.cellLines[cell] |= LineBit(line);
            }
            geometry.descending[line] = LineCells[line][0] > LineCells[line][3];
        }
        for (int k = 0; k < kLineBytes; ++k)
            for (int b = 1; b < 256; ++b)
                for (int i = 0; i < 8 && 8 * k + i < kLines; ++i)
                    if ((b >> i & 1) != 0)
                        geometry.cellsOfByte[k][b] |= geometry.lineCells[8 * k + i];
    });
}

std::uint64_t CellsOf(LineSet lines) {
    const Geometry& g = geometry;
    // Bytes are taken from each 64-bit half, which shifts more cheaply than
    // the whole set.
    const auto low = static_cast<std::uint64_t>(lines);
    const auto high = static_cast<std::uint64_t>(lines >> 64);
    std::uint64_t cells = 0;
    for (int k = 0; k < 8; ++k)
        cells |= g.cellsOfByte[k][static_cast<std::uint8_t>(low >> (8 * k))];
    for (int k = 8; k < kLineBytes; ++k)
        cells |= g.cellsOfByte[k][static_cast<std::uint8_t>(high >> (8 * (k - 8)))];
    return cells;
}

// Without a branch on any cell or line: the contents of a record in play
// are not predictable.
Pos FromBoard(const Board& board) {
    Pos p{};
    for (int cell = 0; cell < kCells; ++cell) {
        const std::uint64_t bit = std::uint64_t{1} << cell;
        p.stones[0] |= board.Cells[cell] == 1 ? bit : 0;
        p.stones[1] |= board.Cells[cell] == 2 ? bit : 0;
    }
    // The lines in each state; the states are 0 to 9, the mask keeps any
    // other value inside the array.
    std::array<LineSet, 16> inState{};
    for (int line = 0; line < kLines; ++line) inState[board.LineStates[line] & 15] |= LineBit(line);
    p.emptyLines = inState[StateEmpty];
    p.completeLines = inState[FirstFour] | inState[SecondFour];
    for (int k = 0; k < 3; ++k) {
        p.lines[0][k] = inState[FirstOne + k];
        p.lines[1][k] = inState[SecondOne + k];
    }
    p.side = board.SideToMove == 1 ? 0 : 1;
    return p;
}

}  // namespace zandrik::detail
