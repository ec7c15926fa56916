// The review of a game: games with a mistake planted at a known move are
// marked at exactly that move; the perfect first player is never marked.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "engine/perfect.h"
#include "engine/review.h"
#include "engine/win_search.h"
#include "test_util.h"

namespace zandrik {
namespace {

using cube::Bit;
using cube::Bits;

SolveResult Verdict(SolveVerdict verdict, int move = -1, int plies = -1) {
    return {verdict, move, plies, 0};
}

struct MarkCase {
    Side mover;
    SolveResult before, after;
    MoveMark mark;
};

TEST(ReviewTest, MarksAMoveThatTurnsTheVerdictAgainstItsPlayer) {
    using V = SolveVerdict;
    const MarkCase cases[] = {
        {1, Verdict(V::First, 3, 5), Verdict(V::Draw), MoveMark::MissedWin},
        {1, Verdict(V::First, 3, 5), Verdict(V::Second, 9, 3), MoveMark::MissedWin},
        {2, Verdict(V::Second, 3, 5), Verdict(V::Draw), MoveMark::MissedWin},
        {2, Verdict(V::Draw, 3), Verdict(V::First, 9, 3), MoveMark::LosingMove},
        {1, Verdict(V::Draw, 3), Verdict(V::Second, 9, 3), MoveMark::LosingMove},
        // A win kept, however much longer; a loss that stays a loss; a draw kept.
        {1, Verdict(V::First, 3, 5), Verdict(V::First, 9, 21), MoveMark::None},
        {2, Verdict(V::First, 3, 5), Verdict(V::First, 9, 3), MoveMark::None},
        {2, Verdict(V::Draw, 3), Verdict(V::Draw, 9), MoveMark::None},
        // Nothing is claimed where either verdict is unknown.
        {1, Verdict(V::First, 3, 5), Verdict(V::Unknown), MoveMark::None},
        {1, Verdict(V::Unknown), Verdict(V::Second, 9, 3), MoveMark::None},
    };
    for (const MarkCase& c : cases) {
        EXPECT_EQ(MarkOf(c.mover, c.before, c.after), c.mark)
            << int(c.mover) << " " << int(c.before.verdict) << " " << int(c.after.verdict);
    }
}

CellIndex RandomEmpty(const Board& board, std::mt19937& random) {
    return test::RandomEmptyCell(board, random);
}

void Play(Board& board, std::vector<CellIndex>& moves, int cell) {
    PlayMove(board, static_cast<CellIndex>(cell));
    moves.push_back(static_cast<CellIndex>(cell));
}

struct PlantedGame {
    std::vector<CellIndex> moves;
    std::size_t mistake = 0;  // the index of the move that gives the win away
};

// The second player's move: level 3's choice.
int LevelThree(const Board& board, Random& random) {
    ThinkContext context;
    context.board = &board;
    context.random = &random;
    return Think(context, 3).move;
}

// The perfect first player against level 3 until, at some move, the review
// shows the first player's position won and the first player has a move
// after which the second wins within two of its own moves (the exact search
// shows it): the first player plays it, and the second wins as quickly as it
// can against the longest defence.
bool PlantMistake(unsigned seed, Solver& solver, PlantedGame& game) {
    std::mt19937 random(seed);
    Random levelThree(seed);
    Board board = test::Position({});
    WinSearch search;
    game = {};
    while (board.Result == InPlay) {
        if (board.SideToMove == 2) {
            Play(board, game.moves, LevelThree(board, levelThree));
            continue;
        }
        // A won position, as the review itself shows it.
        const cube::Stones stones = cube::StonesOf(board);
        int mistake = -1;
        if (ReviewVerdict(board, solver, kReviewBudget).verdict != SolveVerdict::First) {
            Play(board, game.moves, PerfectFirstMove(board));
            continue;
        }
        const int start = static_cast<int>(random() % kCells);
        for (int i = 0; i < kCells && mistake < 0; ++i) {
            const int cell = (start + i) % kCells;
            if (board.Cells[cell] != 0 || cube::HasFour(stones.first | Bit(cell))) continue;
            if (search.WinsWithin({stones.first | Bit(cell), stones.second}, 2)) mistake = cell;
        }
        if (mistake < 0) {
            Play(board, game.moves, PerfectFirstMove(board));
            continue;
        }
        game.mistake = game.moves.size();
        Play(board, game.moves, mistake);
        while (board.Result == InPlay) {
            const cube::Stones now = cube::StonesOf(board);
            int cell = -1;
            if (board.SideToMove == 2)
                cell = std::countr_zero(search.WinningMoves(now, search.WinLength(now, 2)));
            else
                search.LongestDefence(now, 2, cell);
            Play(board, game.moves, cell);
        }
        return board.Result == SecondWon;
    }
    return false;
}

TEST(ReviewTest, PlantedMistakesAreMarkedAndNothingElse) {
    Solver solver;
    int games = 0;
    for (unsigned seed = 1; games < 12 && seed < 60; ++seed) {
        PlantedGame game;
        if (!PlantMistake(seed, solver, game)) continue;
        ++games;
        const std::vector<ReviewedMove> review = ReviewGame(game.moves, solver);
        ASSERT_EQ(review.size(), game.moves.size());
        for (std::size_t i = 0; i < review.size(); ++i) {
            const ReviewedMove& m = review[i];
            EXPECT_EQ(m.cell, game.moves[i]);
            if (i != game.mistake) {
                EXPECT_EQ(m.mark, MoveMark::None) << "seed " << seed << " move " << i + 1;
                continue;
            }
            EXPECT_EQ(m.side, 1);
            EXPECT_EQ(m.before.verdict, SolveVerdict::First) << "seed " << seed;
            EXPECT_EQ(m.after.verdict, SolveVerdict::Second) << "seed " << seed;
            EXPECT_EQ(m.mark, MoveMark::MissedWin) << "seed " << seed << " move " << i + 1;
            EXPECT_EQ(m.better, m.before.move);
            EXPECT_NE(m.better, m.cell);
        }
    }
    EXPECT_EQ(games, 12);
}

// Against random replies and against level 3 the perfect first player keeps
// its win at every move, and the review says so before each of them.
TEST(ReviewTest, PerfectFirstPlayerIsNeverMarked) {
    Solver solver;
    for (unsigned seed : {3u, 4u, 5u}) {
        std::mt19937 random(seed);
        Random levelThree(seed);
        Board board = test::Position({});
        std::vector<CellIndex> moves;
        while (board.Result == InPlay) {
            if (board.SideToMove == 1) {
                Play(board, moves, PerfectFirstMove(board));
            } else if (seed == 5) {
                Play(board, moves, LevelThree(board, levelThree));
            } else {
                Play(board, moves, RandomEmpty(board, random));
            }
        }
        ASSERT_EQ(board.Result, FirstWon);
        for (const ReviewedMove& m : ReviewGame(moves, solver)) {
            EXPECT_EQ(m.mark, MoveMark::None) << "seed " << seed;
            if (m.side == 1) {
                EXPECT_EQ(m.before.verdict, SolveVerdict::First) << "seed " << seed;
            }
        }
    }
}

// The window's way of running it: a line per move as it comes, and a stop.
TEST(ReviewTest, ReportsEveryMoveAndStopsWhenAsked) {
    Solver solver;
    const std::vector<CellIndex> moves{0, 21, 3, 42, 12, 63, 15, 60};
    StopFlag stop{false};
    std::vector<std::size_t> seen;
    const auto progress = [&](const std::vector<ReviewedMove>& done) {
        seen.push_back(done.size());
        if (done.size() == 5) stop.store(true);
    };
    const std::vector<ReviewedMove> review = ReviewGame(moves, solver, progress, &stop, 200);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(review.size(), 5u);
    for (std::size_t i = 0; i < review.size(); ++i) {
        EXPECT_EQ(review[i].cell, moves[i]);
        EXPECT_EQ(review[i].side, i % 2 == 0 ? 1 : 2);
        if (i > 0) {
            EXPECT_EQ(review[i].before.verdict, review[i - 1].after.verdict);
        }
    }
}

// What the solver leaves open before a move the move can settle: a move that
// wins shows the position before it won.
TEST(ReviewTest, LaterVerdictsSettleEarlierOnes) {
    struct Case {
        std::vector<CellIndex> moves;
        std::uint64_t budget;
        std::size_t settled;  // the move whose position the solver alone leaves open
    };
    const Case cases[] = {
        // Move 11 wins for the first player; with a budget of one node the
        // solver settles the position only after it.
        {{48, 63, 0, 60, 61, 16, 51, 50, 12, 38, 15, 26, 14}, 1, 10},
        // Likewise move 18 at the review's own budget.
        {{26, 48, 42, 58, 63, 0, 16, 21, 25, 24, 12, 51, 49, 37, 53, 57, 59, 8, 60, 34},
         kReviewBudget,
         17},
    };
    for (const Case& c : cases) {
        Solver solver;
        const Board before = test::Position({c.moves.begin(), c.moves.begin() + c.settled});
        ASSERT_EQ(solver.Solve(before, c.budget).verdict, SolveVerdict::Unknown);
        const std::vector<ReviewedMove> review = ReviewGame(c.moves, solver, {}, nullptr, c.budget);
        ASSERT_EQ(review.size(), c.moves.size());
        const ReviewedMove& m = review[c.settled];
        EXPECT_EQ(m.before.verdict, SolveVerdict::First);
        EXPECT_EQ(m.before.move, m.cell);
        EXPECT_EQ(m.before.plies, m.after.plies + 1);
        for (std::size_t i = 1; i < review.size(); ++i) {
            EXPECT_EQ(review[i].before.verdict, review[i - 1].after.verdict) << i;
            EXPECT_EQ(review[i].before.plies, review[i - 1].after.plies) << i;
        }
    }
}

// A record the review cannot follow ends it at the first move it cannot play.
TEST(ReviewTest, EndsAtAMoveThatCannotBePlayed) {
    Solver solver;
    struct Case {
        std::vector<CellIndex> moves;
        std::size_t reviewed;
    };
    const Case cases[] = {
        {{0, 16, 1, 17, 2, 18, 3, 19}, 7},  // the first player's four ends the game
        {{0, 16, 0, 17}, 2},                // a cell played twice
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReviewGame(c.moves, solver, {}, nullptr, 200).size(), c.reviewed);
}

}  // namespace
}  // namespace zandrik
