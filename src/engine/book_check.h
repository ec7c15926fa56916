// The check of an opening book, written apart from the search that made it:
// the book's moves are played against every reply of the second player,
// positions merged by symmetry, and where the book has no move a plain
// threat-chain search of the check's own must find the win. Only the board's
// lines and the cube's symmetries are shared with the prover.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/book.h"
#include "engine/cube.h"

namespace zandrik::book {

struct BookCheck {
    bool won = false;             // every line ends in the first player's four
    std::uint64_t positions = 0;  // positions checked, one of each class
    std::string failure;          // the first line not won, as a move list
    std::string reason;           // why that line is not won
    // Each position of the first player where the book's move was played,
    // with the move and the plies the book states for it.
    struct Played {
        cube::Stones stones;
        BookMove move;
    };
    std::vector<Played> played;
};

// Checks that the first player, playing `book` from the empty board (a four
// when it has one, else a block of the second player's three, else the
// book's move, else a threat chain), wins every game, and that every length
// the book states bounds the plies its line takes.
BookCheck CheckBook(const Book& book);

}  // namespace zandrik::book
