// The standard search: negamax over the candidate cells with fail-soft
// alpha-beta.
//
// The value returned is the full-width value whenever that lies strictly
// inside (alpha, beta); otherwise it is a bound on the same side of the
// window as the full-width value. A full window therefore gives the
// full-width value itself: pruning only skips moves whose value cannot raise
// the maximum that is returned, and the order of the moves does not matter
// because only the value leaves the search. The last two plies are counted
// rather than played where no three is made: the score after a quiet move
// changes only on the lines through its cell. Each function says why its own
// shortcut gives the same value.
#include "engine/search.h"

#include <algorithm>
#include <array>
#include <bit>

namespace zandrik {
namespace detail {
namespace {

int Eval(const Pos& p) {
    const int own = p.side;
    const int other = own ^ 1;
    if (p.lines[own][2] != 0) return WinScore;
    const int otherThrees = CountLines(p.lines[other][2]);
    if (otherThrees >= 2) return LossScore;
    return CountLines(p.lines[own][0]) - CountLines(p.lines[other][0]) +
           10 * (CountLines(p.lines[own][1]) - CountLines(p.lines[other][1])) - 20 * otherThrees;
}

// The balance of ones and twos that Evaluate gives p, seen from the side to
// move.
[[gnu::always_inline]] inline int QuietBalance(const Pos& p) {
    const int own = p.side;
    const int other = own ^ 1;
    return PopCount(p.lines[own][0]) - PopCount(p.lines[other][0]) +
           10 * (PopCount(p.lines[own][1]) - PopCount(p.lines[other][1]));
}

// What a move at `cell` that makes no three adds to that balance: an empty
// line becomes an own one, an own one an own two (nine more), and the other
// side's ones and twos through the cell die.
[[gnu::always_inline]] inline int QuietGain(const Pos& p, int cell) {
    const int own = p.side;
    const int other = own ^ 1;
    const LineSet through = geometry.cellLines[cell];
    return PopCount(p.emptyLines & through) + 9 * PopCount(p.lines[own][0] & through) +
           PopCount(p.lines[other][0] & through) + 10 * PopCount(p.lines[other][1] & through);
}

// −Search(p after the move at `cell`, 0) for every cell of `cells`, where
// neither side of p has a three and none of the moves makes one: then the
// position after a move has no three either, and its score is the plain
// balance of ones and twos, which changes only on the lines through the
// cell. Counting those gives the scores without playing the moves. One call
// per node, so that the counting instruction is chosen once per node.
ZANDRIK_POPCNT_CLONES void ScoreQuietMoves(const Pos& p, std::uint64_t cells,
                                           std::array<int, kCells>& score) {
    const int base = QuietBalance(p);
    for (; cells != 0; cells &= cells - 1) {
        const int cell = std::countr_zero(cells);
        score[cell] = base + QuietGain(p, cell);
    }
}

// Negamax with fail-soft alpha-beta (see the head of this file).
int SearchAB(const Pos& p, int depth, int alpha, int beta, SearchRun& run);

// SearchAB(p, 0): the forced blocks played in place on one copy instead of
// one copy per block, with the sign turning at each. Depth 0 tries no move
// and prunes nothing, so the window plays no part.
int SearchDepth0(const Pos& p) {
    if (p.lines[p.side][2] != 0) return WinScore;
    if (p.lines[p.side ^ 1][2] == 0) return Eval(p);
    Pos q = p;
    int sign = 1;
    for (;;) {
        Block(q);
        sign = -sign;
        if (q.lines[q.side][2] != 0) return sign * WinScore;
        if (q.lines[q.side ^ 1][2] == 0) return sign * Eval(q);
    }
}

// A node of depth 1 without threes ends at once when the last cutting reply
// `cell` (the run's replyKiller) is one of its quiet candidates and scores at
// least beta: it is then a lower bound of the maximum at or above beta, which
// is all a cut-off returns. The cell is a candidate of the first widening
// level when it lies on an own one or a two of either side; lying on no own
// two, it makes no three.
[[gnu::always_inline]] inline bool KillerCuts(const Pos& p, int cell, int base, int beta,
                                              int& value) {
    if (cell < 0 || ((p.stones[0] | p.stones[1]) >> cell & 1) != 0) return false;
    const int own = p.side;
    const LineSet through = geometry.cellLines[cell];
    if ((through & p.lines[own][1]) != 0) return false;
    if ((through & (p.lines[own][0] | p.lines[own ^ 1][1])) == 0) return false;
    value = base + QuietGain(p, cell);
    return value >= beta;
}

// −SearchDepth0(p after the side to move plays `cell`), for a p without
// threes whose balance is `base` and a cell that makes a three. When it
// makes one three only, the other side must block it on the line's other
// empty cell; unless that block makes a three of its own (the cell lies on
// one of the blocker's twos), nothing is forced after it and the value is
// the balance after both stones, counted on the lines through each. The
// move adds its QuietGain and turns its two into a three (ten less); the
// block costs the mover 1 for each empty line through it (it becomes the
// blocker's one), 9 for each of the blocker's ones (it becomes a two), and
// 1 and 10 for each of the mover's ones and other twos (they die). Other
// cases play the moves.
[[gnu::always_inline]] inline int ThreeMoveValue(const Pos& p, int base, int cell) {
    const int own = p.side;
    const int other = own ^ 1;
    // Not empty, as the cell makes a three; one line when clearing its
    // lowest bit leaves nothing.
    const LineSet twos = geometry.cellLines[cell] & p.lines[own][1];
    if ((twos & (twos - 1)) == 0) {
        const int line = LowestLine(twos);
        const std::uint64_t empty = ~(p.stones[0] | p.stones[1]);
        const int block =
            std::countr_zero(geometry.lineCells[line] & empty & ~(std::uint64_t{1} << cell));
        const LineSet through = geometry.cellLines[block];
        if ((through & p.lines[other][1]) == 0)
            return base + QuietGain(p, cell) - 10 -
                   (PopCount(through & p.emptyLines) + 9 * PopCount(through & p.lines[other][0]) +
                    PopCount(through & p.lines[own][0]) +
                    10 * (PopCount(through & p.lines[own][1]) - 1));
    }
    Pos child = p;
    Play(child, cell);
    return -SearchDepth0(child);
}

// Per cell, the number of lines of a set through it, for all cells at once:
// bit i of the count of a cell is that cell's bit in plane i. No cell lies on
// more than seven lines.
struct LineCount {
    std::uint64_t plane[3] = {};

