// The proof table names positions by their stones: a key shared by two
// positions does not let one's numbers pass for the other's.
#include <gtest/gtest.h>

#include "engine/proof_table.h"

namespace zandrik {
namespace {

using cube::Bit;
using cube::Stones;

TEST(ProofTableTest, AKeySharedByTwoPositionsFindsOnlyItsOwn) {
    ProofTable table(8);
    constexpr std::uint64_t kKey = 0x123456789abcdef0ULL;
    const Stones proven{Bit(0) | Bit(40), Bit(21)};
    table.Store(kKey, proven, true, 0, 1u << 30, 9, 500);

    // Another position planted under the very same key, and the same
    // position for the other attacker: neither is the proven one.
    EXPECT_EQ(table.Find(kKey, {Bit(0) | Bit(41), Bit(21)}, true), nullptr);
    EXPECT_EQ(table.Find(kKey, {Bit(21), Bit(0) | Bit(40)}, true), nullptr);
    EXPECT_EQ(table.Find(kKey, {Bit(0) | Bit(40) | Bit(63), Bit(21) | Bit(32)}, true), nullptr);
    EXPECT_EQ(table.Find(kKey, proven, false), nullptr);

    const ProofEntry* e = table.Find(kKey, proven, true);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->pn, 0u);
    EXPECT_EQ(e->plies, 9u);
    EXPECT_EQ(e->work, 500u);

    // Stones in the high half of the board are told apart too.
    const Stones high{Bit(33) | Bit(62), Bit(47)};
    table.Store(kKey, high, true, 3, 4, 0, 1);
    EXPECT_EQ(table.Find(kKey, {Bit(33) | Bit(62), Bit(46)}, true), nullptr);
    ASSERT_NE(table.Find(kKey, high, true), nullptr);
    EXPECT_EQ(table.Find(kKey, high, true)->dn, 4u);
}

TEST(ProofTableTest, AFullBucketGivesUpItsCheapestEntry) {
    ProofTable table(2);  // one bucket of four
    const std::uint64_t works[] = {70, 10, 90, 40};
    for (int i = 0; i < 4; ++i) table.Store(7, {Bit(i), 0}, true, 1, 1, 0, works[i]);
    table.Store(7, {Bit(9), 0}, true, 1, 1, 0, 5);
    EXPECT_EQ(table.Find(7, {Bit(1), 0}, true), nullptr);
    for (int i : {0, 2, 3}) EXPECT_NE(table.Find(7, {Bit(i), 0}, true), nullptr) << i;
    EXPECT_NE(table.Find(7, {Bit(9), 0}, true), nullptr);
    // Work beyond what an entry holds is kept at its cap.
    table.Store(7, {Bit(9), 0}, true, 1, 1, 0, std::uint64_t{1} << 40);
    EXPECT_EQ(table.Find(7, {Bit(9), 0}, true)->work, ProofTable::kMaxWork);
}

}  // namespace
}  // namespace zandrik
