#include "engine/solver.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <vector>

#include "engine/book.h"
#include "engine/cube.h"
#include "engine/proof.h"
#include "engine/threats.h"
#include "engine/win_search.h"

namespace zandrik {

namespace {

// 2^20 entries, 24 MB: room for a second's search.
constexpr int kSolverTableBits = 20;

SolveVerdict WinnerVerdict(bool firstWins) {
    return firstWins ? SolveVerdict::First : SolveVerdict::Second;
}

using cube::Bit;
using cube::Bits;

// The nodes for each move of the winner when an earlier answer's shorter line must be found again.
constexpr std::uint64_t kInheritBudget = 300;

// Where the exact search gives the fewest plies of a win: with this many empty cells or fewer,
// or a win within this many plies.
constexpr int kExactEmpties = 10;
constexpr int kExactPlies = 6;

// How often a forced block of the first player may lead to the second player's every reply
// being looked at once more, below the position asked about; and how many first-player
// positions one answer may look at in all.
constexpr int kNestedReplies = 6;
constexpr int kMostLooks = 3000;

// A first-player win with its move, its plies, and whether they are the fewest.
struct FirstWin {
    bool won = false;
    int move = -1;
    int plies = -1;
    bool exact = false;
};

struct Looks {
    int left = kMostLooks;
};

FirstWin SecondToMove(const cube::Stones& s, int nesting, Looks& looks);

// The first player to move, as its perfect player plays: complete a four, block the single
// three, follow the book, else the threat chain the book was made with.
FirstWin FirstToMove(const cube::Stones& s, int nesting, Looks& looks) {
    if (--looks.left < 0) return {};
    if (const Bits wins = cube::WinningCells(s.first, s.second))
        return {true, std::countr_zero(wins), 1, true};
    const Bits threats = cube::WinningCells(s.second, s.first);
    if (std::popcount(threats) >= 2) return {};
    if (threats) {
        if (nesting == 0) return {};
        const int block = std::countr_zero(threats);
        const FirstWin after = SecondToMove({s.first | Bit(block), s.second}, nesting - 1, looks);
        if (!after.won) return {};
        return {true, block, after.plies + 1, false};
    }
    if (const book::BookMove m = book::EmbeddedBook().Find(s); m.move >= 0)
        return {true, m.move, m.plies, m.plies <= 3};
    const threats::Chain chain =
        threats::FindChain(s.first, s.second, book::kPlayerChainBudget, true);
    if (chain.plies < 0) return {};
    // No four at once: a win within three plies is the shortest there is.
    return {true, chain.move, chain.plies, chain.plies <= 3};
}

// The second player to move, no four of its own at hand: lost when the first player has two
// threes, or when every reply leads to a first-player win FirstToMove settles. The move is the
// reply that resists longest.
FirstWin SecondToMove(const cube::Stones& s, int nesting, Looks& looks) {
    if (cube::WinningCells(s.second, s.first)) return {};
    const Bits threats = cube::WinningCells(s.first, s.second);
    if (std::popcount(threats) >= 2) return {true, std::countr_zero(threats), 2, true};
    // With one three on the board, every reply but its block loses at once.
    const Bits replies = threats ? threats : ~s.Occupied();
    if (replies == 0) return {};
    const cube::SymmetricKey key = cube::KeyOf(s);
    std::vector<std::uint64_t> seen;
    FirstWin worst{true, -1, threats ? 2 : -1, threats != 0};
    for (Bits r = replies; r; r &= r - 1) {
        const int reply = std::countr_zero(r);
        // Replies equal up to a symmetry of the position lead to equal answers.
        const std::uint64_t after = key.LeastWith(1, reply);
        if (std::find(seen.begin(), seen.end(), after) != seen.end()) continue;
        seen.push_back(after);
        const FirstWin answer = FirstToMove({s.first, s.second | Bit(reply)}, nesting, looks);
        if (!answer.won) return {};
        if (answer.plies + 1 > worst.plies || (answer.plies + 1 == worst.plies && answer.exact)) {
            worst.move = reply;
            worst.plies = answer.plies + 1;
            worst.exact = answer.exact;
        }
    }
    return worst;
}

// A win's fewest plies by the exact search, where that is cheap: the move and plies of the
// shortest line for the winner to move, of the longest defence for the loser.
SolveResult Exactly(const cube::Stones& stones, SolveResult result) {
    const bool won =
        result.verdict == SolveVerdict::First || result.verdict == SolveVerdict::Second;
    if (!won || result.exact || result.plies < 0) return result;
    const int empties = 64 - stones.Count();
    if (empties > kExactEmpties && result.plies > kExactPlies) return result;
    WinSearch search;
    const bool winnerToMove = (result.verdict == SolveVerdict::First) == stones.FirstToMove();
    if (winnerToMove) {
        // Within (plies + 1) / 2 own moves; is there a win within fewer?
        const int moves = (result.plies + 1) / 2;
        const int fewest = search.WinLength(stones, moves - 1);
        if (fewest == 0) {
            result.plies = 2 * moves - 1;
        } else {
            result.plies = 2 * fewest - 1;
            result.move = std::countr_zero(search.WinningMoves(stones, fewest));
        }
    } else {
        int reply = -1;
        const int fewest = search.LongestDefence(stones, result.plies / 2, reply);
        if (fewest == 0) return result;  // not within the bound after all: keep the search's answer
        result.plies = 2 * fewest;
        result.move = reply;
    }
    result.exact = true;
    return result;
}

}  // namespace

// The answers given, by position; forgotten all at once when there are too many.
struct Solver::Answers {
    struct Hash {
        std::size_t operator()(const cube::Stones& s) const {
            return std::hash<std::uint64_t>()(s.first * 0x9e3779b97f4a7c15ULL ^ s.second);
        }
    };
    static constexpr std::size_t kMost = 1 << 16;
    std::unordered_map<cube::Stones, SolveResult, Hash> known;

