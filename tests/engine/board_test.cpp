/*
 * Checks the game record of a line game on 64 cells: the line tables first, then how a move, a
 * block, a line search and a recount change or read the record. The tests play a move list from
 * the start position into a Board and compare line states, counters, turn and result with values
 * worked out by hand, or with a recount from the cells. They share the line tables built by the
 * fixture, while the boards are local to each test. Line numbers matter, since wins and blocks are
 * judged by them.
 */
#include "engine/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "test_util.h"

namespace zandrik {
namespace {

class BasicTest : public ::testing::Test {
protected:
    // GoogleTest calls this before a suite's first test, and again for the suite derived from this
    // fixture, so building the tables twice has to give the same tables.
    static void SetUpTestSuite() { BuildLineTables(); }
};

// The 76 lines, cells in stored order, as the game has always numbered them.
constexpr std::array<std::array<int, 4>, kLines> kExpectedLines = {{
    {0, 16, 32, 48},  {0, 1, 2, 3},     {0, 4, 8, 12},    {4, 20, 36, 52},  {16, 17, 18, 19},
    {1, 5, 9, 13},    {8, 24, 40, 56},  {32, 33, 34, 35}, {2, 6, 10, 14},   {12, 28, 44, 60},
    {48, 49, 50, 51}, {3, 7, 11, 15},   {1, 17, 33, 49},  {4, 5, 6, 7},     {16, 20, 24, 28},
    {5, 21, 37, 53},  {20, 21, 22, 23}, {17, 21, 25, 29}, {9, 25, 41, 57},  {36, 37, 38, 39},
    {18, 22, 26, 30}, {13, 29, 45, 61}, {52, 53, 54, 55}, {19, 23, 27, 31}, {2, 18, 34, 50},
    {8, 9, 10, 11},   {32, 36, 40, 44}, {6, 22, 38, 54},  {24, 25, 26, 27}, {33, 37, 41, 45},
    {10, 26, 42, 58}, {40, 41, 42, 43}, {34, 38, 42, 46}, {14, 30, 46, 62}, {56, 57, 58, 59},
    {35, 39, 43, 47}, {3, 19, 35, 51},  {12, 13, 14, 15}, {48, 52, 56, 60}, {7, 23, 39, 55},
    {28, 29, 30, 31}, {49, 53, 57, 61}, {11, 27, 43, 59}, {44, 45, 46, 47}, {50, 54, 58, 62},
    {15, 31, 47, 63}, {60, 61, 62, 63}, {51, 55, 59, 63}, {0, 20, 40, 60},  {48, 36, 24, 12},
    {0, 5, 10, 15},   {12, 9, 6, 3},    {0, 17, 34, 51},  {48, 33, 18, 3},  {1, 21, 41, 61},
    {49, 37, 25, 13}, {16, 21, 26, 31}, {28, 25, 22, 19}, {4, 21, 38, 55},  {52, 37, 22, 7},
    {2, 22, 42, 62},  {50, 38, 26, 14}, {32, 37, 42, 47}, {44, 41, 38, 35}, {8, 25, 42, 59},
    {56, 41, 26, 11}, {3, 23, 43, 63},  {51, 39, 27, 15}, {48, 53, 58, 63}, {60, 57, 54, 51},
    {12, 29, 46, 63}, {60, 45, 30, 15}, {0, 21, 42, 63},  {48, 37, 26, 15}, {12, 25, 38, 51},
    {60, 41, 22, 3},
}};

TEST_F(BasicTest, LineTableMatchesTheGamesNumbering) {
    for (int line = 0; line < kLines; ++line)
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(LineCells[line][t], kExpectedLines[line][t]) << "line " << line << " t " << t;
}

TEST_F(BasicTest, LinesAreDistinctAndCountsAddUp) {
    std::set<std::vector<int>> sets;
    std::array<int, kCells> seen{};
    for (auto& cells : LineCells) {
        // Sorting a copy makes the same four cells in another order count as one line, so a set of
        // 76 proves that no line is stored twice.
        std::vector<int> s(cells, cells + 4);
        std::sort(s.begin(), s.end());
        sets.insert(s);
        for (CellIndex c : cells) ++seen[c];
    }
    EXPECT_EQ(sets.size(), 76u);
    int total = 0, sevens = 0;
    for (int c = 0; c < kCells; ++c) {
        // The per-cell table is checked against a count taken from the lines themselves: 16 cells
        // lie on 7 lines and 48 on 4, so the total is 112 + 192 = 304, which is also 76 lines of 4
        // cells.
        EXPECT_EQ(seen[c], CellLineCount[c]) << c;
        total += CellLineCount[c];
        sevens += CellLineCount[c] == 7;
        EXPECT_TRUE(CellLineCount[c] == 4 || CellLineCount[c] == 7);
        EXPECT_TRUE(std::is_sorted(CellLines[c], CellLines[c] + CellLineCount[c]));
    }
    EXPECT_EQ(total, 304);
    EXPECT_EQ(sevens, 16);
}

TEST_F(BasicTest, TellingCellRows) {
    struct Row {
        int cell;
        std::vector<int> lines;
    };
    const Row rows[] = {
        {0, {0, 1, 2, 48, 50, 52, 72}},    {1, {1, 5, 12, 54}},
        {3, {1, 11, 36, 51, 53, 66, 75}},  {5, {5, 13, 15, 50}},
        {21, {15, 16, 17, 54, 56, 58, 72}}, {22, {16, 20, 27, 57, 59, 60, 75}},
        {42, {30, 31, 32, 60, 62, 64, 72}}, {63, {45, 46, 47, 66, 68, 70, 72}},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(CellLineCount[r.cell], r.lines.size()) << r.cell;
        EXPECT_EQ(std::vector<int>(CellLines[r.cell], CellLines[r.cell] + r.lines.size()), r.lines)
            << r.cell;
    }
}

TEST_F(BasicTest, CellCoordinates) {
    // Cells are numbered x + 4y + 16z: 3 + 12 + 48 = 63, and 37 = 1 + 4 + 32 gives x 1, y 1, z 2.
    // The loop then proves that the two functions undo each other on the whole board.
    EXPECT_EQ(CellOf(3, 3, 3), 63);
    EXPECT_EQ(CellOf(0, 0, 3), 48);
    const CellCoord c = CoordOf(37);
    EXPECT_EQ(c.x, 1);
    EXPECT_EQ(c.y, 1);
    EXPECT_EQ(c.z, 2);
    for (int cell = 0; cell < kCells; ++cell) {
        const CellCoord k = CoordOf(static_cast<CellIndex>(cell));
        EXPECT_EQ(CellOf(k.x, k.y, k.z), cell);
    }
}

TEST_F(BasicTest, InitBoardGivesTheStartPosition) {
    Board b;
    // A fill that is not zero shows which fields InitBoard writes: a zero found later was put
    // there by it, and a byte still 0xAB was left alone.
    std::memset(&b, 0xAB, sizeof b);
    InitBoard(b);
    EXPECT_EQ(b.EmptyLines, 76);
    EXPECT_EQ(b.FirstOnes + b.SecondOnes + b.FirstTwos + b.SecondTwos + b.FirstThrees +
                  b.SecondThrees + b.DeadLines,
              0);
    EXPECT_EQ(b.Result, 0);
    EXPECT_EQ(b.SideToMove, 1);
    EXPECT_EQ(b.MoveCount, 0);
    // Fields meaningful only later are left as they were.
    EXPECT_EQ(b.Spare, 0xAB);
    EXPECT_EQ(b.WinningLine, 0xAB);
    EXPECT_EQ(b.LastMove, 0xAB);
    for (int i = 0; i < kCells; ++i) EXPECT_EQ(b.Cells[i], 0);
    for (int i = 0; i < kLines; ++i) EXPECT_EQ(b.LineStates[i], 0);
}

TEST_F(BasicTest, FirstTwoMoves) {
    Board b = test::Position({0});
    for (int line : {0, 1, 2, 48, 50, 52, 72}) EXPECT_EQ(b.LineStates[line], FirstOne) << line;
    EXPECT_EQ(b.EmptyLines, 69);
    EXPECT_EQ(b.FirstOnes, 7);
    EXPECT_EQ(b.SideToMove, 2);
    EXPECT_EQ(b.MoveCount, 1);
    EXPECT_EQ(b.LastMove, 0);

    PlayMove(b, 1);
    EXPECT_EQ(b.LineStates[1], StateDead);
    for (int line : {5, 12, 54}) EXPECT_EQ(b.LineStates[line], SecondOne) << line;
    EXPECT_EQ(b.EmptyLines, 66);
    EXPECT_EQ(b.FirstOnes, 6);
    EXPECT_EQ(b.SecondOnes, 3);
    EXPECT_EQ(b.DeadLines, 1);
    EXPECT_EQ(b.SideToMove, 1);
    EXPECT_EQ(b.LastMove, 1);
}

// Every state transition of line 1 (0 1 2 3) for each mover. The other
// side's stones go to line 46 (60 61 62 63), which shares no cell with it;
// the recount checks every counter after the move.
struct Transition {
    const char* name;
    std::vector<int> moves;  // the last move is on line 1
    LineState before, after;
};

void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

class TransitionTest : public BasicTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(TransitionTest, LineAndCountersFollowTheTable) {
    const Transition& t = GetParam();
    std::vector<int> prefix(t.moves.begin(), t.moves.end() - 1);
    Board b = test::Position(prefix);
    ASSERT_EQ(b.LineStates[1], t.before);
    Board a = b;
    PlayMove(a, static_cast<CellIndex>(t.moves.back()));
    EXPECT_EQ(a.LineStates[1], t.after);
    test::ExpectConsistent(a);
    if (t.after == FirstFour || t.after == SecondFour) {
        EXPECT_EQ(a.Result, t.after == FirstFour ? FirstWon : SecondWon);
        EXPECT_EQ(a.WinningLine, 1);
    } else {
        EXPECT_EQ(a.Result, InPlay);
    }
}

// First player plays 0,1,2,3 on line 1; the second player answers at 60..63
// (line 46), far from line 1 and never completing four before the first.
INSTANTIATE_TEST_SUITE_P(
    PlayMove, TransitionTest,
    ::testing::Values(Transition{"first_0_to_2", {0}, StateEmpty, FirstOne},
                      Transition{"first_2_to_3", {0, 60, 1}, FirstOne, FirstTwo},
                      Transition{"first_3_to_4", {0, 60, 1, 61, 2}, FirstTwo, FirstThree},
                      Transition{"first_4_to_5", {0, 60, 1, 61, 2, 62, 3}, FirstThree, FirstFour},
                      Transition{"first_1_stays_1", {0, 1, 2}, StateDead, StateDead},
                      Transition{"first_6_to_1", {60, 0, 1}, SecondOne, StateDead},
                      Transition{"first_7_to_1", {60, 0, 61, 1, 2}, SecondTwo, StateDead},
                      Transition{"first_8_to_1", {60, 0, 61, 1, 62, 2, 3}, SecondThree,
                                 StateDead},
                      Transition{"second_0_to_6", {60, 0}, StateEmpty, SecondOne},
                      Transition{"second_1_stays_1", {0, 1, 60, 2}, StateDead, StateDead},
                      Transition{"second_2_to_1", {0, 1}, FirstOne, StateDead},
                      Transition{"second_3_to_1", {0, 60, 1, 2}, FirstTwo, StateDead},
                      Transition{"second_4_to_1", {0, 60, 1, 61, 2, 3}, FirstThree, StateDead},
                      Transition{"second_6_to_7", {60, 0, 61, 1}, SecondOne, SecondTwo},
                      Transition{"second_7_to_8", {60, 0, 61, 1, 62, 2}, SecondTwo, SecondThree},
                      Transition{"second_8_to_9", {60, 0, 61, 1, 62, 2, 48, 3}, SecondThree,
                                 SecondFour}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BasicTest, OneStoneCompletingTwoLinesRecordsTheHigherLine) {
    // Cell 3 completes both line 1 (0 1 2 3) and line 51 (12 9 6 3).
    Board b = test::Position({0, 60, 1, 61, 2, 56, 12, 57, 9, 44, 6, 45});
    // Both threes belong to the first player and lack cell 3. The second player's stones go down
    // in pairs on 60-61, 56-57 and 44-45, so no four comes before the move under test.
    ASSERT_EQ(b.LineStates[1], FirstThree);
    ASSERT_EQ(b.LineStates[51], FirstThree);
    ASSERT_EQ(b.Result, InPlay);
    PlayMove(b, 3);
    EXPECT_EQ(b.Result, FirstWon);
    EXPECT_EQ(b.WinningLine, 51);
    EXPECT_EQ(b.LineStates[1], FirstFour);
    EXPECT_EQ(b.LineStates[51], FirstFour);
    EXPECT_EQ(b.SideToMove, 2);  // the turn passes even on the winning move
}

TEST_F(BasicTest, DrawIsDeclaredByTheSeventySixthDeadLine) {
    // Random games in which each side avoids completing a line as long as it
    // can; many of them end in a draw, some with empty cells left.
    std::mt19937 rng(7);
    int draws = 0;
    for (int game = 0; game < 200; ++game) {
        Board b = test::Position({});
        while (b.Result == InPlay) {
            CellIndex cell = test::RandomEmptyCell(b, rng);
            // Each try plays the cell on a copy, and a cell that would win is drawn again. After
            // 64 failed tries the last cell drawn is played as it is, so a game cannot hang when
            // just winning cells are left.
            for (int tries = 0; tries < 64; ++tries) {
                Board t = b;
                PlayMove(t, cell);
                if (t.Result != FirstWon && t.Result != SecondWon) break;
                cell = test::RandomEmptyCell(b, rng);
            }
            const int deadBefore = b.DeadLines;
            PlayMove(b, cell);
            if (b.Result == Draw) {
                EXPECT_LT(deadBefore, 76);
                ++draws;
            }
            EXPECT_EQ(b.DeadLines == 76, b.Result == Draw);
        }
    }
    EXPECT_GT(draws, 0) << "no game ended in a draw";
}

TEST_F(BasicTest, BlockThreePlaysTheEmptyCellOfTheLowestThree) {
    Board b = test::Position({0, 16, 1, 17, 2});
    ASSERT_EQ(b.LineStates[1], FirstThree);
    ASSERT_EQ(b.FirstThrees, 1);
    BlockThree(b);
    EXPECT_EQ(b.Cells[3], 2);
    EXPECT_EQ(b.LineStates[1], StateDead);
    EXPECT_EQ(b.SideToMove, 1);
    EXPECT_EQ(b.FirstThrees, 0);

    // Two threes of the second player on lines 4 and 7: only line 4 is blocked.
    Board two = test::TwoThreesPosition();
    BlockThree(two);
    EXPECT_EQ(two.Cells[19], 1);
    EXPECT_EQ(two.LineStates[4], StateDead);
    EXPECT_EQ(two.LineStates[7], SecondThree);
}

TEST_F(BasicTest, BlockThreeWithoutThreeChangesNothing) {
    Board b = test::Position({0, 16, 1});
    const Board before = b;
    BlockThree(b);
    EXPECT_EQ(std::memcmp(&before, &b, sizeof b), 0);
}

TEST_F(BasicTest, FindLineScansUpwards) {
    Board b;
    InitBoard(b);
    EXPECT_EQ(FindLine(b, StateEmpty, 0), 0);
    EXPECT_EQ(FindLine(b, StateEmpty, 75), 75);
    EXPECT_EQ(FindLine(b, StateEmpty, 76), -1);
    PlayMove(b, 0);
    std::vector<int> ones;
    for (int l = FindLine(b, FirstOne, 0); l >= 0; l = FindLine(b, FirstOne, l + 1))
        ones.push_back(l);
    EXPECT_EQ(ones, (std::vector<int>{0, 1, 2, 48, 50, 52, 72}));
    EXPECT_EQ(FindLine(b, FirstThree, 0), -1);
}

TEST_F(BasicTest, RecountLinesKeepsConsistentRecordAndPicksHighestWin) {
    Board b = test::Position({0, 60, 1, 61, 2, 56, 12, 57, 9, 44, 6, 45, 3});
    Board r = b;
    std::memset(r.LineStates, 0, sizeof r.LineStates);
    r.WinningLine = 0;
    RecountLines(r);
    EXPECT_EQ(std::memcmp(&b, &r, sizeof b), 0);

    // With no complete line, WinningLine keeps its old value.
    Board c = test::Position({0, 16});
    c.WinningLine = 33;
    RecountLines(c);
    EXPECT_EQ(c.WinningLine, 33);
}

TEST_F(BasicTest, InitBoardAfterAWinKeepsWinningLineAndLastMove) {
    Board b = test::Position({0, 60, 1, 61, 2, 62, 3});
    ASSERT_EQ(b.Result, FirstWon);
    InitBoard(b);
    EXPECT_EQ(b.WinningLine, 1);
    EXPECT_EQ(b.LastMove, 3);
    EXPECT_EQ(b.Result, InPlay);
}

// Random legal games: after every move the record agrees with a recount
// from its cells, counters included, and the move count and turn are right.
TEST_F(BasicTest, RandomGamesKeepTheInvariants) {
    std::mt19937 rng(12345);
    for (int game = 0; game < 500; ++game) {
        Board b;
        InitBoard(b);
        int moves = 0;
        while (b.Result == InPlay) {
            PlayMove(b, test::RandomEmptyCell(b, rng));
            ++moves;
            // A fatal failure inside the helper returns from the helper alone; this wrapper ends
            // the test at the first bad move instead of playing on with a broken record.
            ASSERT_NO_FATAL_FAILURE(test::ExpectConsistent(b));
            ASSERT_EQ(b.MoveCount, moves);
            ASSERT_EQ(b.SideToMove, moves % 2 == 0 ? 1 : 2);
        }
    }
}

}  // namespace
}  // namespace zandrik
