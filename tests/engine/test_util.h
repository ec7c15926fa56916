// Small helpers shared by the engine tests: positions from move lists and a
// consistency check of a record against its own cells.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "engine/board.h"

namespace zandrik::test {

// The position reached from the empty board by playing `moves` in order.
inline Board Position(const std::vector<int>& moves) {
    BuildLineTables();
    Board b;
    std::memset(&b, 0, sizeof b);
    InitBoard(b);
    for (int cell : moves) PlayMove(b, static_cast<CellIndex>(cell));
    return b;
}

// First player at 0, 3, 12, 15, 60, 63; second player at 16, 17, 18 (a three
// on line 4) and 32, 33, 34 (a three on line 7); the first player to move.
inline Board TwoThreesPosition() {
    return Position({0, 16, 3, 17, 12, 18, 15, 32, 60, 33, 63, 34});
}

template <typename Rng>
CellIndex RandomEmptyCell(const Board& b, Rng& rng) {
    std::vector<CellIndex> empty;
    for (int c = 0; c < kCells; ++c)
        if (b.Cells[c] == 0) empty.push_back(static_cast<CellIndex>(c));
    return empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(rng)];
}

// Line states agree with the cells and every counter counts its state.
inline void ExpectConsistent(const Board& b) {
    Board r = b;
    RecountLines(r);
    ASSERT_EQ(std::memcmp(r.LineStates, b.LineStates, sizeof b.LineStates), 0);
    int count[10] = {};
    for (LineState s : b.LineStates) ++count[s];
    EXPECT_EQ(b.EmptyLines, count[StateEmpty]);
    EXPECT_EQ(b.DeadLines, count[StateDead]);
    EXPECT_EQ(b.FirstOnes, count[FirstOne]);
    EXPECT_EQ(b.FirstTwos, count[FirstTwo]);
    EXPECT_EQ(b.FirstThrees, count[FirstThree]);
    EXPECT_EQ(b.SecondOnes, count[SecondOne]);
    EXPECT_EQ(b.SecondTwos, count[SecondTwo]);
    EXPECT_EQ(b.SecondThrees, count[SecondThree]);
    int stones = 0;
    for (auto c : b.Cells) stones += c != 0;
    EXPECT_EQ(b.MoveCount, stones);
}

}  // namespace zandrik::test
