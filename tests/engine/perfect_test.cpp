// Level 4: the decision on settled positions, the fall-back to level 3, the
// stop request, the texts of verdicts and missed wins, and whole games of the
// perfect first player against the other levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/perfect.h"
#include "test_util.h"

namespace zandrik::test {
namespace {

struct PerfectRun {
    bool decided = false;
    CellIndex move = 0;
    PerfectDecision decision;
    std::string text;
};

PerfectRun RunPerfect(Solver& solver, const Board& board, std::uint64_t seed = 1,
                      std::uint64_t budget = 0, const StopFlag* stop = nullptr) {
    PerfectRun run;
    Random random(seed);
    ThinkContext context;
    context.board = &board;
    context.random = &random;
    context.stop = stop;
    context.report = [&run](const std::string& text, bool lineBreak) {
        run.text += text;
        if (lineBreak) run.text += '\n';
    };
    const Decision decision = ThinkPerfect(context, solver, &run.decision, budget);
    run.decided = decision.decided;
    run.move = decision.move;
    return run;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(VerdictText, NamesTheWinnerAndTheLength) {
    struct Case {
        SolveVerdict verdict;
        int plies;
        const char* text;
        const char* exactText;  // ExactVerdictText of the same answer with its length exact
    };
    for (const Case& c :
         {Case{SolveVerdict::First, 11, "先手必勝（あと11手以内）", "先手必勝（あと11手）"},
          Case{SolveVerdict::Second, 2, "後手必勝（あと2手以内）", "後手必勝（あと2手）"},
          Case{SolveVerdict::First, -1, "先手必勝", "先手必勝"},
          Case{SolveVerdict::Draw, -1, "引き分け", "引き分け"},
          Case{SolveVerdict::Unknown, -1, "未解決", "未解決"}}) {
        SolveResult r;
        r.verdict = c.verdict;
        r.plies = c.plies;
        EXPECT_EQ(VerdictText(r), c.text);
        EXPECT_EQ(ExactVerdictText(r), c.text);
        r.exact = true;
        EXPECT_EQ(VerdictText(r), c.text);
        EXPECT_EQ(ExactVerdictText(r), c.exactText);
    }
}

TEST(MissedWinText, NamesTheSideTheMovePlayedAndTheWinningMove) {
    BuildLineTables();
    EXPECT_EQ(MissedWinText(1, CellOf(1, 2, 3), CellOf(3, 0, 0)),
              "先手は(1,2,3)で勝ちを逃しました。(3,0,0)なら勝ちでした。");
    EXPECT_EQ(MissedWinText(2, 0, 63), "後手は(0,0,0)で勝ちを逃しました。(3,3,3)なら勝ちでした。");
}

// Six cells left, the first player to move; with best play nobody completes
// a line.
const std::vector<int> kDrawn = {3,  0,  51, 60, 63, 15, 48, 12, 28, 35, 20, 43, 22, 41, 30,
                                 33, 38, 21, 42, 26, 37, 25, 14, 32, 34, 46, 10, 2,  9,  49,
                                 1,  59, 11, 8,  4,  36, 44, 53, 31, 29, 17, 54, 7,  52, 55,
                                 5,  27, 23, 57, 24, 47, 13, 40, 58, 61, 62, 50, 6};

struct SettledCase {
    const char* name;
    Board board;
    std::vector<PerfectStep> steps;  // any of these
    std::vector<int> moves;          // any of these
    std::vector<std::string> lines;
};

class SettledTest : public ::testing::TestWithParam<SettledCase> {};

TEST_P(SettledTest, PlaysTheSolversMoveAndSaysWhy) {
    Solver solver;
    const SettledCase& c = GetParam();
    const PerfectRun run = RunPerfect(solver, c.board);
    ASSERT_TRUE(run.decided);
    EXPECT_NE(std::find(c.steps.begin(), c.steps.end(), run.decision.step), c.steps.end())
        << run.text;
    EXPECT_NE(std::find(c.moves.begin(), c.moves.end(), run.decision.move), c.moves.end())
        << run.decision.move << "\n"
        << run.text;
    EXPECT_EQ(run.move, run.decision.move);
    const std::string header = "\n----- 思考ルーチン開始(" + std::to_string(c.board.MoveCount + 1) +
                               ") ------\n「完全読み」をチェックします。\n";
    EXPECT_EQ(run.text.rfind(header, 0), 0u) << run.text;
    for (const std::string& line : c.lines) EXPECT_TRUE(Contains(run.text, line)) << run.text;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SettledTest,
    ::testing::Values(SettledCase{"OwnThreeWins",
                                  Position({0, 16, 1, 17, 2, 32}),
                                  // An immediate win: the perfect first player's or the solver's.
                                  {PerfectStep::FirstProof, PerfectStep::Win},
                                  {3},
                                  {"先手必勝（あと1手）です。\n"}},
                      SettledCase{"SecondCompletesItsThree",
                                  Position({0, 16, 1, 17, 5, 18, 63}),
                                  {PerfectStep::Win},
                                  {19},
                                  {"後手必勝（あと1手）です。\n勝ち手順を発見しました。\n"}},
                      SettledCase{"TwoThreesAgainstUsResist",
                                  TwoThreesPosition(),
                                  {PerfectStep::Resist},
                                  {19, 35},
                                  {"後手必勝（あと", "最も長くねばります。\n"}},
                      SettledCase{"DeadBoardKeepsTheDraw",
                                  Position(kDrawn),
                                  {PerfectStep::KeepDraw},
                                  {16, 18, 19, 39, 45, 56},
                                  {"引き分けです。\n引き分けを守ります。\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the solver settles nothing, and where it finds the side to move lost
// with no three of the winner's to block, the move and every line after the
// solver's verdict are level 3's.
struct LevelThreeCase {
    const char* name;
    Board board;
    std::uint64_t budget;  // the solver's nodes, 0 for the game's
    PerfectStep step;
    std::string verdictLine;
};

class LevelThreeTest : public ::testing::TestWithParam<LevelThreeCase> {};

TEST_P(LevelThreeTest, LevelThreeDecidesUnderOneHeader) {
    Solver solver;
    const LevelThreeCase& c = GetParam();
    const PerfectRun run = RunPerfect(solver, c.board, 7, c.budget);
    ASSERT_TRUE(run.decided);
    ASSERT_EQ(run.decision.step, c.step) << run.text;

    std::string thinkText;
    Random random(7);
    ThinkContext context;
    context.board = &c.board;
    context.random = &random;
    context.report = [&thinkText](const std::string& text, bool lineBreak) {
        thinkText += text;
        if (lineBreak) thinkText += '\n';
    };
    const Decision decision = Think(context, 3);
    ASSERT_TRUE(decision.decided);
    EXPECT_EQ(run.decision.move, decision.move);

    const std::string header =
        "\n----- 思考ルーチン開始(" + std::to_string(c.board.MoveCount + 1) + ") ------\n";
    ASSERT_EQ(thinkText.rfind(header, 0), 0u);
    EXPECT_EQ(run.text, header + "「完全読み」をチェックします。\n" + c.verdictLine +
                            "\nレベル３で考えます。\n" + thinkText.substr(header.size()));
}

INSTANTIATE_TEST_SUITE_P(Positions, LevelThreeTest,
                         ::testing::Values(
                             // The second player to move off the book's line (the first stone on
                             // an edge), so the perfect first player has no say.
                             LevelThreeCase{"Unsettled", Position({1, 42, 0, 63, 5, 9, 60, 3, 12}),
                                            1, PerfectStep::Level3, "読み切れませんでした。"},
                             // The second player to move after the book's first stone: every
                             // reply loses, none forced.
                             LevelThreeCase{"LostAfterTheBooksFirstStone", Position({0}), 0,
                                            PerfectStep::Level3, "先手必勝（あと58手以内）です。"},
                             // The second player to move on the book's line in the middle of the
                             // game.
                             LevelThreeCase{
                                 "LostInTheMiddleGame",
                                 Position({12, 3, 38, 51, 35, 63, 44, 41, 60, 28, 43, 59, 55}), 0,
                                 PerfectStep::Level3, "先手必勝（あと28手以内）です。"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThinkPerfect, AStopRequestEndsItWithoutAMove) {
    Solver solver;
    const StopFlag stop{true};
    for (const Board& board : {Position({}), Position({21, 42, 0, 63, 5, 9, 60, 3})}) {
        const PerfectRun run = RunPerfect(solver, board, 1, 0, &stop);
        EXPECT_FALSE(run.decided);
        EXPECT_EQ(run.decision.step, PerfectStep::Stopped);
        EXPECT_FALSE(Contains(run.text, "に打ちます")) << run.text;
    }
}

TEST(ThinkPerfect, FirstMoveIsThePerfectFirstPlayers) {
    Solver solver;
    const Board empty = Position({});
    const int proof = PerfectFirstMove(empty);
    ASSERT_GE(proof, 0);
    const PerfectRun run = RunPerfect(solver, empty);
    ASSERT_TRUE(run.decided);
    EXPECT_EQ(run.decision.step, PerfectStep::FirstProof);
    EXPECT_EQ(run.decision.move, proof);
    EXPECT_TRUE(Contains(run.text, "必勝手順に従います。\n")) << run.text;
}

// Level 4 first wins every game against every level, whatever the seed.
TEST(ThinkPerfect, FirstPlayerWinsAgainstEachLevel) {
    Solver solver;
    for (int level = 1; level <= PerfectLevel; ++level) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            Board board = Position({});
            Random random(seed);
            while (board.Result == InPlay) {
                ThinkContext context;
                context.board = &board;
                context.random = &random;
                const Decision decision =
                    ThinkAtLevel(context, board.SideToMove == 1 ? PerfectLevel : level, solver);
                ASSERT_TRUE(decision.decided);
                ASSERT_EQ(board.Cells[decision.move], 0);
                PlayMove(board, decision.move);
            }
            EXPECT_EQ(board.Result, FirstWon) << "level " << level << ", seed " << seed;
        }
    }
}

}  // namespace
}  // namespace zandrik::test
