// The opening book of the first player's proven win: for each first-player
// position of the proof whose win a quick threat-chain search does not find,
// the winning move, keyed by the position up to symmetry. The perfect first
// player follows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cube.h"

namespace zandrik::book {

// The threat-chain budget of the perfect first player's last step. The book
// is made with the same budget: a chain it finds needs no stored move.
inline constexpr std::uint64_t kPlayerChainBudget = 20000;

struct BookMove {
    int move = -1;   // a cell of the position looked up
    int plies = -1;  // plies within which the book's line ends the game
};

class Book {
  public:
    // The file format: "ZBK1", then per entry the canonical position (first
    // player's then second player's stones, 8 bytes each, little-endian), the
    // move in that position's frame and the plies; entries sorted.
    bool Parse(const std::uint8_t* data, std::size_t size, std::string& error);
    std::vector<std::uint8_t> Serialize() const;

    // `stones` in any frame; the move comes back in the same frame.
    void Add(const cube::Stones& stones, int move, int plies);
    BookMove Find(const cube::Stones& stones) const;
    std::size_t Size() const { return entries_.size(); }

  private:
    struct Entry {
        cube::Stones position;  // canonical
        std::uint8_t move;
        std::uint8_t plies;
    };
    std::vector<Entry> entries_;  // sorted by position
};

// The book built into the program.
const Book& EmbeddedBook();

// The perfect first player on `stones` with `book`: -1 when the second player
// is to move, the game is over or the position is off the proof.
int PerfectMove(const cube::Stones& stones, const Book& book);

}  // namespace zandrik::book
