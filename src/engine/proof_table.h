// The proof search's table: what is known of positions up to symmetry, four
// entries to a bucket. A 64-bit key picks the bucket, but an entry names its
// position by the stones themselves (in the frame of the symmetry giving the
// least key), so two positions sharing a key never share an entry: a proof
// never rests on a key alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/cube.h"

namespace zandrik {

// What the table knows of one position.
struct ProofEntry {
    std::uint32_t position[4] = {};  // the stones: first player's low, high; second's
    std::uint32_t pn = 0;            // proof number: 0 proven
    std::uint32_t dn = 0;            // disproof number: 0 disproven; pn | dn is 0 when free
    std::uint32_t work : 24 = 0;     // nodes the entry cost, capped
    std::uint32_t plies : 7 = 0;
    std::uint32_t attackerFirst : 1 = 0;
};

static_assert(sizeof(ProofEntry) == 28);

class ProofTable {
  public:
    static constexpr std::uint32_t kMaxWork = (1u << 24) - 1;

    // 2^bits entries.
    explicit ProofTable(int bits)
        : entries_(std::size_t{1} << bits), mask_((std::uint64_t{1} << bits) - 1) {}

    // The entry of the position `image` (the stones in their least key's
    // frame) for one attacker, or null.
    ProofEntry* Find(std::uint64_t key, const cube::Stones& image, bool attackerFirst) {
        ProofEntry* bucket = Bucket(key);
        for (int i = 0; i < kWays; ++i)
            if (Holds(bucket[i], image, attackerFirst)) return &bucket[i];
        return nullptr;
    }
    const ProofEntry* Find(std::uint64_t key, const cube::Stones& image, bool attackerFirst) const {
        return const_cast<ProofTable*>(this)->Find(key, image, attackerFirst);
    }

    // Keeps the entry that cost the least work to make out of the way of a
    // new one.
    void Store(std::uint64_t key, const cube::Stones& image, bool attackerFirst, std::uint32_t pn,
               std::uint32_t dn, int plies, std::uint64_t work) {
        ProofEntry* slot = Find(key, image, attackerFirst);
        if (!slot) {
            ProofEntry* bucket = Bucket(key);
            slot = bucket;
            for (int i = 1; i < kWays; ++i)
                if (bucket[i].work < slot->work) slot = &bucket[i];
        }
        ProofEntry e;
        e.position[0] = static_cast<std::uint32_t>(image.first);
        e.position[1] = static_cast<std::uint32_t>(image.first >> 32);
        e.position[2] = static_cast<std::uint32_t>(image.second);
        e.position[3] = static_cast<std::uint32_t>(image.second >> 32);
        e.pn = pn;
        e.dn = dn;
        e.work = static_cast<std::uint32_t>(work < kMaxWork ? work : kMaxWork);
        e.plies = static_cast<std::uint32_t>(plies) & 127;
        e.attackerFirst = attackerFirst;
        *slot = e;
    }

  private:
    static constexpr int kWays = 4;

    ProofEntry* Bucket(std::uint64_t key) {
        return &entries_[key & mask_ & ~std::uint64_t{kWays - 1}];
    }
    static bool Holds(const ProofEntry& e, const cube::Stones& image, bool attackerFirst) {
        return (e.pn | e.dn) != 0 && e.attackerFirst == attackerFirst &&
               e.position[0] == static_cast<std::uint32_t>(image.first) &&
               e.position[1] == static_cast<std::uint32_t>(image.first >> 32) &&
               e.position[2] == static_cast<std::uint32_t>(image.second) &&
               e.position[3] == static_cast<std::uint32_t>(image.second >> 32);
    }

    std::vector<ProofEntry> entries_;
    std::uint64_t mask_;
};

}  // namespace zandrik
