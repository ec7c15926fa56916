// The exact win search against the rules played out in full: every move,
// every reply, nothing cut; on positions with few empty cells, where that is
// quick.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "engine/win_search.h"

namespace zandrik {
namespace {

using cube::Bit;
using cube::Bits;
using cube::Stones;

bool LosesWithin(Bits attacker, Bits defender, int moves);

// `own`, to move, makes a four within `moves` of its moves.
bool WinsWithin(Bits own, Bits other, int moves) {
    if (moves < 1) return false;
    for (Bits e = ~(own | other); e; e &= e - 1) {
        const Bits mine = own | Bit(std::countr_zero(e));
        if (cube::HasFour(mine) || LosesWithin(mine, other, moves - 1)) return true;
    }
    return false;
}

// `defender`, to move, cannot keep `attacker` from a four within `moves` of
// the attacker's moves.
bool LosesWithin(Bits attacker, Bits defender, int moves) {
    const Bits empty = ~(attacker | defender);
    if (!empty || moves < 1) return false;
    for (Bits e = empty; e; e &= e - 1) {
        const Bits theirs = defender | Bit(std::countr_zero(e));
        if (cube::HasFour(theirs) || !WinsWithin(attacker, theirs, moves)) return false;
    }
    return true;
}

// Random play in which no one makes a four and each side blocks the other's
// three when it can, until `empty` cells are left; mostly positions in which
// the side to move has no four to make, so that the longer wins show.
Stones RandomPosition(std::mt19937& random, int empty) {
    for (;;) {
        Stones s;
        while (64 - s.Count() > empty) {
            Bits& own = s.FirstToMove() ? s.first : s.second;
            const Bits other = s.FirstToMove() ? s.second : s.first;
            Bits allowed = ~s.Occupied() & ~cube::WinningCells(own, other);
            if (const Bits blocks = allowed & cube::WinningCells(other, own)) allowed = blocks;
            if (!allowed) break;
            Bits a = allowed;
            for (int skip = static_cast<int>(random() % std::popcount(allowed)); skip > 0; --skip)
                a &= a - 1;
            own |= Bit(std::countr_zero(a));
        }
        const Bits own = s.FirstToMove() ? s.first : s.second;
        const Bits other = s.FirstToMove() ? s.second : s.first;
        if (64 - s.Count() == empty && (!cube::WinningCells(own, other) || random() % 8 == 0))
            return s;
    }
}

struct Sides {
    Bits toMove, other;
};
Sides SidesOf(const Stones& s) {
    return s.FirstToMove() ? Sides{s.first, s.second} : Sides{s.second, s.first};
}

Stones Play(Stones s, int cell) {
    (s.FirstToMove() ? s.first : s.second) |= Bit(cell);
    return s;
}

struct Case {
    int empty;     // cells left empty
    int maxMoves;  // own moves searched
    int positions;
};

class WinSearchTest : public ::testing::TestWithParam<Case> {};

// Every count of moves, every first move and the longest defence after each
// winning one agree with the full play-out.
TEST_P(WinSearchTest, AgreesWithTheFullPlayOut) {
    cube::Init();
    const Case c = GetParam();
    std::mt19937 random(20270101 + c.empty);
    WinSearch search;
    int wins[6] = {};
    for (int i = 0; i < c.positions; ++i) {
        const Stones s = RandomPosition(random, c.empty);
        const Sides p = SidesOf(s);
        for (int n = 1; n <= c.maxMoves; ++n) {
            const bool wins_n = WinsWithin(p.toMove, p.other, n);
            wins[n] += wins_n;
            ASSERT_EQ(search.WinsWithin(s, n), wins_n) << s.first << " " << s.second << " " << n;
            Bits moves = 0;
            for (Bits e = ~s.Occupied(); e; e &= e - 1) {
                const Bits m = Bit(std::countr_zero(e));
                if (cube::HasFour(p.toMove | m) || LosesWithin(p.toMove | m, p.other, n - 1))
                    moves |= m;
            }
            ASSERT_EQ(search.WinningMoves(s, n), moves) << s.first << " " << s.second << " " << n;
        }
        // The defence after a winning move that is not a four: the reply
        // after which the attacker needs the most moves.
        const Bits moves =
            search.WinningMoves(s, c.maxMoves) & ~cube::WinningCells(p.toMove, p.other);
        if (!moves) continue;
        const Stones after = Play(s, std::countr_zero(moves));
        const Bits attacker = p.toMove | (moves & -moves);
        int longest = 0, best = -1;
        for (Bits e = ~after.Occupied(); e; e &= e - 1) {
            const int d = std::countr_zero(e);
            int need = 1;
            while (!WinsWithin(attacker, p.other | Bit(d), need)) ++need;
            if (need > longest) longest = need, best = d;
        }
        int reply = -2;
        EXPECT_EQ(search.LongestDefence(after, c.maxMoves - 1, reply), longest);
        EXPECT_EQ(reply, best);
    }
    // The samples hold wins of every length searched and positions without.
    for (int n = 1; n <= c.maxMoves; ++n) {
        EXPECT_GT(wins[n], wins[n - 1]) << n;
    }
    EXPECT_LT(wins[c.maxMoves], c.positions);
}

INSTANTIATE_TEST_SUITE_P(Positions, WinSearchTest,
                         ::testing::Values(Case{10, 4, 200}, Case{14, 3, 150}, Case{24, 2, 100}),
                         [](const auto& info) {
                             return std::to_string(info.param.empty) + "Empty";
                         });

}  // namespace
}  // namespace zandrik
