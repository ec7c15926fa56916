// The position tables: what the chase searches remember per position, and
// the tally of calls per distance that makes a remembered answer exact.
//
// The chase table remembers what the chase does after the defender's forced
// block, per position (the attacker to move). The continuation reads its
// depth only at the depth-limit tests of the calls it makes. If none of them met the limit,
// it behaves identically at every depth of at least `need` (the most chase
// levels any of its calls used), so that answer is kept for all those depths.
// If moreover nothing in it won, nothing ended a loop early either, and at a
// smaller depth k the search walks exactly the same calls, cut below depth
// 0: it counts the calls at distances below k, all false, with a cut. So such
// an entry keeps its calls per distance and answers every depth. A
// continuation that was cut is kept for its own depth only. Either way
// replaying the answer, the nodes and the cut into the counters gives exactly
// what the calls would.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/line_sets.h"

namespace zandrik::detail {

// How many ChaseWins calls a search made at each distance below a point:
// distance 0 are the calls made there, 1 the calls those make, and so on.
constexpr int kLevels = 24;

struct Levels {
    std::array<std::uint32_t, kLevels> count{};
    bool overflow = false;  // some call lay deeper than kLevels

    void Add(int distance, std::uint32_t n) {
        if (distance >= kLevels) {
            overflow = true;
            return;
        }
        count[distance] += n;
    }
    // Counts per distance below `distance`, up to the first distance without
    // a call (there is none deeper).
    template <typename Count, std::size_t n>
    void AddBelow(const std::array<Count, n>& below, int distance) {
        for (std::size_t i = 0; i < n && below[i] != 0; ++i)
            Add(distance + static_cast<int>(i), below[i]);
    }
    void AddBelow(const Levels& below, int distance) {
        overflow = overflow || below.overflow;
        AddBelow(below.count, distance);
    }
};

// What the chase does after the defender's forced block, remembered per
// position (the attacker to move); see the head of this file.
// An entry keeps at most kKeptLevels distances of up to 65,535 calls each,
// so that it fills one cache line; a continuation with more is remembered
// without its calls per distance, as one that went deeper than kLevels is.
constexpr int kKeptLevels = 16;

struct alignas(64) ChaseEntry {
    std::uint64_t first;
    std::uint64_t second;
    std::uint32_t completeNodes;
    std::uint32_t cutNodes;
    std::uint8_t side;
    std::uint8_t flags;
    std::uint8_t need;
    std::uint8_t cutDepth;
    std::array<std::uint16_t, kKeptLevels> levels;  // with kLevelsKept
};

static_assert(sizeof(ChaseEntry) == 64);

enum : std::uint8_t {
    kUsed = 1,
    kComplete = 2,
    kCompleteWin = 4,
    kCut = 8,
    kCutWin = 16,
    kLevelsKept = 32,
};

// A position as the tables know it, hashed once for all of them.
struct PositionKey {
    std::uint64_t first;
    std::uint64_t second;
    std::uint8_t side;
    std::uint64_t hash;

    explicit PositionKey(const Pos& p)
        : first(p.stones[0]), second(p.stones[1]), side(p.side), hash(Hash(p)) {}

  private:
    // Two products: their high bits depend on every bit of the stones, and
    // the tables take their slots from there.
    static std::uint64_t Hash(const Pos& p) {
        return p.stones[0] * 0x9E3779B97F4A7C15ull ^ (p.stones[1] + p.side) * 0xC2B2AE3D27D4EB4Full;
    }
};

// Positions with what is known about them, one entry per slot, the newest
// kept. An entry names its position in `first`, `second` and `side`, and its
// `flags` hold kUsed once it is claimed. Beside the entries, a small array
// holds 16 bits of each occupant's hash, so that a position that is not in
// the table, as most are not, is told without reading its slot's cache line.
template <typename Entry, int kSizeLog>
class PositionTable {
  public:
    static constexpr std::size_t kSize = std::size_t{1} << kSizeLog;

