// Wins within a given number of one's own moves, searched exactly: every move
// of the side that wins is tried and every reply of the other side answered.
// The puzzles are made and checked with it, and a puzzle's defender chooses
// its replies by it.
//
// It is a plain depth-limited search over the two sides' stones, kept simple
// enough to be checked by reading. Three facts of the game cut it down, and
// none of them loses a win:
// - A side with a cell that completes its four plays it: nothing is quicker.
// - When the defender has such a cell, the attacker must take it or lose;
//   with two of them the attacker cannot stop both. Likewise, a defender
//   facing two attacker cells loses, and facing one must take it.
// - A stone more for the defender never helps the attacker (whatever wins
//   against the larger position wins, move for move, against the smaller).
//   So when the defender is free to play anywhere, the attacker must win even
//   if the defender passed; only where it does are the replies tried.
// Results are kept per position and number of moves; a side that wins within
// n moves wins within more, and one that cannot within n cannot within fewer.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/cube.h"

namespace zandrik {

class WinSearch {
  public:
    // The attacker is the side to move of `stones`, a position of a game that
    // holds no four. Whether it makes a four within `ownMoves` of its own
    // moves (the four included) whatever the defender plays.
    bool WinsWithin(const cube::Stones& stones, int ownMoves);

    // The fewest own moves, 1 to maxMoves, within which the side to move
    // wins; 0 when it does not within maxMoves.
    int WinLength(const cube::Stones& stones, int maxMoves);

    // The cells of the side to move that win within `ownMoves`.
    cube::Bits WinningMoves(const cube::Stones& stones, int ownMoves);

    // The defender to move against an attacker (the side that moved last)
    // allowed `attackerMoves` of its moves: the reply that holds out longest.
    // Returns the fewest attacker moves within which the attacker still wins
    // after that reply, and the reply (the lowest such cell) in `reply`; or 0
    // with a reply after which the attacker does not win within
    // `attackerMoves` (a four of the defender's own first), when there is one.
    int LongestDefence(const cube::Stones& stones, int attackerMoves, int& reply);

    std::uint64_t Nodes() const { return nodes_; }

  private:
    // Known results of one position: it wins within `won` moves (and all
    // more), and not within `lost` moves (nor fewer).
    struct Known {
        std::uint8_t won = 0xff;
        std::uint8_t lost = 0;
        std::int8_t move = -1;  // a cell that won, to try first as the defender's reply
    };
    struct Key {
        cube::Bits attacker, defender;
        bool defenderToMove;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    // The attacker to move with `moves` of its moves left: a cell that wins
    // within them, or -1.
    int Attack(cube::Bits attacker, cube::Bits defender, int moves);
    // The defender to move; the attacker has `moves` of its moves left.
    bool Defend(cube::Bits attacker, cube::Bits defender, int moves);
    // The memory of results, for the positions worth remembering.
    Known* Recall(const Key& key, int moves);
    void Remember(const Key& key, int moves, bool won, int move);

    std::unordered_map<Key, Known, KeyHash> known_;
    std::uint64_t nodes_ = 0;
};

}  // namespace zandrik
