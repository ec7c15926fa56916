// Depth-first proof-number search (df-pn) over positions merged by the cube's
// symmetries: whether one side (the attacker) can force a four from a
// position, whoever is to move. Threat chains of either side settle most
// leaves at once. One ProofSearch per thread; it keeps its table between calls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/cube.h"
#include "engine/player.h"
#include "engine/proof_table.h"

namespace zandrik {

enum class ProofOutcome : std::uint8_t { Proven, Disproven, Unknown };

struct ProofAnswer {
    ProofOutcome outcome = ProofOutcome::Unknown;
    // Proven, attacker to move: its winning move; proven, defender to move:
    // the move that resists longest; disproven, defender to move: a move after
    // which the attacker cannot force a win. Otherwise -1.
    int move = -1;
    int plies = -1;  // proven: the plies within which the proof's line ends the game
};

class ProofSearch {
  public:
    // A table of 2^tableBits entries (28 bytes each).
    explicit ProofSearch(int tableBits);

    // Whether the attacker (the first player when attackerFirst) can force a
    // win from `stones`, searching at most `budget` nodes more. `stones` is a
    // position of a game without a four.
    ProofAnswer Prove(const cube::Stones& stones, bool attackerFirst, std::uint64_t budget,
                      const StopFlag* stop = nullptr);

    // The table's entry for a position, if it holds one.
    bool Lookup(const cube::Stones& stones, bool attackerFirst, ProofEntry& entry) const;

    // Nodes examined since construction (threat chains' positions included).
    std::uint64_t Nodes() const { return nodes_; }

    // Counts for reports: nodes expanded, leaves evaluated, positions of their
    // threat-chain searches.
    struct Counts {
        std::uint64_t expanded = 0, evaluated = 0, chainNodes = 0;
    };
    const Counts& Statistics() const { return counts_; }

    // The budgets of the threat-chain searches at each leaf.
    static constexpr std::uint64_t kAttackerChainBudget = 500;
    static constexpr std::uint64_t kDefenderChainBudget = 300;

  private:
    struct Node;
    struct Values {
        std::uint32_t pn, dn;
        std::uint8_t plies;
        int move;  // as ProofAnswer::move
    };

    Values Evaluate(const cube::Stones& stones, bool attackerFirst);
    Values Mid(const Node& node, std::uint32_t thpn, std::uint32_t thdn);
    // A child's values from the table; else, with a guess, {guess, 1}
    // unevaluated; else evaluated and stored.
    Values Child(const cube::Stones& stones, std::uint64_t key, const cube::Stones& image,
                 bool attackerFirst, std::uint32_t guess);
    bool OutOfBudget();

    ProofTable table_;
    std::uint64_t nodes_ = 0;
    Counts counts_;
    std::uint64_t limit_ = 0;
    const StopFlag* stop_ = nullptr;
    bool aborted_ = false;
};

// The key under which the table keeps a position for one attacker.
std::uint64_t ProofKey(std::uint64_t leastKey, bool attackerFirst);

}  // namespace zandrik
