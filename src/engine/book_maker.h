// The proof from the empty board that the first player wins, made by our own
// search on two threads; the opening book drawn from it; and the check of a
// book by playing it against every reply.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/book.h"
#include "engine/book_check.h"
#include "engine/proof.h"

namespace zandrik::book {

struct EmptyBoardProof {
    bool proven = false;
    int firstMove = -1;
    int plies = -1;
    std::uint64_t nodes = 0;
    // The threads' searches, kept for the book: their tables hold the proof.
    std::vector<std::unique_ptr<ProofSearch>> searches;
};

// Proves the empty board a first-player win without any book: the first
// move's replies (one of each class under the symmetries) are shared out to
// `threads` threads, each with its own table of 2^tableBits entries.
// `progress` (may be empty) hears of each settled reply, from the thread
// that settled it: calls are serialised.
EmptyBoardProof ProveEmptyBoard(int threads, int tableBits,
                                const std::function<void(const std::string&)>& progress);

// The same from any position with the first player to move and no four; each
// reply's search stops after `budget` nodes. A first move counts as proven
// only when every reply's search ended in a proof.
EmptyBoardProof ProveInParallel(const cube::Stones& root, int threads, int tableBits,
                                const std::function<void(const std::string&)>& progress,
                                std::uint64_t budget = ~std::uint64_t{0});

// The book of `proof`: every first-player position of the proof's strategy
// whose win the player's quick chain search does not find. Where the tables
// have lost part of the proof it is searched again.
Book MakeBook(const EmptyBoardProof& proof);

struct VerifyReport {
    bool won = false;                       // every line of play ends in the first player's four
    std::uint64_t positions = 0;            // positions checked, one of each class
    std::string failure;                    // the first line not won, as a move list
    std::string reason;                     // why that line is not won
    std::vector<BookCheck::Played> played;  // the book's moves played, as CheckBook tells
};

// Plays `book` against every reply of the second player, positions merged by
// symmetry, with the check of its own (CheckBook) that shares no search with
// the prover.
VerifyReport VerifyBook(const Book& book);

}  // namespace zandrik::book
