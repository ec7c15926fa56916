// The computer player against the straightforward one kept as the oracle: on positions from seeded
// self-play games, both must report the same texts in the same order, build the same tie lists,
// draw the same move with the same random generator, and give the same Search values and FindChase
// answers with the same chase counters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/player.h"
#include "oracle/oracle_player.h"
#include "oracle/selfplay.h"
#include "oracle/think_harness.h"

#ifndef ZANDRIK_DIFFERENTIAL_POSITIONS
#define ZANDRIK_DIFFERENTIAL_POSITIONS 2000
#endif

namespace zandrik {
namespace {

namespace fast = ::zandrik;

constexpr int kPositionsPerLevel = ZANDRIK_DIFFERENTIAL_POSITIONS;
constexpr int kVerdicts = 2 * ZANDRIK_DIFFERENTIAL_POSITIONS;

using oracle::MoveListText;

// Both players' Thinks on one position, with and without the trace as the
// caller chooses. Returns the oracle's decision, to play on.
CellIndex CompareThink(const Board& board, const std::vector<CellIndex>& moves, int level,
                       bool trace, std::uint64_t seed) {
    const oracle::ThinkSetup setup{trace, seed, nullptr, {}};
    const oracle::ThinkRun expected =
        oracle::RunThink(board, level, setup, oracle::ReferencePlayer());
    const oracle::ThinkRun actual = oracle::RunThink(board, level, setup, oracle::EnginePlayer());
    const std::string where = "level " + std::to_string(level) + (trace ? " traced" : "") +
                              " moves " + MoveListText(moves);
    EXPECT_EQ(actual.decided, expected.decided) << where;
    EXPECT_EQ(actual.move, expected.move) << where;
    EXPECT_EQ(actual.outcome.fromTieList, expected.outcome.fromTieList) << where;
    EXPECT_EQ(actual.outcome.bestScore, expected.outcome.bestScore) << where;
    EXPECT_EQ(actual.outcome.ties, expected.outcome.ties) << where;
    EXPECT_EQ(actual.nextDraw, expected.nextDraw) << where << ": a different number of draws";
    if (actual.reports != expected.reports)
        ADD_FAILURE() << where << "\nexpected:\n"
                      << expected.Text() << "\nactual:\n"
                      << actual.Text();
    return expected.move;
}

// Search at depths 0 to 2, FindChase at depths 1 to 3 and the chase verdict,
// with the counters as the calls leave them.
void CompareSearches(const Board& board, const std::vector<CellIndex>& moves) {
    const std::string where = "moves " + MoveListText(moves);
    for (int depth = 0; depth <= 2; ++depth)
        EXPECT_EQ(fast::Search(board, depth, nullptr), oracle::Search(board, depth, nullptr))
            << where << " depth " << depth;
    ChaseCounters oracleChase;
    ChaseCounters fastChase;
    for (int depth = 1; depth <= 3; ++depth) {
        oracleChase = fastChase = {17, false};
        const int expected = oracle::FindChase(board, depth, nullptr, oracleChase);
        const int actual = fast::FindChase(board, depth, nullptr, fastChase);
        EXPECT_EQ(actual, expected) << where << " chase depth " << depth;
        EXPECT_EQ(fastChase.nodes, oracleChase.nodes) << where << " chase depth " << depth;
        EXPECT_EQ(fastChase.cutOff, oracleChase.cutOff) << where << " chase depth " << depth;
    }
    // The verdict series alone, counters included: the side to move's chase.
    const int verdict = oracle::OpponentChaseVerdict(board, nullptr, oracleChase);
    EXPECT_EQ(fast::OpponentChaseVerdict(board, nullptr, fastChase), verdict) << where;
    EXPECT_EQ(fastChase.nodes, oracleChase.nodes) << where << " verdict";
    EXPECT_EQ(fastChase.cutOff, oracleChase.cutOff) << where << " verdict";
}

class DifferentialVerdictTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { BuildLineTables(); }
};

class DifferentialTest : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() { BuildLineTables(); }
};

// Self-play at one level, both sides, from a few random opening stones to the
// end of the game, until enough positions have been compared. Every other
// position is thought about with the trace.
TEST_P(DifferentialTest, SameDecisionsOnSelfPlayPositions) {
    const int level = GetParam();
    oracle::SelfPlay play(0x5eed0000u + static_cast<unsigned>(level));
    int positions = 0;
    while (positions < kPositionsPerLevel) {
        play.NewGame();
        while (play.InPlay() && positions < kPositionsPerLevel) {
            const bool trace = positions % 2 == 0;
            const CellIndex move =
                CompareThink(play.board(), play.moves(), level, trace, play.NextSeed());
            if (positions % 4 == 1) CompareSearches(play.board(), play.moves());
            ++positions;
            if (HasFailure()) return;
            play.Play(move);
        }
    }
    RecordProperty("positions", positions);
}

// The opponent-chase verdicts of the decision, reached by its own shortcuts,
// on the boards it asks about: after each blocking cell of the side to move,
// and with the side to move passed to the opponent. Self-play at level 3 gives
// positions where the opponent has chases, some of them "maybe".
TEST_F(DifferentialVerdictTest, SameVerdictsAsTheSeriesGives) {
    oracle::SelfPlay play(0x7e7d1c75u);
    int verdicts = 0;
    int maybes = 0;
    while (verdicts < kVerdicts) {
        play.NewGame();
        while (play.InPlay() && verdicts < kVerdicts) {
            const Board& board = play.board();
            // The decision asks only where neither side has a three.
            std::vector<Board> asked;
            if (board.FirstThrees + board.SecondThrees == 0) {
                Board passed = board;
                passed.SideToMove = board.SideToMove == 1 ? 2 : 1;
                asked.push_back(passed);
                for (int cell = 0; cell < kCells; ++cell) {
                    const auto c = static_cast<CellIndex>(cell);
                    if (board.Cells[c] != 0 || !IsCandidate(passed, c, 1)) continue;
                    Board blocked = board;
                    PlayMove(blocked, c);
                    asked.push_back(blocked);
                }
            }
            for (const Board& b : asked) {
                ChaseCounters oracleChase;
                ChaseCounters fastChase;
                const int expected = oracle::OpponentChaseVerdict(b, nullptr, oracleChase);
                ASSERT_EQ(fast::QuickOpponentChaseVerdict(b, nullptr, fastChase), expected)
                    << "moves " << MoveListText(play.moves()) << " (" << verdicts << ")";
                ++verdicts;
                maybes += expected == ChaseMaybeScore;
            }
            const oracle::ThinkRun run =
                oracle::RunThink(board, 3, {false, play.NextSeed(), nullptr, {}});
            ASSERT_TRUE(run.decided);
            play.Play(run.move);
        }
    }
    RecordProperty("maybes", maybes);
    EXPECT_GT(maybes, 0) << "no verdict was \"maybe\"";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, DifferentialTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace zandrik
