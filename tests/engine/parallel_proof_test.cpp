// The proof on two threads sharing a work list: the same verdict as one
// thread reaches. Labelled tsan, so that ThreadSanitizer runs it too.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "engine/book_maker.h"
#include "engine/solver.h"

namespace zandrik {
namespace {

using cube::Bits;
using cube::Stones;

// A position of a seeded random game, the first player to move, no three on
// the board, that one thread proves a first-player win not at once.
Stones WonPosition(Solver& solver) {
    std::mt19937 random(99);
    for (;;) {
        Stones s;
        while (s.Count() < 14) {
            Bits& own = s.FirstToMove() ? s.first : s.second;
            const Bits other = s.FirstToMove() ? s.second : s.first;
            const Bits quiet = ~(own | other) & ~cube::ThreeMakingCells(own, other);
            if (!quiet) break;
            int pick = static_cast<int>(random() % std::popcount(quiet));
            Bits q = quiet;
            while (pick--) q &= q - 1;
            own |= cube::Bit(std::countr_zero(q));
        }
        if (s.Count() != 14) continue;
        const SolveResult r = solver.Solve(cube::BoardOf(s), 2000000);
        if (r.verdict == SolveVerdict::First && r.plies > 5) return s;
    }
}

TEST(ParallelProofTest, TwoThreadsProveWhatOneThreadProves) {
    cube::Init();
    Solver solver;
    const Stones root = WonPosition(solver);
    int reports = 0;
    const book::EmptyBoardProof proof =
        book::ProveInParallel(root, 2, 16, [&](const std::string&) { ++reports; });
    ASSERT_TRUE(proof.proven);
    EXPECT_GT(reports, 0);
    EXPECT_GT(proof.nodes, 0u);
    ASSERT_GE(proof.firstMove, 0);
    Stones after = root;
    after.first |= cube::Bit(proof.firstMove);
    EXPECT_EQ(solver.Solve(cube::BoardOf(after), 5000000).verdict, SolveVerdict::First);
}

// Searches stopped by their budget answer Unknown: a first move is proven
// only when every reply is, so from the empty board none is.
TEST(ParallelProofTest, RepliesLeftUnknownProveNothing) {
    cube::Init();
    const book::EmptyBoardProof proof = book::ProveInParallel(Stones{}, 2, 12, {}, 3);
    EXPECT_FALSE(proof.proven);
    EXPECT_EQ(proof.firstMove, -1);
}

}  // namespace
}  // namespace zandrik
