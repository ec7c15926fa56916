// The worked values of the computer player, through the paths its shortcuts
// take: windowed and full-width scoring, remembered chase answers, verdicts.
#include "engine/calc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "test_util.h"

namespace zandrik {
namespace {

using test::Position;

// Move lists of the worked positions, alternating first and second player.
const std::vector<int> kDoubleThree = {0, 32, 1, 36, 6, 61, 10, 47};
const std::vector<int> kOwnThree = {0, 16, 1, 17, 2, 32};
const std::vector<int> kOpponentThree = {0, 16, 1, 17, 2};
const std::vector<int> kBlockable = {34, 18, 7, 4, 33, 59, 45};
const std::vector<int> kTwoThrees = {0, 16, 3, 17, 12, 18, 15, 32, 60, 33, 63, 34};

// Every report of one decision, joined: "|" marks a line break.
struct Decision {
    bool decided = false;
    CellIndex move = 0;
    ThinkOutcome outcome;
    std::string text;
};

Decision Decide(const Board& board, int level, bool trace = false, std::uint64_t seed = 1,
                const StopFlag* stop = nullptr) {
    Decision d;
    Random random(seed);
    ThinkContext context;
    context.board = &board;
    context.report = [&](const std::string& text, bool lineBreak) {
        d.text += text;
        if (lineBreak) d.text += "|";
    };
    context.stop = stop;
    context.debugTrace = trace;
    context.random = &random;
    context.outcome = &d.outcome;
    d.decided = Think(context, level);
    // Read whatever Think returned: when nothing was decided, this is the move that stood before
    // the call.
    d.move = ChosenMove;
    return d;
}

class FastCalcTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { BuildLineTables(); }
};

TEST_F(FastCalcTest, EvaluateReadsTheLineCounters) {
    EXPECT_EQ(Evaluate(Position({})), 0);
    // The score is seen from the side to move. After 0 the second player faces seven lines with
    // one stone, 0 - 7; after 0 and 1 the first player has 6 such lines against 3, hence +3.
    EXPECT_EQ(Evaluate(Position({0})), -7);
    EXPECT_EQ(Evaluate(Position({0, 1})), 3);
    // The own three is looked at before the opponent's.
    EXPECT_EQ(Evaluate(Position({0, 16, 1, 17, 2, 18})), WinScore);
    EXPECT_EQ(Evaluate(Position(kTwoThrees)), LossScore);
    // A single opponent three costs 20 on top of the plain balance.
    const Board one = Position({0, 16, 1, 17, 2});
    EXPECT_EQ(Evaluate(one),
              one.SecondOnes - one.FirstOnes + 10 * (one.SecondTwos - one.FirstTwos) - 20);
}

struct SearchCase {
    const char* name;
    std::vector<int> moves;
    int depth;
    int expected;
};

class FastSearchTest : public FastCalcTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(FastSearchTest, GivesTheWorkedValue) {
    const SearchCase& c = GetParam();
    EXPECT_EQ(Search(Position(c.moves), c.depth, nullptr), c.expected);
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, FastSearchTest,
                         ::testing::Values(SearchCase{"EmptyDepth0", {}, 0, 0},
                                           SearchCase{"EmptyDepth1", {}, 1, 7},
                                           SearchCase{"TwoStonesDepth1", {0, 1}, 1, 18},
                                           SearchCase{"OwnThreeDepth0", kOwnThree, 0, WinScore},
                                           SearchCase{"OwnThreeDepth2", kOwnThree, 2, WinScore},
                                           SearchCase{"TwoThreesDepth0", kTwoThrees, 0, LossScore},
                                           SearchCase{"TwoThreesDepth1", kTwoThrees, 1, LossScore},
                                           SearchCase{"TwoThreesDepth2", kTwoThrees, 2, LossScore}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawn position from random play that never completes a line.
Board DrawnPosition() {
    // Kept outside the loop, so a game that fails is followed by a different one; a generator made
    // inside would repeat the same game without end.
    std::mt19937 rng(7);
    for (;;) {
        Board b = Position({});
        while (b.Result == InPlay) {
            std::vector<CellIndex> safe;
            for (int c = 0; c < kCells; ++c) {
                if (b.Cells[c] != 0) continue;
                Board trial = b;
                PlayMove(trial, static_cast<CellIndex>(c));
                if (trial.Result != FirstWon && trial.Result != SecondWon)
                    safe.push_back(static_cast<CellIndex>(c));
            }
            // Just winning cells are left: the game is dropped while still in play, fails the draw
            // test below, and a new one begins.
            if (safe.empty()) break;
            PlayMove(b, safe[std::uniform_int_distribution<std::size_t>(0, safe.size() - 1)(rng)]);
        }
        if (b.Result == Draw && b.FirstThrees + b.SecondThrees == 0) return b;
    }
}

TEST_F(FastCalcTest, SearchOfADrawnPositionIsZero) {
    const Board b = DrawnPosition();
    EXPECT_EQ(Search(b, 0, nullptr), 0);
    EXPECT_EQ(Search(b, 2, nullptr), 0);
}

TEST_F(FastCalcTest, SearchGivesUpOnAStopRequest) {
    StopFlag stop{true};
    // A stopped search returns 0, which is also the score of an empty board, so a caller has to
    // look at the flag and not at the value.
    EXPECT_EQ(Search(Position({0, 1, 5}), 2, &stop), 0);
}

TEST_F(FastCalcTest, DoubleThreeIsAOneThreeChase) {
    const Board b = Position(kDoubleThree);
    for (int depth : {1, 2, 3}) {
        ChaseNodes = 5;
        ChaseCutOff = false;
        EXPECT_EQ(FindChase(b, depth, nullptr), 2) << depth;
        EXPECT_EQ(ChaseNodes, 6) << depth;
        EXPECT_FALSE(ChaseCutOff) << depth;
    }
}

TEST_F(FastCalcTest, NoTwoStoneLineMeansNoChaseAndNoNodes) {
    ChaseNodes = 3;
    ChaseCutOff = false;
    // Each side has one stone, so no line holds two and no three can be made next. The answer -1
    // comes before a node is counted and is final, as ChaseCutOff stays false.
    EXPECT_EQ(FindChase(Position({0, 21}), 4, nullptr), -1);
    EXPECT_EQ(ChaseNodes, 3);
    EXPECT_FALSE(ChaseCutOff);
}

TEST_F(FastCalcTest, ChaseWinsAtDepthZeroCutsWithoutCounting) {
    Board b = Position(kDoubleThree);
    PlayMove(b, 2);
    ChaseNodes = 0;
    ChaseCutOff = false;
    // The double three is on the board, yet depth 0 answers false. ChaseCutOff marks this as an
    // answer cut short rather than a refutation, and it is cleared by hand before the next call.
    EXPECT_FALSE(ChaseWins(b, 0, nullptr));
    EXPECT_TRUE(ChaseCutOff);
    EXPECT_EQ(ChaseNodes, 0);
    ChaseCutOff = false;
    EXPECT_TRUE(ChaseWins(b, 1, nullptr));
    EXPECT_EQ(ChaseNodes, 1);
}

TEST_F(FastCalcTest, DefenderWithAThreeIsNotChased) {
    // The first player has threes on lines 1 and 8 after cell 2, but the
    // second player, to move, owns a three of its own on line 4.
    Board b = Position({0, 16, 1, 17, 6, 18, 10});
    PlayMove(b, 34);
    PlayMove(b, 2);
    ASSERT_EQ(b.SideToMove, 2);
    ASSERT_GT(b.SecondThrees, 0);
    ASSERT_GE(b.FirstThrees, 2);
    ChaseNodes = 0;
    EXPECT_FALSE(ChaseWins(b, 3, nullptr));
    // The position counts as a node although the defender's own three, winning at cell 19, ends
    // the chase at once.
    EXPECT_EQ(ChaseNodes, 1);
}

TEST_F(FastCalcTest, StoppedChaseLooksComplete) {
    StopFlag stop{true};
    ChaseCutOff = false;
    ChaseNodes = 0;
    // A stopped chase gives the same -1, false flag and unchanged node count as a position without
    // a chase, so the stop flag must be read before the answer is used.
    EXPECT_EQ(FindChase(Position(kDoubleThree), 3, &stop), -1);
    EXPECT_FALSE(ChaseCutOff);
    EXPECT_EQ(ChaseNodes, 0);
}

TEST_F(FastCalcTest, EmptyBoardDrawsAmongTheSevenLineCells) {
    const std::vector<int> sevenLines = {0,  3,  12, 15, 21, 22, 25, 26,
                                         37, 38, 41, 42, 48, 51, 60, 63};
    const std::string stars(64, '*');
    // The number in the heading is the stone count plus one: 1 here, 8 for the seven stones of
    // kBlockable. Level 1 goes straight to scoring, level 2 first looks for a chase of its own,
    // and level 3 also for the opponent's. The 64 stars match the 64 empty cells.
    const std::string expected[] = {
        "|----- 思考ルーチン開始(1) ------|標準：" + stars + "|",
        "|----- 思考ルーチン開始(1) ------|「３追い」をチェックします。|ありません。|標準：" +
            stars + "|",
        "|----- 思考ルーチン開始(1) ------|「３追い」をチェックします。|ありません。|"
        "相手の「３追い」をチェックします。|ありません。|標準：" +
            stars + "|",
    };
    for (int level = 1; level <= 3; ++level) {
        const Decision d = Decide(Position({}), level);
        EXPECT_EQ(d.text, expected[level - 1]);
        ASSERT_TRUE(d.decided);
        EXPECT_TRUE(d.outcome.fromTieList);
        EXPECT_EQ(std::vector<int>(d.outcome.ties.begin(), d.outcome.ties.end()), sevenLines);
        EXPECT_NE(std::find(sevenLines.begin(), sevenLines.end(), d.move), sevenLines.end());
    }
}

struct ThreeCase {
    const char* name;
    std::vector<int> moves;
    const char* message;
    int move;
};

class FastThreeTest : public FastCalcTest, public ::testing::WithParamInterface<ThreeCase> {};

TEST_P(FastThreeTest, DecidesAtEveryLevel) {
    const ThreeCase& c = GetParam();
    for (int level = 1; level <= 3; ++level) {
        const Decision d = Decide(Position(c.moves), level);
        EXPECT_TRUE(d.decided);
        EXPECT_EQ(d.move, c.move) << level;
        EXPECT_NE(d.text.find(std::string(c.message) + "|"), std::string::npos) << d.text;
        EXPECT_FALSE(d.outcome.fromTieList);
        EXPECT_EQ(d.outcome.ties, std::vector<CellIndex>{static_cast<CellIndex>(c.move)});
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedDecisions, FastThreeTest,
    ::testing::Values(ThreeCase{"OwnThree", kOwnThree, "３がありました。私の勝です。", 3},
                      ThreeCase{"OpponentThree", kOpponentThree, "相手の３をとめます。", 3},
                      ThreeCase{"TwoOpponentThrees", kTwoThrees,
                                "相手に３が複数ありますが1つは止めます。", 19}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FastCalcTest, OwnChaseFindsTheDoubleThree) {
    for (int level : {2, 3}) {
        const Decision d = Decide(Position(kDoubleThree), level);
        EXPECT_EQ(d.move, 2);
        EXPECT_NE(d.text.find("「３追い」をチェックします。|勝ち手順を発見しました。|"),
                  std::string::npos);
    }
    // Level 1 makes no chase check and finds cell 2 by scoring: the opponent then faces two
    // threes, a loss for it and so WinScore for the mover.
    const Decision d = Decide(Position(kDoubleThree), 1, true);
    EXPECT_EQ(d.move, 2);
    EXPECT_EQ(d.outcome.bestScore, WinScore);
    EXPECT_EQ(d.outcome.ties, std::vector<CellIndex>{2});
}

TEST_F(FastCalcTest, StandardDepthFollowsTheStoneCount) {
    // Level 3 searches each trial move to depth 0 with three stones on the
    // board and to depth 2 with four; the trace shows the first candidate's
    // score.
    const struct {
        std::vector<int> moves;
        int depth;
    } cases[] = {{{0, 1, 5}, 0}, {{0, 1, 5, 21}, 2}};
    for (const auto& c : cases) {
        const Board b = Position(c.moves);
        const Decision d = Decide(b, 3, true);
        int first = 0;
        while (b.Cells[first] != 0 || !IsCandidate(b, static_cast<CellIndex>(first), 3)) ++first;
        Board after = b;
        PlayMove(after, static_cast<CellIndex>(first));
        const CellCoord xyz = CoordOf(static_cast<CellIndex>(first));
        char line[64];
        // Search scores for the side to move, which after the trial move is the opponent, hence
        // the minus sign.
        std::snprintf(line, sizeof line, "標準： 1.(%d,%d,%d)=%d|", xyz.x, xyz.y, xyz.z,
                      -Search(after, c.depth, nullptr));
        EXPECT_NE(d.text.find(line), std::string::npos) << line << "\n" << d.text;
    }
}

TEST_F(FastCalcTest, BlocksTheOpponentsChaseAndRanksTheBlocks) {
    const Decision d = Decide(Position(kBlockable), 3, true);
    const std::string expected =
        "|----- 思考ルーチン開始(8) ------|「３追い」をチェックします。|ありません。|"
        "相手の「３追い」をチェックします。|あります。|阻止手順："
        " 1.(0,0,2)=0|* 2.(3,0,2)=0|* 3.(1,1,2)=0|* 4.(1,2,2)=0|*|"
        "阻止します：* 0:(0,0,2)=-36|* 1:(3,0,2)=-29|* 2:(1,1,2)=-17|* 3:(1,2,2)=-17||";
    EXPECT_EQ(d.text, expected);
    EXPECT_EQ(d.outcome.ties, (std::vector<CellIndex>{37, 41}));
    EXPECT_EQ(d.outcome.bestScore, -17);
    EXPECT_TRUE(d.move == 37 || d.move == 41);

    // Without the trace the ties must come out the same; with equal seeds the draw between 37 and
    // 41 then falls alike.
    const Decision quiet = Decide(Position(kBlockable), 3);
    EXPECT_EQ(quiet.outcome.ties, d.outcome.ties);
    EXPECT_EQ(quiet.move, d.move);
}

TEST_F(FastCalcTest, StopDuringTheStandardSearchKeepsThePreviousMove) {
    // 42 is a marker: level 1 reaches the standard search without a chase check, and giving up
    // there must leave ChosenMove untouched.
    ChosenMove = 42;
    StopFlag stop{true};
    const Decision d = Decide(Position({0, 1, 5}), 1, false, 1, &stop);
    EXPECT_FALSE(d.decided);
    EXPECT_EQ(d.move, 42);
}

// The game thinks on a thread of its own while the main thread may ask it to
// stop at any moment; each thread that thinks keeps its own chase table.
TEST_F(FastCalcTest, ThinksOnAnotherThreadAndStopsWhenAsked) {
    const Board board = Position({22, 57, 38, 54, 60, 3, 26, 30, 21, 20, 42, 0, 41});
    const Decision calm = Decide(board, 3);
    ASSERT_TRUE(calm.decided);

    Decision onThread;
    std::thread thinker([&] { onThread = Decide(board, 3); });
    thinker.join();
    EXPECT_EQ(onThread.text, calm.text);
    EXPECT_EQ(onThread.move, calm.move);

    ChosenMove = 99;
    StopFlag stop{false};
    Decision stopped;
    std::thread interrupted([&] { stopped = Decide(board, 3, false, 1, &stop); });
    // The request may come before, during or after the decision, so the test accepts both endings
    // and checks just the one that leaves no move.
    stop.store(true);
    interrupted.join();
    // Wherever the request arrived, the decision ended: either it was made
    // in full before, or it was abandoned and the previous move stands.
    if (!stopped.decided) {
        EXPECT_EQ(ChosenMove, 99);
    }
}

}  // namespace
}  // namespace zandrik
