#include "engine/player.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "test_util.h"

namespace zandrik {
namespace {

using test::Position;

// Positions found by seeded random play, each showing one path of the
// decision or the chase search.
const std::vector<int> kDoubleThree = {0, 32, 1, 36, 6, 61, 10, 47};
const std::vector<int> kLevel3Example = {34, 18, 7, 4, 33, 59, 45};
// A drawn game: the 63rd stone kills the last live line.
const std::vector<int> kDrawn = {20, 21, 47, 13, 11, 19, 27, 4,  7,  40, 48, 16, 8,  49, 38, 24,
                                 58, 56, 17, 22, 5,  6,  14, 15, 25, 12, 36, 44, 34, 63, 41, 23,
                                 35, 51, 62, 10, 53, 33, 60, 2,  45, 30, 3,  50, 18, 43, 61, 28,
                                 31, 26, 54, 52, 55, 32, 1,  57, 9,  37, 0,  42, 59, 39, 29};
// The side to move has a chase of two threes and none of one.
const std::vector<int> kTwoThreeChase = {32, 2, 15, 45, 11, 30, 42, 0, 52, 61};
// The last stone made a three; the defender's block makes a counter-three,
// and the attacker's forced answer makes a new three that wins.
const std::vector<int> kCounterThree = {32, 39, 22, 42, 17, 6,  3,  28, 44, 37, 35, 34, 21, 40,
                                        4,  19, 8,  26, 14, 60, 47, 33, 49, 62, 5,  50, 45};
// With the attacker to move, the last iteration of the verdict finds a chase
// and is cut elsewhere.
const std::vector<int> kChaseFoundButCut = {26, 4, 38, 45, 30, 7, 61, 58, 25, 31, 47, 16, 56, 33};

class PlayerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { BuildLineTables(); }
};

// ---------------------------------------------------------------- IsCandidate

struct CandidateCase {
    const char* name;
    std::vector<int> moves;
    int cell;
    int lowestLevel;  // the first level 1..6 at which the cell qualifies
};

class CandidateTest : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(CandidateTest, QualifiesFromItsLevelUpwards) {
    const CandidateCase& c = GetParam();
    const Board b = Position(c.moves);
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(IsCandidate(b, static_cast<CellIndex>(c.cell), level), level >= c.lowestLevel)
            << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Cases, CandidateTest,
                         ::testing::Values(CandidateCase{"EmptyBoardCorner", {}, 0, 5},
                                           CandidateCase{"EmptyBoardInner", {}, 21, 5},
                                           CandidateCase{"OwnSingleStone", {0, 1}, 4, 3},
                                           CandidateCase{"OpponentSingleStone", {0, 1}, 33, 4},
                                           CandidateCase{"DeadAndEmptyLines", {0, 1}, 2, 5},
                                           CandidateCase{"OpponentTwo", {0, 1, 5}, 10, 2},
                                           CandidateCase{"OwnTwo", {0, 1, 5, 2}, 10, 1},
                                           // Cell 0 of the drawn game is taken; cell 46 is the last
                                           // empty one, and all its lines are dead.
                                           CandidateCase{"AllLinesDead", kDrawn, 46, 6}),
                         [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------------- Evaluate

struct ScoreCase {
    const char* name;
    std::vector<int> moves;
    int expected;
};

class EvaluateTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(EvaluateTest, ScoresTheLineBalance) {
    EXPECT_EQ(Evaluate(Position(GetParam().moves)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluateTest,
    ::testing::Values(
        ScoreCase{"EmptyBoard", {}, 0}, ScoreCase{"AfterCorner", {0}, -7},
        ScoreCase{"AfterTwoStones", {0, 1}, 3},
        // The first player to move has threes on lines 1 and 72, the second
        // on lines 4 and 7: the own three is looked at first.
        ScoreCase{"OwnThreeBeatsTwoOpponentThrees",
                  {0, 16, 1, 17, 2, 18, 60, 32, 63, 33, 42, 34},
                  WinScore},
        ScoreCase{"OwnThreeBeatsOneOpponentThree", {0, 16, 1, 17, 2, 18}, WinScore},
        ScoreCase{"TwoOpponentThrees", {0, 16, 3, 17, 12, 18, 15, 32, 60, 33, 63, 34}, LossScore},
        // Second to move: ones 3 against 9, twos 1 against 0, one opponent
        // three: -6 + 10 - 20.
        ScoreCase{"OneOpponentThree", {0, 16, 1, 17, 2}, -16}, ScoreCase{"DrawnGame", kDrawn, 0}),
    [](const auto& info) { return info.param.name; });

// --------------------------------------------------------------------- Search

struct SearchCase {
    const char* name;
    std::vector<int> moves;
    int depth;
    int expected;
};

class SearchTest : public ::testing::TestWithParam<SearchCase> {
  protected:
    static void SetUpTestSuite() { BuildLineTables(); }
};

TEST_P(SearchTest, Value) {
    const SearchCase& c = GetParam();
    const Board b = Position(c.moves);
    const Board before = b;
    EXPECT_EQ(Search(b, c.depth, nullptr), c.expected);
    EXPECT_EQ(std::memcmp(&b, &before, sizeof b), 0) << "the caller's record changed";
}

std::vector<SearchCase> SearchCases() {
    std::vector<SearchCase> cases = {
        {"EmptyDepth0", {}, 0, 0},          {"EmptyDepth1", {}, 1, 7},
        {"TwoStonesDepth1", {0, 1}, 1, 18}, {"DrawnDepth0", kDrawn, 0, 0},
        {"DrawnDepth1", kDrawn, 1, 0},      {"DrawnDepth2", kDrawn, 2, 0},
    };
    for (int depth = 0; depth <= 2; ++depth) {
        cases.push_back({"OwnThree", {0, 16, 1, 17, 2, 32}, depth, WinScore});
        cases.push_back({"OwnThreeDespiteOpponentThrees",
                         {0, 16, 1, 17, 2, 18, 60, 32, 63, 33, 42, 34},
                         depth,
                         WinScore});
        cases.push_back({"TwoOpponentThrees",
                         {0, 16, 3, 17, 12, 18, 15, 32, 60, 33, 63, 34},
                         depth,
                         LossScore});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchTest, ::testing::ValuesIn(SearchCases()),
                         [](const auto& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

TEST_F(PlayerTest, SearchPlaysTheForcedBlockWithoutSpendingDepth) {
    const Board b = Position({0, 16, 1, 17, 2});  // the first player has a three on line 1
    Board blocked = b;
    BlockThree(blocked);
    ASSERT_EQ(blocked.Cells[3], 2);
    EXPECT_EQ(Search(b, 0, nullptr), -Evaluate(blocked));
    EXPECT_EQ(Search(b, 1, nullptr), -Search(blocked, 1, nullptr));
    EXPECT_EQ(Search(b, 2, nullptr), -Search(blocked, 2, nullptr));
    // The three values differ, so each depth really is searched in full.
    EXPECT_EQ(Search(b, 0, nullptr), 10);
    EXPECT_EQ(Search(b, 1, nullptr), -13);
    EXPECT_EQ(Search(b, 2, nullptr), 11);
}

TEST_F(PlayerTest, SearchGivesUpOnAStopRequest) {
    const StopFlag stop{true};
    EXPECT_EQ(Search(Position({}), 1, &stop), 0);
    EXPECT_EQ(Search(Position({0, 1}), 2, &stop), 0);
    // Threes are settled before the flag is looked at.
    EXPECT_EQ(Search(Position({0, 16, 1, 17, 2, 32}), 2, &stop), WinScore);
}

// -------------------------------------------------------------- Chase search

class ChaseTest : public PlayerTest {
  protected:
    ChaseCounters chase;  // what the searches of a test count into
};

TEST_F(ChaseTest, NoTwoStoneLinesMeansNoChaseAndNoNodes) {
    chase.nodes = 123;
    EXPECT_EQ(FindChase(Position({0, 1, 42}), 3, nullptr, chase), -1);
    EXPECT_EQ(chase.nodes, 123);
    EXPECT_FALSE(chase.cutOff);
}

TEST_F(ChaseTest, DoubleThreeIsFoundAtEveryDepthWithOneNode) {
    const Board b = Position(kDoubleThree);
    for (int depth : {1, 2, 3}) {
        // The node is added to what the counter held; nothing is cut.
        chase.nodes = 5;
        chase.cutOff = false;
        EXPECT_EQ(FindChase(b, depth, nullptr, chase), 2) << "depth " << depth;
        EXPECT_EQ(chase.nodes, 6) << "depth " << depth;
        EXPECT_FALSE(chase.cutOff) << "depth " << depth;
    }
}

TEST_F(ChaseTest, ChaseOfTwoThreesNeedsDepthTwo) {
    const Board b = Position(kTwoThreeChase);
    EXPECT_EQ(FindChase(b, 1, nullptr, chase), -1);
    EXPECT_TRUE(chase.cutOff);
    chase.cutOff = false;
    const int first = FindChase(b, 2, nullptr, chase);
    ASSERT_GE(first, 0);
    // The first move makes a three, and the defender's block leaves no win yet.
    Board after = Position(kTwoThreeChase);
    PlayMove(after, static_cast<CellIndex>(first));
    EXPECT_TRUE(ChaseWins(after, 2, nullptr, chase));
    EXPECT_FALSE(ChaseWins(after, 1, nullptr, chase));
    // Found at every greater depth too, not necessarily with the same cell.
    EXPECT_GE(FindChase(b, 3, nullptr, chase), 0);
    EXPECT_GE(FindChase(b, 4, nullptr, chase), 0);
}

TEST_F(ChaseTest, DepthZeroCutsWithoutCountingANode) {
    Board b = Position(kDoubleThree);
    PlayMove(b, 2);
    EXPECT_FALSE(ChaseWins(b, 0, nullptr, chase));
    EXPECT_TRUE(chase.cutOff);
    EXPECT_EQ(chase.nodes, 0);
    EXPECT_TRUE(ChaseWins(b, 1, nullptr, chase));
    EXPECT_EQ(chase.nodes, 1);
}

TEST_F(ChaseTest, DefenderWithAThreeWinsInstead) {
    // The first player (the defender, to move) has threes, and so has the
    // attacker, twice over.
    EXPECT_FALSE(
        ChaseWins(Position({0, 16, 1, 17, 2, 18, 60, 32, 63, 33, 42, 34}), 3, nullptr, chase));
    EXPECT_EQ(chase.nodes, 1);
    EXPECT_FALSE(chase.cutOff);
}

TEST_F(ChaseTest, CounterThreeExchangeUsesOneUnitOfDepth) {
    const Board b = Position(kCounterThree);
    Board blocked = b;
    BlockThree(blocked);
    ASSERT_GT(blocked.SideToMove == 1 ? blocked.SecondThrees : blocked.FirstThrees, 0)
        << "the block makes a counter-three";
    EXPECT_FALSE(ChaseWins(b, 1, nullptr, chase));
    EXPECT_EQ(chase.nodes, 1);
    EXPECT_TRUE(chase.cutOff);
    chase.cutOff = false;
    EXPECT_TRUE(ChaseWins(b, 2, nullptr, chase));
}

TEST_F(ChaseTest, StopRequestEndsTheSearchWithoutACut) {
    const StopFlag stop{true};
    EXPECT_EQ(FindChase(Position(kDoubleThree), 3, &stop, chase), -1);
    EXPECT_FALSE(chase.cutOff);
    EXPECT_EQ(chase.nodes, 0);
    // A cut seen before the stop stays; the stop neither sets nor clears it.
    chase.cutOff = true;
    Board b = Position(kDoubleThree);
    PlayMove(b, 2);
    EXPECT_FALSE(ChaseWins(b, 0, &stop, chase));
    EXPECT_TRUE(chase.cutOff);
    EXPECT_EQ(chase.nodes, 0);
}

// ----------------------------------------------------- Opponent-chase verdict

TEST_F(ChaseTest, VerdictNoneWhenThereIsNoChase) {
    EXPECT_EQ(OpponentChaseVerdict(Position({}), nullptr, chase), 0);
    EXPECT_EQ(OpponentChaseVerdict(Position({0, 1, 42}), nullptr, chase), 0);
}

TEST_F(ChaseTest, VerdictDeepensThroughTheBudgetItself) {
    // Each iteration finds the double three with one node, so iteration k
    // ends at k nodes: the 10000th still allows one more, the 10001st stops.
    EXPECT_EQ(OpponentChaseVerdict(Position(kDoubleThree), nullptr, chase), ChaseYesScore);
    EXPECT_EQ(chase.nodes, OpponentChaseBudget + 1);
}

TEST_F(ChaseTest, VerdictMaybeWhenTheLastIterationFoundButWasCut) {
    const Board b = Position(kChaseFoundButCut);
    EXPECT_EQ(OpponentChaseVerdict(b, nullptr, chase), ChaseMaybeScore);
    EXPECT_GT(chase.nodes, OpponentChaseBudget);
    // Replaying the iterations: the one that crossed the budget found a chase.
    chase.nodes = 0;
    int found = -1;
    for (int depth = 1; chase.nodes <= OpponentChaseBudget; ++depth) {
        chase.cutOff = false;
        found = FindChase(b, depth, nullptr, chase);
        ASSERT_TRUE(found >= 0 || chase.cutOff) << "depth " << depth;
    }
    EXPECT_GE(found, 0);
    EXPECT_TRUE(chase.cutOff);
}

TEST_F(ChaseTest, VerdictOnAStopRequestIsNone) {
    const StopFlag stop{true};
    EXPECT_EQ(OpponentChaseVerdict(Position(kDoubleThree), &stop, chase), 0);
}

// ----------------------------------------------------------------- Random

TEST(RandomTest, DrawsEveryIndexEvenly) {
    Random random(12345);
    std::array<int, 16> counts{};
    constexpr int kDraws = 160000;
    for (int i = 0; i < kDraws; ++i) {
        const int r = random.Next(16);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 16);
        ++counts[r];
    }
    // Expected 10000 each; a standard deviation is about 97.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
    EXPECT_EQ(Random(7).Next(1), 0);
}

TEST(RandomTest, SameSeedSameDraws) {
    Random a(99), b(99);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(1000), b.Next(1000));
}

// The value drawn ahead must not change the draws: they are those of the
// 64-bit Mersenne twister with the same seed, across its block renewals (312
// values each) and after seeding again.
TEST(RandomTest, DrawsAreThoseOfTheGenerator) {
    Random random(2026);
    std::mt19937_64 engine(2026);
    for (int i = 0; i < 1000; ++i) {
        const int n = 1 + i % 50;
        ASSERT_EQ(random.Next(n), std::uniform_int_distribution<int>(0, n - 1)(engine)) << i;
    }
    random.Seed(5);
    engine.seed(5);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(random.Next(64), std::uniform_int_distribution<int>(0, 63)(engine)) << i;
}

}  // namespace
}  // namespace zandrik
