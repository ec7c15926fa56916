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
    // The file format: "ZBK2", then per entry the position's key up to
    // symmetry (the least of its 192 keys, 8 bytes little-endian), the move
    // in the frame of the symmetry giving that key, and the plies; entries
    // sorted by key. A key stands for its position: 64 bits make a false
    // match among the book's few thousand keys vanishingly unlikely, and
    // every position of the proof is checked by --verify-book anyway.
    bool Parse(const std::uint8_t* data, std::size_t size, std::string& error);
    std::vector<std::uint8_t> Serialize() const;

    // `stones` in any frame; the move comes back in the same frame.
    void Add(const cube::Stones& stones, int move, int plies);
    BookMove Find(const cube::Stones& stones) const;
    std::size_t Size() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint64_t key;
        std::uint8_t move;
        std::uint8_t plies;
    };
    std::vector<Entry> entries_;  // sorted by key
};

// The book built into the program.
const Book& EmbeddedBook();

// The perfect first player on `stones` with `book`: -1 when the second player
// is to move, the game is over or the position is off the proof.
int PerfectMove(const cube::Stones& stones, const Book& book);

}  // namespace zandrik::book
