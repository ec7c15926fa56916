// Line sets and positions: the board as the computer player's searches see
// it, and the moves on it. The helpers that every search node calls are
// defined here, inline, so that each file that searches inlines them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/board.h"
#include "engine/player.h"

namespace zandrik::detail {

// A set of lines, bit l for line l.
using LineSet = unsigned __int128;

constexpr LineSet LineBit(int line) {
    return LineSet{1} << line;
}

inline int LowestLine(LineSet set) {
    const auto low = static_cast<std::uint64_t>(set);
    if (low != 0) return std::countr_zero(low);
    return 64 + std::countr_zero(static_cast<std::uint64_t>(set >> 64));
}

// Lines are counted only by the evaluation; where the processor has a
// population-count instruction it is used, chosen once when the program loads.
// ThreadSanitizer cannot run that load-time choice, so its builds count
// without the instruction.
#if defined(__SANITIZE_THREAD__)
#define ZANDRIK_POPCNT_CLONES
#else
#define ZANDRIK_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#endif

// Always inlined, so that a caller compiled for the population-count
// instruction counts with it.
[[gnu::always_inline]] inline int PopCount(LineSet set) {
    return std::popcount(static_cast<std::uint64_t>(set)) +
           std::popcount(static_cast<std::uint64_t>(set >> 64));
}

int CountLines(LineSet set);

// The cells of each line as a 64-bit mask and the lines through each cell as
// a set, built once from the line tables.
// cellsOfByte[k][b] are the cells of the lines 8k + i for the bits i of b, so
// that the cells of a set of lines are ten look-ups away.
constexpr int kLineBytes = (kLines + 7) / 8;

struct Geometry {
    std::array<std::uint64_t, kLines> lineCells{};
    std::array<LineSet, kCells> cellLines{};
    std::array<std::array<std::uint64_t, 256>, kLineBytes> cellsOfByte{};
    // Every line lists its cells in ascending or in descending order.
    std::array<bool, kLines> descending{};
};

// Filled once, by the first call into the computer player (after the line
// tables exist), and only read afterwards.
extern Geometry geometry;

// Fills the geometry; called on every entry into the computer player.
void BuildGeometry();

// The cells of a set of lines.
std::uint64_t CellsOf(LineSet lines);

// The two empty cells of a two-stone line, in the order the line lists them.
[[gnu::always_inline]] inline std::array<int, 2> TwoEmptyCells(int line, std::uint64_t occupied) {
    const std::uint64_t cells = geometry.lineCells[line] & ~occupied;
    const int low = std::countr_zero(cells);
    const int high = 63 - std::countl_zero(cells);
    if (geometry.descending[line]) return {high, low};
    return {low, high};
}

inline bool Stopped(const StopFlag* stop) {
    return stop != nullptr && stop->load();
}

// A position as the searches see it: each side's stones as a mask and, per
// side, the sets of lines that hold one, two or three of its stones and none
// of the other side's. "The lowest three" and "the two-stone lines in
// ascending order" are then a bit scan away, and a move updates the sets of
// all its lines at once. Dead lines are in no set.
struct Pos {
    std::uint64_t stones[2];  // [0] first player, [1] second player
    LineSet lines[2][3];      // [side][k - 1]: k own stones, no other
    LineSet emptyLines;
    LineSet completeLines;  // four of one side
    std::uint8_t side;      // 0 first player to move, 1 second
};

// The position of a board in play.
Pos FromBoard(const Board& board);

// Two 64-bit halves side by side, so that a set of lines is combined with
// one vector instruction instead of two scalar ones.
// Element 0 holds lines 0 to 63, as the low half of a LineSet does.
using LinePair = std::uint64_t __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little);

