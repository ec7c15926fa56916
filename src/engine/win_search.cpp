#include "engine/win_search.h"

#include <bit>

namespace zandrik {

namespace {

using cube::Bit;
using cube::Bits;

// Enough for every puzzle's check; beyond it the memory starts afresh.
constexpr std::size_t kMaxKnown = std::size_t{1} << 20;

int Lowest(Bits bits) {
    return std::countr_zero(bits);
}

struct Sides {
    Bits toMove, other;
};

Sides SidesOf(const cube::Stones& stones) {
    if (stones.FirstToMove()) return {stones.first, stones.second};
    return {stones.second, stones.first};
}

}  // namespace

std::size_t WinSearch::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.attacker * 0x9e3779b97f4a7c15ULL;
    h ^= (k.defender + (k.defenderToMove ? 0x632be59bd9b4e019ULL : 0)) * 0xc2b2ae3d27d4eb4fULL;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

WinSearch::Known* WinSearch::Recall(const Key& key, int moves) {
    const auto found = known_.find(key);
    if (found == known_.end()) return nullptr;
    Known& k = found->second;
    return moves >= k.won || moves <= k.lost ? &k : nullptr;
}

void WinSearch::Remember(const Key& key, int moves, bool won, int move) {
    if (known_.size() >= kMaxKnown) known_.clear();
    Known& k = known_[key];
    if (won && moves < k.won) {
        k.won = static_cast<std::uint8_t>(moves);
        k.move = static_cast<std::int8_t>(move);
    } else if (!won && moves > k.lost) {
        k.lost = static_cast<std::uint8_t>(moves);
    }
}

int WinSearch::Attack(Bits attacker, Bits defender, int moves) {
    ++nodes_;
    if (const Bits fours = cube::WinningCells(attacker, defender)) return Lowest(fours);
    if (moves <= 1) return -1;
    const Bits threats = cube::WinningCells(defender, attacker);
    if (std::popcount(threats) >= 2) return -1;
    const Key key{attacker, defender, false};
    if (const Known* k = Recall(key, moves)) return moves >= k->won ? k->move : -1;
    // Moves that make a three first: they leave the defender one reply. With
    // two moves left no other move wins: after it the attacker would have no
    // cell that completes a four, and the defender's free reply adds none.
    const Bits candidates = threats ? threats : ~(attacker | defender);
    const Bits forcing = candidates & cube::ThreeMakingCells(attacker, defender);
    const Bits quiet = moves == 2 ? 0 : candidates & ~forcing;
    int winning = -1;
    for (Bits group : {forcing, quiet}) {
        for (; group && winning < 0; group &= group - 1) {
            const int m = Lowest(group);
            if (Defend(attacker | Bit(m), defender, moves - 1)) winning = m;
        }
    }
    Remember(key, moves, winning >= 0, winning);
    return winning;
}

bool WinSearch::Defend(Bits attacker, Bits defender, int moves) {
    ++nodes_;
    if (cube::WinningCells(defender, attacker)) return false;  // the defender's four comes first
    const Bits wins = cube::WinningCells(attacker, defender);
    if (std::popcount(wins) >= 2) return true;
    if (wins) return Attack(attacker, defender | wins, moves) >= 0;
    // The defender is free. The attacker must win even if it passed.
    const int next = Attack(attacker, defender, moves);
    if (next < 0) return false;
    const Key key{attacker, defender, true};
    if (const Known* k = Recall(key, moves)) return moves >= k->won;
    // The cell the attacker would take next first, then the cells of its
    // lines of two: the replies most likely to hold it off.
    const Bits empty = ~(attacker | defender);
    const Bits first = Bit(next);
    const Bits near = empty & ~first & cube::ThreeMakingCells(attacker, defender);
    bool held = true;
    for (Bits group : {first, near, empty & ~first & ~near}) {
        for (; group && held; group &= group - 1)
            held = Attack(attacker, defender | Bit(Lowest(group)), moves) >= 0;
    }
    Remember(key, moves, held, -1);
    return held;
}

bool WinSearch::WinsWithin(const cube::Stones& stones, int ownMoves) {
    cube::Init();
    const Sides s = SidesOf(stones);
    return ownMoves >= 1 && Attack(s.toMove, s.other, ownMoves) >= 0;
}

int WinSearch::WinLength(const cube::Stones& stones, int maxMoves) {
    for (int n = 1; n <= maxMoves; ++n)
        if (WinsWithin(stones, n)) return n;
    return 0;
}

Bits WinSearch::WinningMoves(const cube::Stones& stones, int ownMoves) {
    cube::Init();
    const Sides s = SidesOf(stones);
    if (ownMoves < 1) return 0;
    const Bits fours = cube::WinningCells(s.toMove, s.other);
    if (ownMoves == 1) return fours;
    Bits moves = fours;
    for (Bits e = ~(s.toMove | s.other) & ~fours; e; e &= e - 1) {
        const int m = Lowest(e);
        if (Defend(s.toMove | Bit(m), s.other, ownMoves - 1)) moves |= Bit(m);
    }
    return moves;
}

int WinSearch::LongestDefence(const cube::Stones& stones, int attackerMoves, int& reply) {
    cube::Init();
    const Sides s = SidesOf(stones);  // the defender is to move
    reply = -1;
    if (const Bits fours = cube::WinningCells(s.toMove, s.other)) {
        reply = Lowest(fours);
        return 0;
    }
    int longest = 0;
    for (Bits e = ~(s.toMove | s.other); e; e &= e - 1) {
        const int d = Lowest(e);
        int need = 0;
        for (int n = 1; n <= attackerMoves && need == 0; ++n)
            if (Attack(s.other, s.toMove | Bit(d), n) >= 0) need = n;
        if (need == 0) {
            reply = d;
            return 0;
        }
        if (need > longest) {
            longest = need;
            reply = d;
        }
    }
    return longest;
}

}  // namespace zandrik