    void Add(LineSet lines) {
        for (auto half = static_cast<std::uint64_t>(lines); half != 0; half &= half - 1)
            AddLine(std::countr_zero(half));
        for (auto half = static_cast<std::uint64_t>(lines >> 64); half != 0; half &= half - 1)
            AddLine(64 + std::countr_zero(half));
    }

    void AddLine(int line) {
        const std::uint64_t cells = geometry.lineCells[line];
        const std::uint64_t carry0 = plane[0] & cells;
        plane[0] ^= cells;
        const std::uint64_t carry1 = plane[1] & carry0;
        plane[1] ^= carry0;
        plane[2] |= carry1;
    }
};

// The greatest QuietGain among `cells` (not empty), and the lowest cell that
// has it. The gain of a cell is 9d + e, with d its own ones and other twos and
// e its empty lines, other ones and other twos (an other two weighs 10).
// As e is at most 7, the greatest gain is that of the greatest d, and among
// the cells that have it, of the greatest e. d is counted bit plane by bit
// plane for all cells at once, and its maximum found from the highest plane
// down, keeping the cells that have each bit where any has it; e is then
// counted for the few cells left.
struct BestQuiet {
    int gain;
    int cell;
};

[[gnu::always_inline]] inline BestQuiet BestQuietGain(const Pos& p, std::uint64_t cells) {
    const int own = p.side;
    const int other = own ^ 1;
    LineCount d;
    d.Add(p.lines[own][0] | p.lines[other][1]);
    int most = 0;
    for (int i = 2; i >= 0; --i) {
        if ((cells & d.plane[i]) == 0) continue;
        cells &= d.plane[i];
        most |= 1 << i;
    }
    const LineSet light = p.emptyLines | p.lines[other][0] | p.lines[other][1];
    BestQuiet best{-1, 0};
    for (; cells != 0; cells &= cells - 1) {
        const int cell = std::countr_zero(cells);
        const int e = PopCount(geometry.cellLines[cell] & light);
        if (e > best.gain) best = {e, cell};
    }
    best.gain += 9 * most;
    return best;
}

// The move loop of a node of depth 1, where neither side has a three: the
// best quiet move comes from BestQuietGain, and moves that make a three are
// searched at depth 0, one at a time so that a cut-off spares the rest.
[[gnu::always_inline]] inline int SearchLastPly(const Pos& p, std::uint64_t cells,
                                                std::uint64_t makesThree, int base, int beta,
                                                SearchRun& run) {
    int best = NoScore;
    if (const std::uint64_t quiet = cells & ~makesThree; quiet != 0) {
        const BestQuiet q = BestQuietGain(p, quiet);
        best = base + q.gain;
        if (best >= beta) {
            run.replyKiller = q.cell;
            return best;
        }
    }
    for (std::uint64_t threes = cells & makesThree; threes != 0; threes &= threes - 1) {
        if (Stopped(run.stop)) return 0;
        const int v = ThreeMoveValue(p, base, std::countr_zero(threes));
        if (v <= best) continue;
        best = v;
        if (best >= beta) return best;
    }
    return best;
}

// SearchAB(p, 1) for a position without threes whose QuietBalance is `base`
// (the caller knows it from its own move scores).
ZANDRIK_POPCNT_CLONES int SearchDepth1(const Pos& p, int base, int beta, SearchRun& run) {
    if (Drawn(p)) return 0;
    // The check before any trial move of this node.
    if (Stopped(run.stop)) return 0;
    int value;
    if (KillerCuts(p, run.replyKiller, base, beta, value)) return value;
    return SearchLastPly(p, SearchCandidates(p), CellsOf(p.lines[p.side][1]), base, beta, run);
}

ZANDRIK_POPCNT_CLONES int BalanceOf(const Pos& p) {
    return QuietBalance(p);
}

int SearchAB(const Pos& p, int depth, int alpha, int beta, SearchRun& run) {
    if (depth == 0) return SearchDepth0(p);
    const int own = p.side;
    if (p.lines[own][2] != 0) return WinScore;
    if (p.lines[own ^ 1][2] != 0) {
        Pos blocked = p;
        Block(blocked);
        return -SearchAB(blocked, depth, -beta, -alpha, run);
    }
    if (depth == 1) return SearchDepth1(p, BalanceOf(p), beta, run);
    if (Drawn(p)) return 0;

    std::uint64_t cells = SearchCandidates(p);
    // Neither side has a three here; only a cell of an own two-stone line
    // makes one.
    const std::uint64_t makesThree = CellsOf(p.lines[own][1]);
    int best = NoScore;
    // The move that last cut a sibling off is likely to do so again. It is
    // tried before the others are scored, which a cut-off spares.
    if (const int first = run.killer; first >= 0 && (cells >> first & 1) != 0) {
        if (Stopped(run.stop)) return 0;
        Pos child = p;
        Play(child, first);
        best = -SearchAB(child, depth - 1, -beta, -alpha, run);
        if (best >= beta) return best;
        cells &= ~(std::uint64_t{1} << first);
    }
    std::array<int, kCells> quiet;
    ScoreQuietMoves(p, cells & ~makesThree, quiet);

    // The other moves in cell order. Sorting them by a guess one ply down
    // cost more than it spared: where the killer does not end a node, the
    // node mostly tries every move, and then every reply is searched against
    // the same bound whatever the order.
    for (; cells != 0; cells &= cells - 1) {
        const int cell = std::countr_zero(cells);
        if (Stopped(run.stop)) return 0;
        Pos child = p;
        Play(child, cell);
        // After a quiet move neither side has a three, and the balance the
        // reply starts from is the negated score of the move.
        const int v = depth == 2 && (makesThree >> cell & 1) == 0
                          ? -SearchDepth1(child, -quiet[cell], -std::max(alpha, best), run)
                          : -SearchAB(child, depth - 1, -beta, -std::max(alpha, best), run);
        if (v <= best) continue;
        best = v;
        if (best >= beta) {
            run.killer = cell;
            return best;
        }
    }
    return best;
}

}  // namespace

// The widening of Search: the empty cells of the first level among 3, 4, 5
// and 6 that has any. Each level adds one kind of line to the one before, so
// the first non-empty level is the first non-empty addition.
std::uint64_t SearchCandidates(const Pos& p) {
    const int own = p.side;
    const int other = own ^ 1;
    const std::uint64_t empty = ~(p.stones[0] | p.stones[1]);
    std::uint64_t cells = CellsOf(p.lines[own][1] | p.lines[other][1] | p.lines[own][0]) & empty;
    if (cells != 0) return cells;
    cells = CellsOf(p.lines[other][0]) & empty;
    if (cells != 0) return cells;
    cells = CellsOf(p.emptyLines);  // an empty line has no stone
    if (cells != 0) return cells;
    return empty;
}

int SearchWindow(const Pos& p, int depth, int alpha, int beta, SearchRun& run) {
    return SearchAB(p, depth, alpha, beta, run);
}

int ForcedValue(const Pos& p) {
    return SearchDepth0(p);
}

}  // namespace detail

int Evaluate(const Board& board) {
    const bool first = board.SideToMove == 1;
    const int ownThrees = first ? board.FirstThrees : board.SecondThrees;
    const int otherThrees = first ? board.SecondThrees : board.FirstThrees;
    if (ownThrees > 0) return WinScore;
    if (otherThrees >= 2) return LossScore;
    const int ones =
        first ? board.FirstOnes - board.SecondOnes : board.SecondOnes - board.FirstOnes;
    const int twos =
        first ? board.FirstTwos - board.SecondTwos : board.SecondTwos - board.FirstTwos;
    return ones + 10 * twos - 20 * otherThrees;
}

int Search(const Board& board, int depth, const StopFlag* stop) {
    detail::BuildGeometry();
    detail::SearchRun run{stop};
    return detail::SearchWindow(detail::FromBoard(board), depth, -detail::kInfinity,
                                detail::kInfinity, run);
}

}  // namespace zandrik
