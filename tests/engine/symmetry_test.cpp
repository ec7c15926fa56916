/*
 * Checks the cube's 48 symmetries on lines, single cells and whole boards. Three selectors
 * describe a symmetry; SortedLine carries a line's cells through it, and LineImage finds which
 * line the result is. The line tables are shared, so BuildLineTables has to run first, directly or
 * through test::Position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <vector>

#include "engine/board.h"
#include "test_util.h"

namespace zandrik {
namespace {

using Triple = std::tuple<int, int, int>;

// Sorting lets two lines compare equal when they hold the same cells, since a symmetry may reverse
// their order. With {0, 2, 4}, the identity, the result is the line's own cells.
std::vector<int> SortedLine(int line, const Triple& t) {
    std::vector<int> cells;
    for (CellIndex c : LineCells[line])
        cells.push_back(TransformCell(c, std::get<0>(t), std::get<1>(t), std::get<2>(t)));
    std::sort(cells.begin(), cells.end());
    return cells;
}

// All 48 selector triples that draw on each source axis once.
std::vector<Triple> Symmetries() {
    std::vector<Triple> out;
    // Halving a selector gives its axis, so the set has three members just when no axis repeats: 6
    // * 4 * 2 = 48 triples.
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            for (int c = 0; c < 6; ++c)
                if (std::set<int>{a / 2, b / 2, c / 2}.size() == 3) out.emplace_back(a, b, c);
    return out;
}

TEST(SymmetryTest, AllFortyEightMapLinesOntoLines) {
    BuildLineTables();
    std::set<std::vector<int>> lines;
    for (int l = 0; l < kLines; ++l) lines.insert(SortedLine(l, {0, 2, 4}));
    const auto all = Symmetries();
    ASSERT_EQ(all.size(), 48u);
    for (const Triple& t : all) {
        std::set<std::vector<int>> images;
        for (int l = 0; l < kLines; ++l) {
            auto image = SortedLine(l, t);
            EXPECT_TRUE(lines.count(image)) << "line " << l;
            images.insert(image);
        }
        // 76 different images, each of them a real line, make the mapping one to one.
        EXPECT_EQ(images.size(), 76u);
    }
}

TEST(SymmetryTest, WorkedCells) {
    BuildLineTables();
    for (int c = 0; c < kCells; ++c) {
        const auto cell = static_cast<CellIndex>(c);
        EXPECT_EQ(TransformCell(cell, 0, 2, 4), c);
        EXPECT_EQ(TransformCell(TransformCell(cell, 2, 1, 4), 3, 0, 4), c);
        EXPECT_EQ(TransformCell(TransformCell(cell, 3, 0, 4), 2, 1, 4), c);
        CellIndex four = cell;
        for (int i = 0; i < 4; ++i) four = TransformCell(four, 2, 1, 4);
        EXPECT_EQ(four, c);
    }
    // A cell is x + 4y + 16z; an even selector takes a coordinate, an odd one takes 3 minus it. By
    // 2, 1, 4 cell 21 = (1,1,1) becomes (1, 3-1, 1) = 25.
    const struct {
        int cell, s1, s2, s3, expected;
    } cases[] = {{0, 2, 1, 4, 12},  {21, 2, 1, 4, 25}, {63, 2, 1, 4, 51}, {0, 3, 0, 4, 3},
                 {21, 3, 0, 4, 22}, {63, 3, 0, 4, 60}, {3, 2, 1, 4, 0},   {15, 2, 1, 4, 3}};
    for (const auto& k : cases)
        EXPECT_EQ(TransformCell(static_cast<CellIndex>(k.cell), k.s1, k.s2, k.s3), k.expected)
            << k.cell << " by " << k.s1 << k.s2 << k.s3;
}

// Gives the number of the line that `line` lands on, or -1 if the image is no line.
int LineImage(int line, const Triple& t) {
    const auto image = SortedLine(line, t);
    for (int l = 0; l < kLines; ++l)
        if (SortedLine(l, {0, 2, 4}) == image) return l;
    return -1;
}

TEST(SymmetryTest, QuarterTurnsMoveLinesAsDescribed) {
    BuildLineTables();
    EXPECT_EQ(LineImage(1, {2, 1, 4}), 2);
    EXPECT_EQ(LineImage(1, {3, 0, 4}), 11);
    // The first turn sends 72 to 74 to 73 to 75 and back to 72; the second runs the same cycle
    // backwards.
    const int diag[] = {72, 73, 74, 75};
    const int byFirst[] = {74, 75, 73, 72};
    const int bySecond[] = {75, 74, 72, 73};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(LineImage(diag[i], {2, 1, 4}), byFirst[i]);
        EXPECT_EQ(LineImage(diag[i], {3, 0, 4}), bySecond[i]);
    }
}

TEST(SymmetryTest, TransformBoardMovesStonesAndRecountsLines) {
    Board b = test::Position({0});
    Board t;
    TransformBoard(b, 2, 1, 4, t);
    EXPECT_EQ(t.Cells[12], 1);
    EXPECT_EQ(t.Cells[0], 0);
    // The seven lines through cell 12, where the stone from cell 0 lands.
    const std::set<int> ones = {2, 9, 37, 49, 51, 70, 74};
    for (int l = 0; l < kLines; ++l)
        EXPECT_EQ(t.LineStates[l], ones.count(l) ? FirstOne : StateEmpty) << l;
    EXPECT_EQ(t.FirstOnes, 7);
    EXPECT_EQ(t.LastMove, 0);  // copied, not mapped
    test::ExpectConsistent(t);

    Board won = test::Position({0, 60, 1, 61, 2, 62, 3});
    ASSERT_EQ(won.WinningLine, 1);
    TransformBoard(won, 2, 1, 4, t);
    EXPECT_EQ(t.WinningLine, 2);
    EXPECT_EQ(t.Result, FirstWon);
    test::ExpectConsistent(t);
}

TEST(SymmetryTest, EverySymmetryKeepsRandomPositionsConsistent) {
    std::mt19937 rng(99);
    for (const Triple& s : Symmetries()) {
        Board b = test::Position({});
        for (int i = 0; i < 20 && b.Result == InPlay; ++i) PlayMove(b, test::RandomEmptyCell(b, rng));
        Board t;
        TransformBoard(b, std::get<0>(s), std::get<1>(s), std::get<2>(s), t);
        test::ExpectConsistent(t);
        EXPECT_EQ(t.MoveCount, b.MoveCount);
        EXPECT_EQ(t.Result, b.Result);
    }
}

}  // namespace
}  // namespace zandrik
