#include "engine/solver.h"

#include <bit>

#include "engine/book.h"
#include "engine/cube.h"
#include "engine/proof.h"

namespace zandrik {

namespace {

// 2^20 entries, 24 MB: room for a second's search.
constexpr int kSolverTableBits = 20;

SolveVerdict WinnerVerdict(bool firstWins) {
    return firstWins ? SolveVerdict::First : SolveVerdict::Second;
}

}  // namespace

Solver::Solver() : search_(new ProofSearch(kSolverTableBits)) {}

Solver::~Solver() {
    delete search_;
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
    if (firstToMove) {
        if (const book::BookMove m = book::EmbeddedBook().Find(stones); m.move >= 0) {
            result = {SolveVerdict::First, m.move, m.plies, 0};
            return result;
        }
    }
    const std::uint64_t start = search_->Nodes();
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
    result.nodes = search_->Nodes() - start;
    return result;
}

int PerfectFirstMove(const Board& board) {
    return book::PerfectMove(cube::StonesOf(board), book::EmbeddedBook());
}

}  // namespace zandrik