    const SolveResult* Find(const cube::Stones& s) const {
        const auto at = known.find(s);
        return at == known.end() ? nullptr : &at->second;
    }
    void Keep(const cube::Stones& s, const SolveResult& r) {
        if (r.verdict != SolveVerdict::First && r.verdict != SolveVerdict::Second) return;
        if (known.size() >= kMost) known.clear();
        known[s] = r;
    }
};

Solver::Solver() : search_(new ProofSearch(kSolverTableBits)), answers_(new Answers) {}

Solver::~Solver() {
    delete answers_;
    delete search_;
}

// A win answered one stone earlier still holds, one ply shorter, when the stone was a reply of
// the loser or the winner's named move. Where the answer found now says less, the earlier one
// stands; with the winner to move, it names a move only when the table shows one that keeps the
// shorter length (a move of a longer line would break the bound at the next stone).
SolveResult Solver::Inherit(const cube::Stones& stones, SolveResult result, const StopFlag* stop) {
    const bool firstToMove = stones.FirstToMove();
    const Bits last = firstToMove ? stones.second : stones.first;
    SolveVerdict winner = SolveVerdict::Unknown;
    int bound = -1;
    for (Bits b = last; b; b &= b - 1) {
        const int cell = std::countr_zero(b);
        const cube::Stones parent = firstToMove
                                        ? cube::Stones{stones.first, stones.second & ~Bit(cell)}
                                        : cube::Stones{stones.first & ~Bit(cell), stones.second};
        const SolveResult* earlier = answers_->Find(parent);
        if (earlier == nullptr || earlier->plies < 2) continue;
        // The side that placed the stone moved in the parent.
        const bool moverWon = (earlier->verdict == SolveVerdict::First) != firstToMove;
        if (moverWon && earlier->move != cell) continue;
        if (bound < 0 || earlier->plies - 1 < bound) {
            winner = earlier->verdict;
            bound = earlier->plies - 1;
        }
    }
    if (bound < 0) return result;
    if (result.verdict == winner && result.plies <= bound) return result;
    if (result.verdict != winner && result.verdict != SolveVerdict::Unknown) return result;
    const bool winnerToMove = (winner == SolveVerdict::First) == firstToMove;
    if (!winnerToMove) {
        // Whatever the loser plays, the earlier line ends within the bound.
        result.verdict = winner;
        result.plies = bound;
        result.exact = false;
        return result;
    }
    // A move whose position the table or the answers show won within one ply fewer.
    const bool attackerFirst = winner == SolveVerdict::First;
    for (Bits e = ~stones.Occupied(); e; e &= e - 1) {
        const int cell = std::countr_zero(e);
        const cube::Stones child = firstToMove
                                       ? cube::Stones{stones.first | Bit(cell), stones.second}
                                       : cube::Stones{stones.first, stones.second | Bit(cell)};
        int plies = -1;
        if (const SolveResult* known = answers_->Find(child);
            known != nullptr && known->verdict == winner)
            plies = known->plies;
        ProofEntry entry;
        if (plies < 0 && search_->Lookup(child, attackerFirst, entry) && entry.pn == 0)
            plies = entry.plies;
        if (plies >= 0 && plies + 1 <= bound) {
            result = {winner, cell, plies + 1, result.nodes, false};
            return result;
        }
    }
    // Else a short search of each move for a line within the bound.
    for (Bits e = ~stones.Occupied(); e; e &= e - 1) {
        const int cell = std::countr_zero(e);
        const cube::Stones child = firstToMove
                                       ? cube::Stones{stones.first | Bit(cell), stones.second}
                                       : cube::Stones{stones.first, stones.second | Bit(cell)};
        if (cube::HasFour(attackerFirst ? child.first : child.second)) continue;
        const ProofAnswer answer = search_->Prove(child, attackerFirst, kInheritBudget, stop);
        if (answer.outcome == ProofOutcome::Proven && answer.plies + 1 <= bound) {
            result = {winner, cell, answer.plies + 1, result.nodes, false};
            return result;
        }
    }
    if (result.verdict == SolveVerdict::Unknown) result = {winner, -1, bound, result.nodes, false};
    return result;
}

SolveResult Solver::Solve(const Board& board, std::uint64_t budget, const StopFlag* stop) {
    cube::Init();
    const cube::Stones stones = cube::StonesOf(board);
    SolveResult result;
    // A decided game: the winner has won within no further plies.
    if (cube::HasFour(stones.first) || cube::HasFour(stones.second)) {
        result.verdict = WinnerVerdict(cube::HasFour(stones.first));
        result.plies = 0;
        return result;
    }
    if (stones.Occupied() == ~cube::Bits{0}) {
        result.verdict = SolveVerdict::Draw;
        return result;
    }
    const bool firstToMove = stones.FirstToMove();
    const std::uint64_t start = search_->Nodes();
    if (result = QuickSolve(stones); result.verdict != SolveVerdict::Unknown) {
        result = Inherit(stones, Exactly(stones, result), stop);
        result.nodes = search_->Nodes() - start;
        answers_->Keep(stones, result);
        return result;
    }
    // What this thread's chain searches remembered from other positions would make the answer
    // depend on what was asked before, and on which thread.
    threats::ForgetFailures();
    // Can the side to move force a win? If not, can the opponent? If neither, a draw.
    const ProofAnswer own = search_->Prove(stones, firstToMove, budget, stop);
    if (own.outcome == ProofOutcome::Proven) {
        result = {WinnerVerdict(firstToMove), own.move, own.plies, 0};
    } else if (own.outcome == ProofOutcome::Disproven) {
        const std::uint64_t used = search_->Nodes() - start;
        const ProofAnswer theirs =
            search_->Prove(stones, !firstToMove, budget > used ? budget - used : 0, stop);
        if (theirs.outcome == ProofOutcome::Proven)
            result = {WinnerVerdict(!firstToMove), theirs.move, theirs.plies, 0};
        else if (theirs.outcome == ProofOutcome::Disproven)
            result = {SolveVerdict::Draw, theirs.move, -1, 0};
    }
    // Wins within one or two plies are settled above, so a win within three plies with the
    // winner to move, or four with the loser to move, cannot be shorter.
    result.exact = result.plies > 0 && result.plies <= 4;
    if (stop == nullptr || !stop->load()) result = Inherit(stones, Exactly(stones, result), stop);
    result.nodes = search_->Nodes() - start;
    answers_->Keep(stones, result);
    return result;
}

SolveResult QuickSolve(const cube::Stones& stones) {
    cube::Init();
    SolveResult result;
    const bool firstToMove = stones.FirstToMove();
    const Bits own = firstToMove ? stones.first : stones.second;
    const Bits other = firstToMove ? stones.second : stones.first;
    if (const Bits wins = cube::WinningCells(own, other)) {
        result = {WinnerVerdict(firstToMove), std::countr_zero(wins), 1, 0, true};
        return result;
    }
    if (const Bits threats = cube::WinningCells(other, own); std::popcount(threats) >= 2) {
        result = {WinnerVerdict(!firstToMove), std::countr_zero(threats), 2, 0, true};
        return result;
    }
    Looks looks;
    const FirstWin win = firstToMove ? FirstToMove(stones, kNestedReplies, looks)
                                     : SecondToMove(stones, kNestedReplies, looks);
    if (win.won) result = {SolveVerdict::First, win.move, win.plies, 0, win.exact};
    return result;
}

int PerfectFirstMove(const Board& board) {
    return book::PerfectMove(cube::StonesOf(board), book::EmbeddedBook());
}

}  // namespace zandrik
