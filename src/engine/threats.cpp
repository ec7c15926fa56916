#include "engine/threats.h"

#include <array>
#include <bit>
#include <memory>

namespace zandrik::threats {

namespace {

using cube::Bits;

// Positions from which no chain exists, remembered per thread across
// searches: whether a chain exists depends on the stones alone (the search
// has no depth limit), so an entry stays true for ever.
struct FailEntry {
    Bits attacker = 0;
    Bits defender = 0;
    std::uint32_t epoch = 0;
};

constexpr int kFailBits = 18;
thread_local std::unique_ptr<std::array<FailEntry, 1 << kFailBits>> failTable;
// Entries of another epoch are not read: a fresh search starts a new one.
thread_local std::uint32_t epoch = 1;

FailEntry& SlotOf(Bits attacker, Bits defender) {
    if (!failTable) failTable = std::make_unique<std::array<FailEntry, 1 << kFailBits>>();
    const std::uint64_t h = (attacker * 0x9e3779b97f4a7c15ULL) ^
                            ((defender + 0x632be59bd9b4e019ULL) * 0xc2b2ae3d27d4eb4fULL);
    return (*failTable)[h >> (64 - kFailBits)];
}

// The cells completing a four of `own` on the lines through `cell`.
Bits WinningCellsThrough(int cell, Bits own, Bits other) {
    Bits cells = 0;
    for (int i = 0; i < CellLineCount[cell]; ++i) {
        const Bits line = cube::T().lineMask[CellLines[cell][i]];
        const Bits rest = line & ~own;
        if (!(line & other) && rest && !cube::Several(rest)) cells |= rest;
    }
    return cells;
}

class Search {
  public:
    explicit Search(std::uint64_t budget) : budget_(budget) {}

    // Plies to the attacker's four, or -1. On entry neither side has a three
    // except `defenderThrees` (the cells completing the defender's fours).
    int Run(Bits a, Bits d, Bits defenderThrees, int depth) {
        if (++nodes_ > budget_ || depth >= 32) {
            cut_ = true;
            return -1;
        }
        if (cube::Several(defenderThrees)) return -1;
        Bits makers = cube::ThreeMakingCells(a, d);
        // A defender three must be blocked, and the block must make a three.
        if (defenderThrees) makers &= defenderThrees;
        if (!makers) return -1;
        FailEntry& slot = SlotOf(a, d);
        if (slot.epoch == epoch && slot.attacker == a && slot.defender == d) return -1;
        // A double three first: it ends the chain at once.
        Bits threesOf[kCells];
        for (Bits m = makers; m; m &= m - 1) {
            const int cell = std::countr_zero(m);
            threesOf[cell] = WinningCellsThrough(cell, a | cube::Bit(cell), d);
            if (cube::Several(threesOf[cell])) {
                Record(depth, cell);
                return 3;
            }
        }
        for (; makers; makers &= makers - 1) {
            const int cell = std::countr_zero(makers);
            const Bits a2 = a | cube::Bit(cell);
            const Bits block = threesOf[cell];  // one cell: the defender's forced reply
            const int blockCell = std::countr_zero(block);
            const int plies =
                Run(a2, d | block, WinningCellsThrough(blockCell, d | block, a2), depth + 1);
            if (plies >= 0) {
                Record(depth, cell);
                return plies + 2;
            }
            if (cut_) return -1;
        }
        slot = {a, d, epoch};
        return -1;
    }

    // The moves are written as the found chain unwinds, the deepest first.
    void Record(int depth, int cell) {
        if (length_ == 0) length_ = depth + 1;
        moves_[depth] = static_cast<std::uint8_t>(cell);
    }

    std::uint64_t nodes_ = 0;
    bool cut_ = false;
    int length_ = 0;
    std::array<std::uint8_t, 32> moves_{};

  private:
    std::uint64_t budget_;
};

}  // namespace

void ForgetFailures() {
    ++epoch;
}

Chain FindChain(Bits attacker, Bits defender, std::uint64_t budget, bool fresh) {
    if (fresh) ++epoch;
    Chain chain;
    if (const Bits wins = cube::WinningCells(attacker, defender)) {
        chain = {1, std::countr_zero(wins), 1};
        return chain;
    }
    Search search(budget);
    const int plies = search.Run(attacker, defender, cube::WinningCells(defender, attacker), 0);
    if (plies >= 0) {
        chain.plies = plies;
        chain.move = search.moves_[0];
        chain.length = search.length_;
        chain.moves = search.moves_;
    }
    chain.nodes = search.nodes_;
    return chain;
}

int ReplayChain(const Chain& chain, Bits a, Bits d) {
    if (chain.plies == 1) return (cube::WinningCells(a, d) >> chain.move & 1) ? 1 : -1;
    if (cube::WinningCells(a, d)) return 1;
    Bits defenderThrees = cube::WinningCells(d, a);
    for (int i = 0; i < chain.length; ++i) {
        const int cell = chain.moves[i];
        if ((a | d) >> cell & 1) return -1;
        if (defenderThrees & ~cube::Bit(cell)) return -1;
        a |= cube::Bit(cell);
        const Bits threes = WinningCellsThrough(cell, a, d);
        if (cube::Several(threes)) return 2 * i + 3;
        if (!threes) return -1;
        d |= threes;
        defenderThrees = WinningCellsThrough(std::countr_zero(threes), d, a);
    }
    return -1;
}

Bits ChainCells(const Chain& chain, Bits a, Bits d) {
    if (chain.plies == 1) return cube::Bit(chain.move);
    Bits cells = 0;
    for (int i = 0; i < chain.length; ++i) {
        const int cell = chain.moves[i];
        a |= cube::Bit(cell);
        const Bits threes = WinningCellsThrough(cell, a, d);
        cells |= cube::Bit(cell) | threes;
        d |= threes & (threes - 1) ? 0 : threes;
    }
    return cells;
}

}  // namespace zandrik::threats
