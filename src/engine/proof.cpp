#include "engine/proof.h"

#include <algorithm>
#include <bit>

#include "engine/threats.h"

namespace zandrik {

namespace {

using cube::Bits;

constexpr std::uint32_t kInf = 1u << 30;

std::uint32_t Sum(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{a} + b, kInf));
}

// A child's threshold from the runner-up's value: a little above it, so that
// the search does not flip between two children of nearly equal numbers
// (the "1 + epsilon" refinement of df-pn).
std::uint32_t AboveRunnerUp(std::uint32_t second) {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{second} + second / 4 + 1, kInf));
}

// Moves worth trying first for the side owning `own`: cells on many lines
// still open to it, most of all lines it already holds, and on lines the
// opponent holds alone.
int MoveScore(int cell, Bits own, Bits other) {
    static constexpr int kWeight[4] = {1, 4, 16, 64};
    int score = 0;
    for (int i = 0; i < CellLineCount[cell]; ++i) {
        const Bits line = cube::T().lineMask[CellLines[cell][i]];
        const int mine = cube::CountFew(line & own), theirs = cube::CountFew(line & other);
        if (!theirs) score += 2 * kWeight[mine];
        if (!mine) score += kWeight[theirs];
    }
    return score;
}

// The position in the frame of `symmetry`: with the symmetry giving its
// least key, how the table names it.
cube::Stones Image(const cube::Stones& stones, int symmetry) {
    return {cube::Transform(stones.first, symmetry), cube::Transform(stones.second, symmetry)};
}

}  // namespace

std::uint64_t ProofKey(std::uint64_t leastKey, bool attackerFirst) {
    return attackerFirst ? leastKey : leastKey ^ 0x2545f4914f6cdd1dULL;
}

struct ProofSearch::Node {
    cube::Stones stones;
    cube::SymmetricKey keys;
    std::uint64_t key;
    cube::Stones image;
    bool attackerFirst;
};

ProofSearch::ProofSearch(int tableBits) : table_(tableBits) {
    cube::Init();
}

bool ProofSearch::OutOfBudget() {
    if (nodes_ >= limit_ || (stop_ && stop_->load(std::memory_order_relaxed))) aborted_ = true;
    return aborted_;
}

bool ProofSearch::Lookup(const cube::Stones& stones, bool attackerFirst, ProofEntry& entry) const {
    const cube::SymmetricKey keys = cube::KeyOf(stones);
    const std::uint64_t key = ProofKey(keys.Least(), attackerFirst);
    const ProofEntry* e = table_.Find(key, Image(stones, keys.LeastSymmetry()), attackerFirst);
    if (e) entry = *e;
    return e != nullptr;
}

// The leaf's value from what can be told without expanding it: fours, threes
// that must be blocked, and threat chains of the side to move.
ProofSearch::Values ProofSearch::Evaluate(const cube::Stones& stones, bool attackerFirst) {
    ++nodes_;
    ++counts_.evaluated;
    const bool attackerToMove = stones.FirstToMove() == attackerFirst;
    const Bits a = attackerFirst ? stones.first : stones.second;
    const Bits d = attackerFirst ? stones.second : stones.first;
    const bool full = (a | d) == ~Bits{0};
    const Values unknown = {1, 1, 0, -1};
    const Values disproven = {kInf, 0, 0, -1};
    if (attackerToMove) {
        if (const Bits wins = cube::WinningCells(a, d)) return {0, kInf, 1, std::countr_zero(wins)};
        if (full || cube::Several(cube::WinningCells(d, a))) return disproven;
        const threats::Chain chain = threats::FindChain(a, d, kAttackerChainBudget);
        nodes_ += chain.nodes;
        counts_.chainNodes += chain.nodes;
        if (chain.plies >= 0) return {0, kInf, static_cast<std::uint8_t>(chain.plies), chain.move};
        return unknown;
    }
    if (const Bits wins = cube::WinningCells(d, a)) return {kInf, 0, 0, std::countr_zero(wins)};
    const Bits threes = cube::WinningCells(a, d);
    // Two threes cannot both be blocked: the defender moves, the attacker wins.
    if (cube::Several(threes)) return {0, kInf, 2, std::countr_zero(threes)};
    if (full) return disproven;
    const threats::Chain chain = threats::FindChain(d, a, kDefenderChainBudget);
    nodes_ += chain.nodes;
    counts_.chainNodes += chain.nodes;
    if (chain.plies >= 0) return {kInf, 0, 0, chain.move};
    // A forced block leaves one move to refute; otherwise there are many.
    return threes ? unknown : Values{2, 1, 0, -1};
}