    // The entry of this position, or null.
    Entry* Find(const PositionKey& key) {
        const std::size_t slot = Slot(key);
        if (!tags_ || tags_[slot] != Tag(key)) return nullptr;
        Entry& e = entries_[slot];
        const bool same = (e.flags & kUsed) != 0 && e.first == key.first &&
                          e.second == key.second && e.side == key.side;
        return same ? &e : nullptr;
    }

    // The entry of this position, made empty for it if it was another's; null
    // without memory.
    Entry* Claim(const PositionKey& key) {
        if (!tags_) {
            // Each entry on a cache line of its own; zeroed, the table is empty.
            entries_.reset(
                static_cast<Entry*>(std::aligned_alloc(alignof(Entry), kSize * sizeof(Entry))));
            if (!entries_) return nullptr;  // without memory nothing is remembered
            std::memset(static_cast<void*>(entries_.get()), 0, kSize * sizeof(Entry));
            tags_.reset(new (std::nothrow) std::uint16_t[kSize]());
            if (!tags_) return nullptr;
        }
        Entry* e = Find(key);
        if (e != nullptr) return e;
        const std::size_t slot = Slot(key);
        tags_[slot] = Tag(key);
        e = &entries_[slot];
        e->first = key.first;
        e->second = key.second;
        e->side = key.side;
        e->flags = kUsed;
        return e;
    }

  private:
    static std::size_t Slot(const PositionKey& key) {
        return static_cast<std::size_t>(key.hash >> (64 - kSizeLog));
    }
    // Bits of the hash below those of the slot; never 0, which marks a free
    // slot.
    static std::uint16_t Tag(const PositionKey& key) {
        static_assert(kSizeLog <= 24);
        return static_cast<std::uint16_t>(key.hash >> 24) | 1;
    }

    struct Free {
        void operator()(Entry* p) const { std::free(p); }
    };
    std::unique_ptr<Entry[], Free> entries_;
    std::unique_ptr<std::uint16_t[]> tags_;
};

class ChaseTable {
  public:
    ChaseEntry* Find(const PositionKey& key) { return entries_.Find(key); }

    void StoreCut(const PositionKey& key, int depth, bool win, int nodes) {
        ChaseEntry* e = entries_.Claim(key);
        if (e == nullptr) return;
        e->flags = static_cast<std::uint8_t>((e->flags & ~kCutWin) | kCut | (win ? kCutWin : 0));
        e->cutDepth = static_cast<std::uint8_t>(depth);
        e->cutNodes = static_cast<std::uint32_t>(nodes);
    }

    void StoreComplete(const PositionKey& key, int need, bool win, int nodes,
                       const Levels& levels) {
        ChaseEntry* e = entries_.Claim(key);
        if (e == nullptr) return;
        const bool keep = !win && !levels.overflow && Fits(levels);
        e->flags =
            static_cast<std::uint8_t>((e->flags & ~(kCompleteWin | kLevelsKept)) | kComplete |
                                      (win ? kCompleteWin : 0) | (keep ? kLevelsKept : 0));
        e->need = static_cast<std::uint8_t>(need);
        e->completeNodes = static_cast<std::uint32_t>(nodes);
        if (keep)
            for (int i = 0; i < kKeptLevels; ++i)
                e->levels[i] = static_cast<std::uint16_t>(levels.count[i]);
    }

  private:
    // The distances with calls come first: a call's caller lies one distance
    // nearer, in the same search.
    static bool Fits(const Levels& levels) {
        for (int i = 0; i < kLevels && levels.count[i] != 0; ++i)
            if (i >= kKeptLevels || levels.count[i] > UINT16_MAX) return false;
        return true;
    }

    PositionTable<ChaseEntry, 12> entries_;
};

// Only the thread that thinks uses the table; every thread has its own.
inline ChaseTable& Table() {
    thread_local ChaseTable table;
    return table;
}

}  // namespace zandrik::detail
