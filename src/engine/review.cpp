#include "engine/review.h"

#include <algorithm>

#include "engine/perfect.h"

namespace zandrik {

namespace {

// A reply of the second player within the book's line is answered by the
// book or by a short threat chain; this budget finds such a chain.
constexpr std::uint64_t kReplyBudget = 1000;

bool Stopped(const StopFlag* stop) {
    return stop != nullptr && stop->load();
}

Side Opponent(Side side) {
    return side == 1 ? 2 : 1;
}

// Whether the second player, to move, loses whatever it plays: the first
// player's win within the longest of the replies' lines, plus the reply.
SolveResult EveryReplyLoses(const Board& board, Solver& solver, const StopFlag* stop) {
    SolveResult won{SolveVerdict::First, -1, 0, 0};
    for (int cell = 0; cell < kCells; ++cell) {
        if (board.Cells[cell] != 0) continue;
        Board after = board;
        PlayMove(after, static_cast<CellIndex>(cell));
        const SolveResult r = solver.Solve(after, kReplyBudget, stop);
        won.nodes += r.nodes;
        if (r.verdict != SolveVerdict::First || r.plies < 0 || Stopped(stop))
            return {SolveVerdict::Unknown, -1, -1, won.nodes};
        if (r.plies + 1 > won.plies) {
            won.plies = r.plies + 1;
            won.move = cell;
        }
    }
    return won;
}

MoveMark MarkOf(const ReviewedMove& m) {
    if (WinsFor(m.before, m.side) && m.after.verdict != SolveVerdict::Unknown &&
        !WinsFor(m.after, m.side))
        return MoveMark::MissedWin;
    if (m.before.verdict == SolveVerdict::Draw && WinsFor(m.after, Opponent(m.side)))
        return MoveMark::LosingMove;
    return MoveMark::None;
}

}  // namespace

SolveResult ReviewVerdict(const Board& board, Solver& solver, std::uint64_t budget,
                          const StopFlag* stop) {
    if (board.Result == Draw) return {SolveVerdict::Draw, -1, -1, 0};
    const SolveResult solved = solver.Solve(board, budget, stop);
    if (solved.verdict != SolveVerdict::Unknown || board.Result != InPlay ||
        board.SideToMove != 2 || Stopped(stop))
        return solved;
    SolveResult replies = EveryReplyLoses(board, solver, stop);
    replies.nodes += solved.nodes;
    return replies;
}

std::vector<ReviewedMove> ReviewGame(const std::vector<CellIndex>& moves, Solver& solver,
                                     const ReviewProgress& progress, const StopFlag* stop,
                                     std::uint64_t budget) {
    std::vector<ReviewedMove> done;
    Board board;
    BuildLineTables();
    InitBoard(board);
    SolveResult verdict;  // of the position on the board, once known
    bool known = false;
    for (CellIndex cell : moves) {
        if (cell >= kCells || board.Cells[cell] != 0 || board.Result != InPlay) break;
        if (!known) verdict = ReviewVerdict(board, solver, budget, stop);
        if (Stopped(stop)) break;
        ReviewedMove m;
        m.cell = cell;
        m.side = board.SideToMove;
        m.before = verdict;
        PlayMove(board, cell);
        m.after = verdict = ReviewVerdict(board, solver, budget, stop);
        known = true;
        if (Stopped(stop)) break;
        m.mark = MarkOf(m);
        if (m.mark != MoveMark::None) m.better = m.before.move;
        done.push_back(m);
        if (progress) progress(done);
    }
    return done;
}

const char* MarkText(MoveMark mark) {
    switch (mark) {
        case MoveMark::MissedWin:
            return "勝ちを逃した";
        case MoveMark::LosingMove:
            return "敗着";
        case MoveMark::None:
            break;
    }
    return "";
}

}  // namespace zandrik