ProofSearch::Values ProofSearch::Child(const cube::Stones& stones, std::uint64_t key,
                                       const cube::Stones& image, bool attackerFirst,
                                       std::uint32_t guess) {
    if (const ProofEntry* e = table_.Find(key, image, attackerFirst))
        return {e->pn, e->dn, static_cast<std::uint8_t>(e->plies), -1};
    if (guess) return {guess, 1, 0, -1};
    const Values v = Evaluate(stones, attackerFirst);
    table_.Store(key, image, attackerFirst, v.pn, v.dn, v.plies, 1);
    return v;
}

ProofSearch::Values ProofSearch::Mid(const Node& node, std::uint32_t thpn, std::uint32_t thdn) {
    // A child first met unevaluated is evaluated when it is entered.
    if (!table_.Find(node.key, node.image, node.attackerFirst)) {
        const Values v = Evaluate(node.stones, node.attackerFirst);
        if (v.pn == 0 || v.dn == 0) {
            table_.Store(node.key, node.image, node.attackerFirst, v.pn, v.dn, v.plies, 1);
            return v;
        }
    }
    const std::uint64_t start = nodes_++;
    ++counts_.expanded;
    const bool firstToMove = node.stones.FirstToMove();
    const bool orNode = firstToMove == node.attackerFirst;
    const int side = firstToMove ? 0 : 1;
    const Bits own = firstToMove ? node.stones.first : node.stones.second;
    const Bits other = firstToMove ? node.stones.second : node.stones.first;

    // The node was evaluated without a verdict, so the side to move has no
    // four to make and the opponent at most one three, which must be blocked.
    const Bits forced = cube::WinningCells(other, own);
    Bits moves = forced ? forced : ~(own | other);

    struct Entry {
        int cell;
        int score;
        std::uint64_t key;
        cube::Stones image;
        Values v;
    };
    Entry children[kCells];
    int n = 0;
    for (; moves; moves &= moves - 1) {
        const int cell = std::countr_zero(moves);
        children[n++] = {cell, MoveScore(cell, own, other), 0, {}, {}};
    }
    std::stable_sort(children, children + n,
                     [](const Entry& x, const Entry& y) { return x.score > y.score; });
    // The attacker's chain if the defender passed: a reply off its cells that
    // lets it run again is refuted without a search of its own.
    threats::Chain chain;
    Bits chainCells = ~Bits{0};
    const Bits a = node.attackerFirst ? node.stones.first : node.stones.second;
    const Bits d = node.attackerFirst ? node.stones.second : node.stones.first;
    if (!orNode && !forced) {
        chain = threats::FindChain(a, d, kAttackerChainBudget);
        nodes_ += chain.nodes;
        counts_.chainNodes += chain.nodes;
        if (chain.plies >= 0) chainCells = threats::ChainCells(chain, a, d);
    }
    // Children equal under a symmetry are one child; a child settled in the
    // node's favour settles the node, and the rest need not be looked at.
    // The attacker's moves are evaluated only when entered: most are never.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        Entry c = children[i];
        int symmetry = 0;
        c.key = ProofKey(node.keys.LeastWith(side, c.cell, symmetry), node.attackerFirst);
        cube::Stones s = node.stones;
        (firstToMove ? s.first : s.second) |= cube::Bit(c.cell);
        c.image = Image(s, symmetry);
        bool seen = false;
        for (int j = 0; j < kept && !seen; ++j) seen = children[j].image == c.image;
        if (seen) continue;
        const int replayed =
            chainCells >> c.cell & 1 ? -1 : threats::ReplayChain(chain, a, d | cube::Bit(c.cell));
        if (replayed >= 0) {
            c.v = {0, kInf, static_cast<std::uint8_t>(replayed), -1};
        } else {
            c.v = Child(s, c.key, c.image, node.attackerFirst,
                        orNode ? static_cast<std::uint32_t>(2 + kept / 4) : 0);
        }
        children[kept++] = c;
        if (orNode ? c.v.pn == 0 : c.v.dn == 0) break;
    }
    n = kept;

    Values result{};
    for (;;) {
        std::uint32_t pn = orNode ? kInf : 0, dn = orNode ? 0 : kInf;
        std::uint32_t second = kInf;
        int best = 0;
        for (int i = 0; i < n; ++i) {
            const Values& v = children[i].v;
            const std::uint32_t mine = orNode ? v.pn : v.dn;  // the number the node minimises
            std::uint32_t& least = orNode ? pn : dn;
            if (mine < least) {
                second = least;
                least = mine;
                best = i;
            } else if (mine < second) {
                second = mine;
            }
            if (orNode)
                dn = Sum(dn, v.dn);
            else
                pn = Sum(pn, v.pn);
        }
        result = {pn, dn, 0, -1};
        if (pn == 0 || dn == 0 || pn >= thpn || dn >= thdn || OutOfBudget()) break;
        Values& bv = children[best].v;
        std::uint32_t cthpn, cthdn;
        if (orNode) {
            cthpn = std::min(thpn, AboveRunnerUp(second));
            cthdn = Sum(thdn - dn, bv.dn);
        } else {
            cthdn = std::min(thdn, AboveRunnerUp(second));
            cthpn = Sum(thpn - pn, bv.pn);
        }
        Node child{node.stones, node.keys, children[best].key, children[best].image,
                   node.attackerFirst};
        (firstToMove ? child.stones.first : child.stones.second) |= cube::Bit(children[best].cell);
        child.keys.Add(side, children[best].cell);
        bv = Mid(child, cthpn, cthdn);
    }

    // The plies of a proof: the attacker takes its quickest proven move, the
    // defender the reply that holds out longest.
    if (result.pn == 0) {
        int chosen = -1;
        for (int i = 0; i < n; ++i) {
            const Values& v = children[i].v;
            if (v.pn != 0) continue;
            if (chosen < 0 ||
                (orNode ? v.plies < children[chosen].v.plies : v.plies > children[chosen].v.plies))
                chosen = i;
        }
        result.plies = static_cast<std::uint8_t>(children[chosen].v.plies + 1);
        result.move = children[chosen].cell;
    } else if (result.dn == 0 && !orNode) {
        for (int i = 0; i < n && result.move < 0; ++i)
            if (children[i].v.dn == 0) result.move = children[i].cell;
    }
    table_.Store(node.key, node.image, node.attackerFirst, result.pn, result.dn, result.plies,
                 nodes_ - start);
    return result;
}

ProofAnswer ProofSearch::Prove(const cube::Stones& stones, bool attackerFirst, std::uint64_t budget,
                               const StopFlag* stop) {
    limit_ = budget > ~nodes_ ? ~std::uint64_t{0} : nodes_ + budget;
    stop_ = stop;
    aborted_ = false;
    Values v = Evaluate(stones, attackerFirst);
    if (v.pn != 0 && v.dn != 0) {
        const cube::SymmetricKey keys = cube::KeyOf(stones);
        const Node root{stones, keys, ProofKey(keys.Least(), attackerFirst),
                        Image(stones, keys.LeastSymmetry()), attackerFirst};
        v = Mid(root, kInf, kInf);
    }
    ProofAnswer answer;
    if (v.pn == 0) {
        answer.outcome = ProofOutcome::Proven;
        answer.plies = v.plies;
    } else if (v.dn == 0) {
        answer.outcome = ProofOutcome::Disproven;
    }
    if (answer.outcome != ProofOutcome::Unknown) answer.move = v.move;
    return answer;
}

}  // namespace zandrik