[[gnu::always_inline]] inline LinePair Load(const LineSet& set) {
    LinePair v;
    std::memcpy(&v, &set, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void Store(LineSet& set, LinePair v) {
    std::memcpy(&set, &v, sizeof v);
}

[[gnu::always_inline]] inline bool Any(LinePair v) {
    return (v[0] | v[1]) != 0;
}

[[gnu::always_inline]] inline int LowestLine(LinePair v) {
    if (v[0] != 0) return std::countr_zero(v[0]);
    return 64 + std::countr_zero(v[1]);
}

// PlayMove's transitions on every line through the cell at once: the other
// side's lines there die, the mover's own move up by one stone, empty lines
// become the mover's. A move that completes four is not added to the
// complete lines: the searches never make one (every three is settled before
// a trial move, and a block is played only by a side without a three), and
// only Search's draw test reads them.
[[gnu::always_inline]] inline void Play(Pos& p, int cell) {
    const LinePair through = Load(geometry.cellLines[cell]);
    const LinePair away = ~through;
    LineSet(&own)[3] = p.lines[p.side];
    LineSet(&other)[3] = p.lines[p.side ^ 1];
    p.stones[p.side] |= std::uint64_t{1} << cell;
    const LinePair own0 = Load(own[0]);
    const LinePair own1 = Load(own[1]);
    const LinePair own2 = Load(own[2]);
    const LinePair empty = Load(p.emptyLines);
    Store(other[0], Load(other[0]) & away);
    Store(other[1], Load(other[1]) & away);
    Store(other[2], Load(other[2]) & away);
    Store(own[2], (own2 & away) | (own1 & through));
    Store(own[1], (own1 & away) | (own0 & through));
    Store(own[0], (own0 & away) | (empty & through));
    Store(p.emptyLines, empty & away);
    p.side ^= 1;
}

// Play(p, cell) and then Play(p, block), for a try and its block, computed
// in one pass: the try moves the mover's lines through `cell` up by a stone
// and kills the other side's there; the block does the same for the other
// side through `block`. The second move sees the sets the first one left.
[[gnu::always_inline]] inline Pos AfterTryAndBlock(const Pos& p, int cell, int block) {
    const LinePair through = Load(geometry.cellLines[cell]);
    const LinePair away = ~through;
    const LinePair through2 = Load(geometry.cellLines[block]);
    const LinePair away2 = ~through2;
    const int mover = p.side;
    const int other = mover ^ 1;
    const LinePair a0 = Load(p.lines[mover][0]);
    const LinePair a1 = Load(p.lines[mover][1]);
    const LinePair a2 = Load(p.lines[mover][2]);
    const LinePair d0 = Load(p.lines[other][0]) & away;
    const LinePair d1 = Load(p.lines[other][1]) & away;
    const LinePair d2 = Load(p.lines[other][2]) & away;
    const LinePair empty = Load(p.emptyLines) & away;
    const LinePair e = Load(p.emptyLines);
    Pos q;
    q.stones[mover] = p.stones[mover] | std::uint64_t{1} << cell;
    q.stones[other] = p.stones[other] | std::uint64_t{1} << block;
    Store(q.lines[mover][2], ((a2 & away) | (a1 & through)) & away2);
    Store(q.lines[mover][1], ((a1 & away) | (a0 & through)) & away2);
    Store(q.lines[mover][0], ((a0 & away) | (e & through)) & away2);
    Store(q.lines[other][2], (d2 & away2) | (d1 & through2));
    Store(q.lines[other][1], (d1 & away2) | (d0 & through2));
    Store(q.lines[other][0], (d0 & away2) | (empty & through2));
    Store(q.emptyLines, empty & away2);
    q.completeLines = p.completeLines;
    q.side = p.side;
    return q;
}

// Every line dead: the record's Result would be 3.
inline bool Drawn(const Pos& p) {
    return (p.emptyLines | p.completeLines | p.lines[0][0] | p.lines[0][1] | p.lines[0][2] |
            p.lines[1][0] | p.lines[1][1] | p.lines[1][2]) == 0;
}

// The single empty cell of a three.
inline int EmptyCellOf(const Pos& p, int line) {
    return std::countr_zero(geometry.lineCells[line] & ~(p.stones[0] | p.stones[1]));
}

// The side to move blocks the other side's lowest-numbered three, which the
// caller knows to exist.
[[gnu::always_inline]] inline void Block(Pos& p) {
    Play(p, EmptyCellOf(p, LowestLine(p.lines[p.side ^ 1][2])));
}

}  // namespace zandrik::detail
