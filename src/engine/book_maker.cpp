/*
 * Proves a first player's win on several threads, then turns the proof into an opening book.
 * ProveInParallel takes one first move at a time and shares the replies to it among the threads;
 * each thread's search stays in the returned proof with its tables. MakeBook then walks from the
 * empty board, with Walker's First and Second calling each other one stone deeper each time and
 * reading those tables for winning moves. Only positions that a four, a block or a threat chain
 * does not settle are stored. VerifyBook passes a finished book to the separate checker.
 */
#include "engine/book_maker.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/book_check.h"
#include "engine/threats.h"

namespace zandrik::book {

namespace {

using cube::Bits;
using cube::Stones;

// The multiplication keeps the colours apart. The two sides' cells are disjoint, so a plain XOR
// would give one hash to all positions with the same occupied cells: stones on 0 and 1 would give
// 1 ^ 2 = 3 whichever side owns which.
struct StonesHash {
    std::size_t operator()(const Stones& s) const {
        return std::hash<std::uint64_t>()(s.first * 0x9e3779b97f4a7c15ULL ^ s.second);
    }
};

// `cell` must be empty. The side to move is asked before the stone is set, and `s` is a copy, so
// the caller's position stays as it was.
Stones Play(Stones s, int cell) {
    (s.FirstToMove() ? s.first : s.second) |= cube::Bit(cell);
    return s;
}

// The moves of `s`, one of each class under the symmetries.
std::vector<int> DistinctMoves(const Stones& s) {
    std::vector<int> moves;
    std::vector<Stones> seen;
    // Cells come in ascending order, so each class is represented by its lowest cell. A full board
    // gives an empty list.
    for (Bits empty = ~s.Occupied(); empty; empty &= empty - 1) {
        const int cell = std::countr_zero(empty);
        const Stones c = cube::Canonical(Play(s, cell));
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.push_back(c);
        moves.push_back(cell);
    }
    return moves;
}

constexpr std::uint64_t kUnlimited = ~std::uint64_t{0};

}  // namespace

EmptyBoardProof ProveEmptyBoard(int threads, int tableBits,
                                const std::function<void(const std::string&)>& progress) {
    return ProveInParallel(Stones{}, threads, tableBits, progress);
}

EmptyBoardProof ProveInParallel(const Stones& root, int threads, int tableBits,
                                const std::function<void(const std::string&)>& progress,
                                std::uint64_t budget) {
    cube::Init();
    EmptyBoardProof proof;
    // One search per thread, kept for all first moves and handed over inside the proof, because
    // Walker looks up winning moves in them later.
    for (int t = 0; t < threads; ++t)
        proof.searches.push_back(std::make_unique<ProofSearch>(tableBits));
    std::mutex reportLock;
    // The root's moves in order of promise; the first proven settles it.
    std::vector<int> firstMoves = DistinctMoves(root);
    // Cells on more lines come first; the stable sort leaves equal ones in ascending order.
    std::stable_sort(firstMoves.begin(), firstMoves.end(),
                     [](int x, int y) { return CellLineCount[x] > CellLineCount[y]; });
    for (int first : firstMoves) {
        const Stones afterFirst = Play(root, first);
        const std::vector<int> replies = DistinctMoves(afterFirst);
        std::vector<ProofAnswer> answers(replies.size());
        std::atomic<std::size_t> next{0};
        StopFlag refuted{false};
        const auto work = [&](ProofSearch& search) {
            // fetch_add gives each index to one thread, so the writes to `answers` need no lock.
            // One disproven reply sinks the first move: the flag ends this loop and is also passed
            // to the searches still running.
            for (std::size_t i; (i = next.fetch_add(1)) < replies.size() && !refuted.load();) {
                answers[i] = search.Prove(Play(afterFirst, replies[i]), true, budget, &refuted);
                if (answers[i].outcome == ProofOutcome::Disproven) refuted.store(true);
                if (progress) {
                    const std::lock_guard lock(reportLock);
                    progress("reply " + std::to_string(replies[i]) + ": " +
                             (answers[i].outcome == ProofOutcome::Proven
                                  ? "won in " + std::to_string(answers[i].plies) + " plies"
                              : answers[i].outcome == ProofOutcome::Disproven ? "REFUTED"
                                                                              : "stopped"));
                }
            }
        };
        std::vector<std::thread> pool;
        // The calling thread works as number 0, so 4 threads start 3 more; `threads` must be at
        // least 1. All are joined before `answers` is read.
        for (int t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(*proof.searches[t]));
        work(*proof.searches[0]);
        for (auto& th : pool) th.join();
        proof.nodes = 0;
        for (const auto& s : proof.searches) proof.nodes += s->Nodes();
        // A search that ran out of budget, or whose numbers saturated, leaves
        // its reply unknown, and an unknown reply is no part of a proof.
        const bool allProven =
            std::all_of(answers.begin(), answers.end(),
                        [](const ProofAnswer& a) { return a.outcome == ProofOutcome::Proven; });
        // Going on to the next first move also covers unknown replies, so an unproven result does
        // not mean that the first player cannot win.
        if (refuted.load() || !allProven) continue;
        int longest = 0;
        for (const ProofAnswer& a : answers) longest = std::max(longest, a.plies);
        proof.proven = true;
        proof.firstMove = first;
        // The answers count from the position after the reply, so the first move and the reply are
        // added: a longest answer of 31 gives 33.
        proof.plies = longest + 2;
        return proof;
    }
    return proof;
}

namespace {

// Walks the proof's strategy: at the first player's turn the player's own
// steps (four, block, chain) where they win, else the proof's move, stored.
class Walker {
  public:
    explicit Walker(const EmptyBoardProof& proof) : proof_(proof), fallback_(22) {}

