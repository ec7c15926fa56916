// Threat chains: the attacker (to move) makes a three at every move, so that
// the defender's reply is forced, until a move makes two threes at once.
// A defender three met on the way must be blocked by the attacker, and the
// chain goes on only if that block makes a three too. A chain found is a
// proven win; not finding one proves nothing.
#pragma once

#include <array>
#include <cstdint>

#include "engine/cube.h"

namespace zandrik::threats {

struct Chain {
    int plies = -1;  // plies until the attacker's four when a chain was found, else -1
    int move = -1;   // the chain's first move (the four itself when plies is 1)
    std::uint64_t nodes = 0;
    // The attacker's moves of the chain in order, the four excluded.
    int length = 0;
    std::array<std::uint8_t, 32> moves{};
};

// Searches chains depth first
// within `budget` positions. Positions found without a chain are remembered
// per thread and skipped later; with `fresh` nothing remembered is used, so
// the answer depends on the position and the budget alone.
Chain FindChain(cube::Bits attacker, cube::Bits defender, std::uint64_t budget, bool fresh = false);

// Forgets, on this thread, the positions remembered without a chain, as a fresh search does: the
// answers found after it depend on the positions and the budgets alone.
void ForgetFailures();

// Plays `chain`'s moves again on another position, the defender answering
// each three with its block: the plies to the four when every move still
// makes a three that forces the defender (and the defender never has a three
// the move does not block), else -1. A move of the defender's off the
// chain's cells often leaves the chain intact, and this tells it cheaply.
int ReplayChain(const Chain& chain, cube::Bits attacker, cube::Bits defender);

// The cells a chain uses: the attacker's moves and the defender's blocks.
cube::Bits ChainCells(const Chain& chain, cube::Bits attacker, cube::Bits defender);

}  // namespace zandrik::threats
