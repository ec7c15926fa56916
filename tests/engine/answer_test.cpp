// The solver's answers along games: the book's answers for either side to
// move, lengths that only fall along the winner's line, and the same answer
// from every part of the program that states one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/book.h"
#include "engine/cube.h"
#include "engine/perfect.h"
#include "engine/solver.h"
#include "test_util.h"
#include "tools/solve_command.h"

namespace zandrik::test {
namespace {

int LevelMove(const Board& b, int level, Random& random, Solver& solver) {
    ThinkContext context;
    context.board = &b;
    context.random = &random;
    const Decision decision = ThinkAtLevel(context, level, solver);
    EXPECT_TRUE(decision.decided);
    return decision.move;
}

Board After(Board b, int cell) {
    PlayMove(b, static_cast<CellIndex>(cell));
    return b;
}

bool Won(const SolveResult& r) {
    return r.verdict == SolveVerdict::First || r.verdict == SolveVerdict::Second;
}

// Every position of seeded games between the levels (`first` and `second`
// seats, 1 to 4), in the order played.
std::vector<Board> GamePositions(int first, int second, std::uint64_t seed) {
    Solver solver;
    Random random(seed);
    std::vector<Board> out;
    Board b = Position({});
    while (b.Result == InPlay) {
        out.push_back(b);
        b = After(b, LevelMove(b, b.SideToMove == 1 ? first : second, random, solver));
    }
    return out;
}

// The first player follows the book against replies of every level and
// random ones: each position before the end is a first-player win at once,
// with the second player to move as well, at no node of search.
TEST(QuickSolve, TheBookAnswersEitherSideToMove) {
    Solver levels;
    for (int opponent = 0; opponent <= 3; ++opponent)
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            Random random(seed);
            std::mt19937 any(static_cast<unsigned>(seed * 7 + opponent));
            Board b = Position({});
            while (b.Result == InPlay) {
                const SolveResult r = QuickSolve(cube::StonesOf(b));
                ASSERT_EQ(r.verdict, SolveVerdict::First)
                    << int{b.MoveCount} << " " << opponent << " " << seed;
                ASSERT_TRUE(Playable(b, r.move));
                ASSERT_GE(r.plies, 1);
                int move = PerfectFirstMove(b);
                if (b.SideToMove == 2)
                    move = opponent == 0 || b.MoveCount < 2
                               ? RandomEmptyCell(b, any)
                               : LevelMove(b, opponent, random, levels);
                ASSERT_TRUE(Playable(b, move));
                b = After(b, move);
            }
            EXPECT_EQ(b.Result, FirstWon);
        }
}

TEST(QuickSolve, SettlesNothingWhereNeitherBookNorThreesDo) {
    // A first stone on an edge leaves the book's line.
    const SolveResult r = QuickSolve({cube::Bit(1), 0});
    EXPECT_EQ(r.verdict, SolveVerdict::Unknown);
    EXPECT_EQ(r.move, -1);
}

TEST(QuickSolve, ThreesSettleExactLengthsForEitherSide) {
    // Second player to move with its own three at hand: it wins in one ply.
    const SolveResult own = QuickSolve(cube::StonesOf(Position({0, 16, 1, 17, 5, 18, 63})));
    EXPECT_EQ(own.verdict, SolveVerdict::Second);
    EXPECT_EQ(own.move, 19);
    EXPECT_EQ(own.plies, 1);
    EXPECT_TRUE(own.exact);
    // First player to move facing two threes it cannot both block.
    const SolveResult lost = QuickSolve(cube::StonesOf(TwoThreesPosition()));
    EXPECT_EQ(lost.verdict, SolveVerdict::Second);
    EXPECT_EQ(lost.plies, 2);
    EXPECT_TRUE(lost.exact);
}

// On every position of a fixed sample of games between the levels, each
// answered by the game's one solver as level 4 and the window ask it: after
// a win's named move and after every reply of the loser, the same winner
// within at least one ply fewer; never unknown.
TEST(SolverAnswers, LengthsOnlyFallAlongTheWinnersLine) {
    int checked = 0;
    for (const auto [first, second, seed] :
         {std::array{1, 4, 1}, std::array{4, 2, 2}, std::array{3, 4, 3}, std::array{2, 3, 4},
          std::array{3, 1, 5}, std::array{4, 3, 6}}) {
        Solver solver;
        for (const Board& b : GamePositions(first, second, seed)) {
            const SolveResult r = solver.Solve(b, SolveBudgetFor(b));
            if (!Won(r)) continue;
            const bool moverWins = WinsFor(r, b.SideToMove);
            for (int cell = 0; cell < kCells; ++cell) {
                if (b.Cells[cell] != 0 || (moverWins && cell != r.move)) continue;
                const Board next = After(b, cell);
                const SolveResult n = solver.Solve(next, SolveBudgetFor(next));
                ASSERT_EQ(n.verdict, r.verdict) << int{b.MoveCount} << " stones, then " << cell;
                ASSERT_LE(n.plies, r.plies - 1) << int{b.MoveCount} << " stones, then " << cell;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

// The verdict on view and --solve ask Solver::Solve, level 4 and its hint
// ThinkPerfect: the same 1,000 positions from games between the levels, each
// asked of every one in the same order, give the same answer and the same
// words.
TEST(SolverAnswers, EveryPartStatesTheSameAnswer) {
    std::vector<Board> boards;
    for (std::uint64_t seed = 1; boards.size() < 1000; ++seed)
        for (const Board& b : GamePositions(1 + seed % 4, 1 + seed / 4 % 4, seed))
            if (b.MoveCount >= OpeningMoves && boards.size() < 1000) boards.push_back(b);

    tool::ThinkOptions options;
    options.solve = true;
    options.budget = PerfectSolveBudget;
    std::ostringstream lines;
    ASSERT_EQ(tool::RunSolveCommand(options, boards, lines), 0);
    std::istringstream solveLines(lines.str());

    Solver onView, perfect;
    int settled = 0;
    for (const Board& b : boards) {
        const SolveResult shown = onView.Solve(b, SolveBudgetFor(b));
        Random random(1);
        std::string report;
        ThinkContext context;
        context.board = &b;
        context.random = &random;
        context.report = [&report](const std::string& text, bool) { report += text + "\n"; };
        PerfectDecision d;
        ASSERT_TRUE(ThinkPerfect(context, perfect, &d).decided);
        const SolveResult& decided = d.solved;
        ASSERT_EQ(decided.verdict, shown.verdict);
        ASSERT_EQ(decided.move, shown.move);
        ASSERT_EQ(decided.plies, shown.plies);
        ASSERT_EQ(decided.exact, shown.exact);
        const std::string words = shown.verdict == SolveVerdict::Unknown
                                      ? std::string("読み切れませんでした。")
                                      : ExactVerdictText(shown) + "です。";
        ASSERT_NE(report.find("\n" + words + "\n"), std::string::npos) << report;
        std::string line;
        ASSERT_TRUE(std::getline(solveLines, line));
        std::istringstream fields(line);
        std::string tag, verdict, move, plies, nodes, length;
        fields >> tag >> verdict >> move >> plies >> nodes >> length;
        const char* words4[] = {"first", "second", "draw", "unknown"};
        ASSERT_EQ(verdict, words4[static_cast<int>(shown.verdict)]) << line;
        ASSERT_EQ(move, shown.move < 0 ? "-" : std::to_string(shown.move)) << line;
        ASSERT_EQ(plies, shown.plies < 0 ? "-" : std::to_string(shown.plies)) << line;
        ASSERT_EQ(length, shown.plies < 0 ? "-" : shown.exact ? "exact" : "bound") << line;
        settled += shown.verdict != SolveVerdict::Unknown;
    }
    EXPECT_GT(settled, 500);
}

}  // namespace
}  // namespace zandrik::test