    // Plies within which the first player wins from `s`, first player to move.
    int First(const Stones& s) {
        // `s` must be a win for the first player, so a threat of the second player is taken to be
        // a single cell. A four goes before a block because it ends the game.
        if (const Bits wins = cube::WinningCells(s.first, s.second)) return 1;
        const Bits threats = cube::WinningCells(s.second, s.first);
        if (threats) return 1 + Second(Play(s, std::countr_zero(threats)));
        const Stones c = cube::Canonical(s);
        if (const auto it = memo_.find(c); it != memo_.end()) return it->second;
        const threats::Chain chain =
            threats::FindChain(s.first, s.second, kPlayerChainBudget, true);
        int plies;
        if (chain.plies >= 0) {
            plies = chain.plies;
        } else {
            const int move = WinningMove(s);
            // The move is stored after its whole subtree has been walked, since the stated plies
            // are this move plus the longest defence.
            plies = 1 + Second(Play(s, move));
            book_.Add(s, move, plies);
        }
        memo_[c] = plies;
        return plies;
    }

    // The same with the second player to move: the longest of its replies.
    int Second(const Stones& s) {
        // Both sides share `memo_`: the stones alone tell who is to move, so their entries cannot
        // mix.
        const Stones c = cube::Canonical(s);
        if (const auto it = memo_.find(c); it != memo_.end()) return it->second;
        const Bits threes = cube::WinningCells(s.first, s.second);
        int plies = 2;
        // With two open threes one reply cannot block both, so the game ends in 2 plies: the reply
        // and the four.
        if (std::popcount(threes) < 2)
            for (int reply : DistinctMoves(s)) {
                const Stones next = Play(s, reply);
                // With one three open, any reply elsewhere loses to the four, giving 1 + 1 = 2;
                // only the block is followed deeper.
                plies = std::max(plies, 1 + (threes & ~cube::Bit(reply) ? 1 : First(next)));
            }
        memo_[c] = plies;
        return plies;
    }

    Book& book() { return book_; }

  private:
    // Of the moves the tables know to win, the one whose proof took the least
    // work; when they know none, the position is proved again.
    int WinningMove(const Stones& s) {
        int best = -1;
        std::uint32_t bestWork = 0;
        for (int move : DistinctMoves(s)) {
            for (const auto& search : proof_.searches) {
                ProofEntry e;
                // A proof number of 0 marks a proven win; entries still open or disproven are
                // passed over.
                if (!search->Lookup(Play(s, move), true, e) || e.pn != 0) continue;
                if (best < 0 || e.work < bestWork) {
                    best = move;
                    bestWork = e.work;
                }
            }
        }
        if (best >= 0) return best;
        // No budget here, since the walk cannot go on without a move.
        return fallback_.Prove(s, true, kUnlimited).move;
    }

    // Held by reference, so the proof must outlive the walker.
    const EmptyBoardProof& proof_;
    ProofSearch fallback_;
    Book book_;
    std::unordered_map<Stones, int, StonesHash> memo_;
};

}  // namespace

Book MakeBook(const EmptyBoardProof& proof) {
    Walker walker(proof);
    // The returned length is not needed; the walk is made for the entries it adds to the book.
    walker.First(Stones{});
    return walker.book();
}

VerifyReport VerifyBook(const Book& book) {
    BookCheck check = CheckBook(book);
    VerifyReport report;
    report.won = check.won;
    report.positions = check.positions;
    report.failure = std::move(check.failure);
    report.reason = std::move(check.reason);
    report.played = std::move(check.played);
    return report;
}

}  // namespace zandrik::book
