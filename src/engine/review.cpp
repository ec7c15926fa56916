#include "engine/review.h"

#include <algorithm>
#include <bit>

#include "engine/cube.h"
#include "engine/perfect.h"
#include "engine/texts.h"

namespace zandrik {

namespace {

// A game the move decided reads as the game says it: "先手の勝".
std::string AfterText(const ReviewedMove& m) {
    if (m.after.plies == 0)
        return m.after.verdict == SolveVerdict::First ? Tr("Review", "先手の勝")
                                                      : Tr("Review", "後手の勝");
    return ExactVerdictText(m.after);
}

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
// The replies together get `budget` nodes, or one reply's share if that is more.
SolveResult EveryReplyLoses(const Board& board, Solver& solver, std::uint64_t budget,
                            const StopFlag* stop) {
    SolveResult won{SolveVerdict::First, -1, 0, 0};
    budget = std::max(budget, kReplyBudget);
    for (int cell = 0; cell < kCells; ++cell) {
        if (board.Cells[cell] != 0) continue;
        Board after = board;
        PlayMove(after, static_cast<CellIndex>(cell));
        const SolveResult r = solver.Solve(after, kReplyBudget, stop);
        won.nodes += r.nodes;
        if (r.verdict != SolveVerdict::First || r.plies < 0 || Stopped(stop) || won.nodes > budget)
            return {SolveVerdict::Unknown, -1, -1, won.nodes};
        if (r.plies + 1 > won.plies) {
            won.plies = r.plies + 1;
            won.move = cell;
        }
    }
    return won;
}

// The cell that stops the opponent's four when the side to move has exactly
// one such cell and no four of its own; else -1.
int OnlyBlock(const Board& board) {
    const cube::Stones s = cube::StonesOf(board);
    const bool first = board.SideToMove == 1;
    const cube::Bits own = first ? s.first : s.second, other = first ? s.second : s.first;
    const cube::Bits blocks = cube::WinningCells(other, own);
    if (cube::WinningCells(own, other) || std::popcount(blocks) != 1) return -1;
    return std::countr_zero(blocks);
}

void SetMark(ReviewedMove& m) {
    m.mark = MarkOf(m.side, m.before, m.after);
    m.better = m.mark != MoveMark::None ? m.before.move : -1;
}

// The verdict after a move tells what the solver left open before it: a side
// whose move wins had a won position, and a side whose one move stopped the
// opponent's four stood as it stands after it. What the last move tells may
// settle the move before it in turn.
void InferBack(std::vector<ReviewedMove>& done, const std::vector<bool>& forced) {
    SetMark(done.back());
    for (std::size_t i = done.size(); i-- > 0;) {
        ReviewedMove& m = done[i];
        if (m.before.verdict != SolveVerdict::Unknown || m.after.verdict == SolveVerdict::Unknown)
            return;
        const bool won = WinsFor(m.after, m.side);
        if (!won && !forced[i]) return;
        const bool decided = m.after.verdict != SolveVerdict::Draw && m.after.plies >= 0;
        m.before = {m.after.verdict, m.cell, decided ? m.after.plies + 1 : -1, 0};
        SetMark(m);
        if (i == 0) return;
        done[i - 1].after = m.before;
        SetMark(done[i - 1]);
    }
}

}  // namespace

SolveResult ReviewVerdict(const Board& board, Solver& solver, std::uint64_t budget,
                          const StopFlag* stop) {
    if (board.Result == Draw) return {SolveVerdict::Draw, -1, -1, 0};
    const SolveResult solved = solver.Solve(board, budget, stop);
    if (solved.verdict != SolveVerdict::Unknown || board.Result != InPlay ||
        board.SideToMove != 2 || Stopped(stop))
        return solved;
    SolveResult replies = EveryReplyLoses(board, solver, budget, stop);
    replies.nodes += solved.nodes;
    return replies;
}

std::vector<ReviewedMove> ReviewGame(const std::vector<CellIndex>& moves, Solver& solver,
                                     const ReviewProgress& progress, const StopFlag* stop,
                                     std::uint64_t budget) {
    std::vector<ReviewedMove> done;
    std::vector<bool> forced;  // per move: the one move that stopped the opponent's four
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
        forced.push_back(OnlyBlock(board) == cell);
        PlayMove(board, cell);
        m.after = verdict = ReviewVerdict(board, solver, budget, stop);
        known = true;
        if (Stopped(stop)) break;
        done.push_back(m);
        InferBack(done, forced);
        if (progress) progress(done);
    }
    return done;
}

MoveMark MarkOf(Side mover, const SolveResult& before, const SolveResult& after) {
    if (WinsFor(before, mover) && after.verdict != SolveVerdict::Unknown && !WinsFor(after, mover))
        return MoveMark::MissedWin;
    if (before.verdict == SolveVerdict::Draw && WinsFor(after, Opponent(mover)))
        return MoveMark::LosingMove;
    return MoveMark::None;
}

std::string MarkText(MoveMark mark) {
    switch (mark) {
        case MoveMark::MissedWin:
            return Tr("Review", "勝ちを逃した");
        case MoveMark::LosingMove:
            return Tr("Review", "敗着");
        case MoveMark::None:
            break;
    }
    return "";
}

std::string ReviewLineText(int number, const ReviewedMove& m) {
    std::string line = (number < 10 ? " " : "") + std::to_string(number) + " " +
                       (m.side == 1 ? Tr("Review", "先手") : Tr("Review", "後手")) + " " +
                       CellText(m.cell) + " " + ExactVerdictText(m.before) + " → " + AfterText(m);
    if (m.mark != MoveMark::None) {
        const std::string better = CellText(static_cast<CellIndex>(m.better));
        line += " " + Arg(m.mark == MoveMark::MissedWin ? Tr("Review", "%1：%2なら勝ち")
                                                        : Tr("Review", "%1：%2なら引き分け"),
                          {MarkText(m.mark), better});
    }
    return line + "\n";
}

}  // namespace zandrik
