// Positions as bitboards for the solver: one 64-bit set of cells per side,
// the 76 lines as cell masks, and the cube's 192 line-preserving cell
// permutations with which equivalent positions are merged.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/board.h"

namespace zandrik::cube {

using Bits = std::uint64_t;

inline constexpr int kSymmetries = 192;

inline Bits Bit(int cell) {
    return Bits{1} << cell;
}

// Whether `cells` holds two or more.
inline bool Several(Bits cells) {
    return (cells & (cells - 1)) != 0;
}

// The cells of a set as small as a line's, counted by clearing the lowest:
// a build for any x86-64 has no popcount instruction, and the library's
// counting loop costs more than these few steps.
inline int CountFew(Bits cells) {
    int n = 0;
    for (; cells; cells &= cells - 1) ++n;
    return n;
}

// Stones of the first and of the second player. The side to move follows from
// the counts: the first player moves when both have played as often.
struct Stones {
    Bits first = 0;
    Bits second = 0;

    Bits Occupied() const { return first | second; }
    int Count() const { return std::popcount(first | second); }
    bool FirstToMove() const { return std::popcount(first) == std::popcount(second); }
    bool operator==(const Stones&) const = default;
};

Stones StonesOf(const Board& board);
// The record of a game reaching `stones` (stones played in cell order, the
// sides alternating); for positions of a game, not for a decided one.
Board BoardOf(const Stones& stones);

// The tables below; built once, on first use, read-only afterwards. Building
// them builds the engine's line tables too, which must happen before a second
// thread runs: call Init() early.
struct Tables {
    std::array<Bits, kLines> lineMask;
    // Each symmetry as a cell permutation, and its inverse.
    std::array<std::array<CellIndex, kCells>, kSymmetries> perm;
    std::array<std::array<CellIndex, kCells>, kSymmetries> inverse;
    // perm applied to a bitboard one byte at a time.
    std::array<std::array<std::array<Bits, 256>, 8>, kSymmetries> byteImage;
    // Random keys of a stone (side 0 first, 1 second) on a cell, seen through
    // every symmetry: symKey[side][cell][s] is the key of perm[s][cell].
    std::array<std::array<std::array<std::uint64_t, kSymmetries>, kCells>, 2> symKey;
};

const Tables& Init();
const Tables& T();

Bits Transform(Bits bits, int symmetry);

// The least image of the position under the 192 symmetries (first player's
// stones compared first), and the symmetry that gives it.
Stones Canonical(const Stones& stones, int* symmetry = nullptr);

// Cells that complete a four for `own` (lines with three of `own` and none of
// `other`).
Bits WinningCells(Bits own, Bits other);
// Cells that would give `own` a three (lines with two of `own`, none of `other`).
Bits ThreeMakingCells(Bits own, Bits other);
bool HasFour(Bits own);

// The search key of a position up to symmetry: the least of its 192 keys,
// each kept up to date stone by stone.
class SymmetricKey {
  public:
    void Reset();
    void Add(int side, int cell);  // side 0 first, 1 second; adding twice removes
    std::uint64_t Least() const;
    // The symmetry whose key is the least (the first such).
    int LeastSymmetry() const;
    // Least() after Add(side, cell), without changing this key.
    std::uint64_t LeastWith(int side, int cell) const;
    // The same, and the first symmetry giving it.
    std::uint64_t LeastWith(int side, int cell, int& symmetry) const;

  private:
    std::array<std::uint64_t, kSymmetries> keys_{};
};

SymmetricKey KeyOf(const Stones& stones);

}  // namespace zandrik::cube
