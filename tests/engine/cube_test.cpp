// The cube's 192 line-preserving permutations, found by search, and the
// canonical forms and keys built on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/cube.h"

namespace zandrik {
namespace {

using cube::Bits;
using Perm = std::array<CellIndex, kCells>;

// Gathers the line masks into a set, so that a mapped mask can be looked up whatever the order of
// its cells or of the table. Equal masks would merge, so the set's size also shows whether the
// masks are distinct.
std::set<Bits> LineSet() {
    const auto& t = cube::Init();
    return {t.lineMask.begin(), t.lineMask.end()};
}

TEST(CubeSymmetryTest, ExactlyOneHundredNinetyTwoDistinctPermutationsMapLinesOntoLines) {
    const auto& t = cube::Init();
    const std::set<Bits> lines = LineSet();
    // A 4x4x4 cube has 48 axis rows, 24 diagonals within planes and 4 space diagonals: 76 lines.
    ASSERT_EQ(lines.size(), 76u);
    std::set<Perm> distinct(t.perm.begin(), t.perm.end());
    EXPECT_EQ(distinct.size(), 192u);
    for (const Perm& p : t.perm) {
        // 64 different images of 64 cells mean that no two cells share an image.
        std::set<CellIndex> image(p.begin(), p.end());
        EXPECT_EQ(image.size(), 64u);  // a permutation
        for (Bits line : t.lineMask) {
            Bits mapped = 0;
            // b &= b - 1 clears the lowest set bit, so each cell of the line is mapped once.
            for (Bits b = line; b; b &= b - 1) mapped |= cube::Bit(p[std::countr_zero(b)]);
            EXPECT_TRUE(lines.count(mapped));
        }
    }
    Perm identity;
    for (int c = 0; c < kCells; ++c) identity[c] = static_cast<CellIndex>(c);
    EXPECT_EQ(t.perm[0], identity);
}

TEST(CubeSymmetryTest, FormAGroupHoldingTheTurnsAndMirrorsAndAnInsideOutMap) {
    const auto& t = cube::Init();
    const std::set<Perm> group(t.perm.begin(), t.perm.end());
    // Closure under composition is sampled: a takes every permutation, while j steps by 7 through
    // 0, 7, ..., 189, which is 28 of the 192.
    for (const Perm& a : t.perm)
        for (int j = 0; j < cube::kSymmetries; j += 7) {
            Perm composed;
            // The permutation j acts first, then a.
            for (int c = 0; c < kCells; ++c) composed[c] = a[t.perm[j][c]];
            ASSERT_TRUE(group.count(composed));
        }
    int turnsAndMirrors = 0;
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            for (int c = 0; c < 6; ++c) {
                // Halving groups 0 to 5 into three pairs, and a triple must use all three: (0, 2,
                // 4) stays, (0, 1, 4) goes because 0 and 1 share a pair. That leaves 6 * 4 * 2 =
                // 48 triples.
                if (std::set<int>{a / 2, b / 2, c / 2}.size() != 3) continue;
                Perm p;
                for (int cell = 0; cell < kCells; ++cell)
                    p[cell] = TransformCell(static_cast<CellIndex>(cell), a, b, c);
                turnsAndMirrors += group.count(p);
            }
    EXPECT_EQ(turnsAndMirrors, 48);
    // Inner and outer values swapped on every axis at once: 0<->1, 2<->3.
    Perm insideOut;
    const int swap[4] = {1, 0, 3, 2};
    // A cell holds three base-4 digits. Cell 6 has digits 2, 1, 0 from the lowest, which become 3,
    // 0, 1: 3 + 0 + 16 = 19.
    for (int cell = 0; cell < kCells; ++cell)
        insideOut[cell] = static_cast<CellIndex>(swap[cell & 3] + 4 * swap[(cell >> 2) & 3] +
                                                 16 * swap[cell >> 4]);
    EXPECT_TRUE(group.count(insideOut));
}

TEST(CubeSymmetryTest, EquivalentPositionsShareCanonicalFormAndKey) {
    const auto& t = cube::Init();
    std::mt19937_64 random(7);
    for (int trial = 0; trial < 300; ++trial) {
        cube::Stones s;
        const int stones = static_cast<int>(random() % 20);
        for (int i = 0; i < stones; ++i) {
            const int cell = static_cast<int>(random() % 64);
            // An occupied cell is skipped without a retry, so a position may hold fewer stones
            // than drawn; the side to move comes from the stones, so the turns still alternate.
            if (s.Occupied() >> cell & 1) continue;
            (s.FirstToMove() ? s.first : s.second) |= cube::Bit(cell);
        }
        const int sym = static_cast<int>(random() % cube::kSymmetries);
        const cube::Stones image{cube::Transform(s.first, sym), cube::Transform(s.second, sym)};
        // Receives the index of a symmetry that carries s to its canonical form, which need not be
        // sym.
        int used = -1;
        const cube::Stones canonical = cube::Canonical(s, &used);
        EXPECT_EQ(cube::Canonical(image), canonical);
        EXPECT_EQ(cube::Transform(s.first, used), canonical.first);
        EXPECT_EQ(cube::KeyOf(image).Least(), cube::KeyOf(s).Least());
        // The key kept stone by stone agrees with the key made afresh.
        const int cell = std::countr_zero(~s.Occupied());
        cube::SymmetricKey k = cube::KeyOf(s);
        // Must be asked before Add, which changes k.
        const std::uint64_t predicted = k.LeastWith(s.FirstToMove() ? 0 : 1, cell);
        k.Add(s.FirstToMove() ? 0 : 1, cell);
        EXPECT_EQ(k.Least(), predicted);
        for (int c = 0; c < kCells; ++c) EXPECT_EQ(t.inverse[sym][t.perm[sym][c]], c);
    }
}

TEST(CubeSymmetryTest, CellsFallIntoTwoClasses) {
    // Corners and inner cells (7 lines each) form one class, the rest another.
    const auto& t = cube::Init();
    std::set<int> orbitOfCorner;
    // The images of one cell under all permutations are its orbit.
    for (const auto& p : t.perm) orbitOfCorner.insert(p[0]);
    EXPECT_EQ(orbitOfCorner.size(), 16u);
    for (int c : orbitOfCorner) EXPECT_EQ(CellLineCount[c], 7);
    std::set<int> orbitOfEdge;
    for (const auto& p : t.perm) orbitOfEdge.insert(p[1]);
    // 16 + 48 = 64, so these two orbits cover the cube.
    EXPECT_EQ(orbitOfEdge.size(), 48u);
}

}  // namespace
}  // namespace zandrik
