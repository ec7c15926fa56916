// The solver against plain exhaustive minimax on positions with few empty
// cells, and the cube's symmetry group the solver merges positions by.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <set>
#include <vector>

#include "engine/book.h"
#include "engine/cube.h"
#include "engine/solver.h"

namespace zandrik {
namespace {

using cube::Bit;
using cube::Bits;
using cube::Stones;

// 1 the side to move wins, 0 draw, -1 it loses; `own` is to move, no four yet.
int Minimax(Bits own, Bits other) {
    const Bits empty = ~(own | other);
    if (!empty) return 0;
    if (cube::WinningCells(own, other)) return 1;
    int best = -1;
    for (Bits e = empty; e && best < 1; e &= e - 1)
        best = std::max(best, -Minimax(other, own | Bit(std::countr_zero(e))));
    return best;
}

// Whether `own` (to move) can force its four within `plies` plies.
bool WinsWithin(Bits own, Bits other, int plies) {
    if (plies < 1) return false;
    if (cube::WinningCells(own, other)) return true;
    if (plies < 3) return false;
    for (Bits e = ~(own | other); e; e &= e - 1) {
        const Bits mine = own | Bit(std::countr_zero(e));
        Bits replies = ~(mine | other);
        bool all = replies != 0 && !cube::WinningCells(other, mine);
        for (; replies && all; replies &= replies - 1)
            all = WinsWithin(mine, other | Bit(std::countr_zero(replies)), plies - 2);
        if (all) return true;
    }
    return false;
}

struct Sample {
    Stones stones;
    int empty;
};

// Seeded random games in which no one completes a four, stopped when `empty`
// cells are left (games that cannot go on so far are dropped). In every
// second game the players also block each other's threes and shun making
// their own, which leaves many drawn positions.
std::vector<Sample> SeededPositions(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Sample> out;
    while (static_cast<int>(out.size()) < count) {
        const int target = 4 + static_cast<int>(random() % 6);  // 4..9 empty cells
        Stones s;
        bool ok = true;
        while (ok && 64 - s.Count() > target) {
            Bits& own = s.FirstToMove() ? s.first : s.second;
            const Bits other = s.FirstToMove() ? s.second : s.first;
            Bits allowed = ~(own | other) & ~cube::WinningCells(own, other);
            if (out.size() % 2) {
                const Bits blocks = allowed & cube::WinningCells(other, own);
                const Bits quiet = allowed & ~cube::ThreeMakingCells(own, other);
                allowed = blocks ? blocks : quiet ? quiet : allowed;
            }
            ok = allowed != 0;
            if (!ok) break;
            int pick = static_cast<int>(random() % std::popcount(allowed));
            Bits a = allowed;
            while (pick--) a &= a - 1;
            own |= Bit(std::countr_zero(a));
        }
        if (ok) out.push_back({s, target});
    }
    return out;
}

TEST(SolverTest, VerdictsMatchExhaustiveMinimax) {
    cube::Init();
    Solver solver;
    int seen[3] = {};  // wins, losses, draws for the side to move
    int firstToMove = 0;
    for (const Sample& sample : SeededPositions(3000, 20261216)) {
        const Stones& s = sample.stones;
        const bool first = s.FirstToMove();
        firstToMove += first;
        const Bits own = first ? s.first : s.second, other = first ? s.second : s.first;
        const int truth = Minimax(own, other);
        ++seen[truth == 1 ? 0 : truth == -1 ? 1 : 2];
        const SolveResult r = solver.Solve(cube::BoardOf(s), 10000000);
        const SolveVerdict expected = truth == 0              ? SolveVerdict::Draw
                                      : (truth == 1) == first ? SolveVerdict::First
                                                              : SolveVerdict::Second;
        ASSERT_EQ(r.verdict, expected) << s.first << " " << s.second;
        ASSERT_GE(r.move, 0);
        ASSERT_FALSE((own | other) >> r.move & 1);
        const Bits mine = own | Bit(r.move);
        const int after = cube::HasFour(mine) ? 1 : -Minimax(other, mine);
        // With so few cells left every win's length is exact.
        EXPECT_EQ(r.exact, truth != 0);
        if (truth == 1) {
            EXPECT_EQ(after, 1) << "the move gives the win away";
            EXPECT_TRUE(WinsWithin(own, other, r.plies)) << r.plies;
            EXPECT_FALSE(WinsWithin(own, other, r.plies - 2)) << r.plies << " is not the fewest";
            // The named move keeps the length: its line ends within one ply fewer.
            if (!cube::HasFour(mine)) {
                for (Bits e = ~(mine | other); e; e &= e - 1)
                    EXPECT_TRUE(WinsWithin(mine, other | Bit(std::countr_zero(e)), r.plies - 2));
            }
        } else if (truth == 0) {
            EXPECT_EQ(after, 0) << "the move loses a drawn position";
        } else {
            // Whatever the loser plays, the winner wins within the plies; after
            // the named move, not within fewer.
            for (Bits e = ~(own | other); e; e &= e - 1) {
                const Bits m = own | Bit(std::countr_zero(e));
                if (!cube::HasFour(m)) {
                    EXPECT_TRUE(WinsWithin(other, m, r.plies - 1)) << r.plies;
                }
            }
            if (!cube::HasFour(mine)) {
                EXPECT_FALSE(WinsWithin(other, mine, r.plies - 3))
                    << r.plies << " is not the longest";
            }
        }
    }
    EXPECT_GT(seen[0], 100);
    EXPECT_GT(seen[1], 100);
    EXPECT_GT(seen[2], 100);
    EXPECT_GT(firstToMove, 500);
    EXPECT_LT(firstToMove, 2500);
}

TEST(SolverTest, DecidedGamesNeedNoSearch) {
    cube::Init();
    Solver solver;
    // The first player's four on the bottom row: cells 0..3.
    Stones won{Bit(0) | Bit(1) | Bit(2) | Bit(3), Bit(16) | Bit(17) | Bit(18)};
    const SolveResult r = solver.Solve(cube::BoardOf(won), 1000);
    EXPECT_EQ(r.verdict, SolveVerdict::First);
    EXPECT_EQ(r.move, -1);
    EXPECT_EQ(r.plies, 0);
    EXPECT_EQ(r.nodes, 0u);
}

// The second player to move after a first stone on an edge, off the book's line.
TEST(SolverTest, ABudgetTooSmallGivesUnknown) {
    cube::Init();
    Solver solver;
    const SolveResult r = solver.Solve(cube::BoardOf(Stones{Bit(1), 0}), 50);
    EXPECT_EQ(r.verdict, SolveVerdict::Unknown);
    EXPECT_EQ(r.move, -1);
    EXPECT_EQ(r.plies, -1);
    EXPECT_GT(r.nodes, 0u);
}

TEST(SolverTest, StopFlagEndsTheSearch) {
    cube::Init();
    Solver solver;
    StopFlag stop{true};
    const SolveResult r = solver.Solve(cube::BoardOf(Stones{Bit(1), 0}), 1u << 30, &stop);
    EXPECT_EQ(r.verdict, SolveVerdict::Unknown);
    EXPECT_LT(r.nodes, 100000u);
}

}  // namespace
}  // namespace zandrik
