// The computer player. The searches see a position as bitboards: each
// side's stones and, per side, the lines holding one, two or three of its
// stones. Search prunes with alpha-beta where the value it returns stays
// exact; chase answers are remembered together with the node count and the
// cut-off they produced and replayed into the counters. A deepening series of
// chase searches is settled from one search without depth limit where that
// suffices, and otherwise from one walk that counts every depth at once.
// Every shortcut gives exactly the reports, tie lists, draws and steering
// counters of the plain full-width searches, and says why where it is taken.
#include "engine/calc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>
#include <string>

namespace zandrik {

CellIndex ChosenMove = 0;
int ChaseNodes = 0;
bool ChaseCutOff = false;

int Random::Next(int n) {
    Source source{*this};
    return std::uniform_int_distribution<int>(0, n - 1)(source);
}

namespace {

// A set of lines, bit l for line l.
using LineSet = unsigned __int128;

constexpr LineSet LineBit(int line) {
    return LineSet{1} << line;
}

int LowestLine(LineSet set) {
    const auto low = static_cast<std::uint64_t>(set);
    if (low != 0) return std::countr_zero(low);
    return 64 + std::countr_zero(static_cast<std::uint64_t>(set >> 64));
}

// Lines are counted only by the evaluation; where the processor has a
// population-count instruction it is used, chosen once when the program loads.
// ThreadSanitizer cannot run that load-time choice, so its builds count
// without the instruction.
#if defined(__SANITIZE_THREAD__)
#define ZANDRIK_POPCNT_CLONES
#else
#define ZANDRIK_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#endif

// Always inlined, so that a caller compiled for the population-count
// instruction counts with it.
[[gnu::always_inline]] inline int PopCount(LineSet set) {
    return std::popcount(static_cast<std::uint64_t>(set)) +
           std::popcount(static_cast<std::uint64_t>(set >> 64));
}

ZANDRIK_POPCNT_CLONES int CountLines(LineSet set) {
    return PopCount(set);
}

// The cells of each line as a 64-bit mask and the lines through each cell as
// a set, built once from the line tables.
// cellsOfByte[k][b] are the cells of the lines 8k + i for the bits i of b, so
// that the cells of a set of lines are ten look-ups away.
constexpr int kLineBytes = (kLines + 7) / 8;

struct Geometry {
    std::array<std::uint64_t, kLines> lineCells{};
    std::array<LineSet, kCells> cellLines{};
    std::array<std::array<std::uint64_t, 256>, kLineBytes> cellsOfByte{};
    // Every line lists its cells in ascending or in descending order.
    std::array<bool, kLines> descending{};
};

// Filled once, by the first call into the computer player (after the line
// tables exist), and only read afterwards.
Geometry geometry;
std::once_flag geometryBuilt;

void BuildGeometry() {
    std::call_once(geometryBuilt, [] {
        for (int line = 0; line < kLines; ++line) {
            for (CellIndex cell : LineCells[line]) {
                geometry.lineCells[line] |= std::uint64_t{1} << cell;
                geometry.cellLines[cell] |= LineBit(line);
            }
            geometry.descending[line] = LineCells[line][0] > LineCells[line][3];
        }
        for (int k = 0; k < kLineBytes; ++k)
            for (int b = 1; b < 256; ++b)
                for (int i = 0; i < 8 && 8 * k + i < kLines; ++i)
                    if ((b >> i & 1) != 0)
                        geometry.cellsOfByte[k][b] |= geometry.lineCells[8 * k + i];
    });
}

std::uint64_t CellsOf(LineSet lines) {
    const Geometry& g = geometry;
    // Bytes are taken from each 64-bit half, which shifts more cheaply than
    // the whole set.
    const auto low = static_cast<std::uint64_t>(lines);
    const auto high = static_cast<std::uint64_t>(lines >> 64);
    std::uint64_t cells = 0;
    for (int k = 0; k < 8; ++k)
        cells |= g.cellsOfByte[k][static_cast<std::uint8_t>(low >> (8 * k))];
    for (int k = 8; k < kLineBytes; ++k)
        cells |= g.cellsOfByte[k][static_cast<std::uint8_t>(high >> (8 * (k - 8)))];
    return cells;
}

// The two empty cells of a two-stone line, in the order the line lists them.
[[gnu::always_inline]] inline std::array<int, 2> TwoEmptyCells(int line, std::uint64_t occupied) {
    const std::uint64_t cells = geometry.lineCells[line] & ~occupied;
    const int low = std::countr_zero(cells);
    const int high = 63 - std::countl_zero(cells);
    if (geometry.descending[line]) return {high, low};
    return {low, high};
}

bool Stopped(const StopFlag* stop) {
    return stop != nullptr && stop->load();
}

// A position as the searches see it: each side's stones as a mask and, per
// side, the sets of lines that hold one, two or three of its stones and none
// of the other side's. "The lowest three" and "the two-stone lines in
// ascending order" are then a bit scan away, and a move updates the sets of
// all its lines at once. Dead lines are in no set.
struct Pos {
    std::uint64_t stones[2];  // [0] first player, [1] second player
    LineSet lines[2][3];      // [side][k - 1]: k own stones, no other
    LineSet emptyLines;
    LineSet completeLines;  // four of one side
    std::uint8_t side;      // 0 first player to move, 1 second
};

// Without a branch on any cell or line: the contents of a record in play
// are not predictable.
Pos FromBoard(const Board& board) {
    Pos p{};
    for (int cell = 0; cell < kCells; ++cell) {
        const std::uint64_t bit = std::uint64_t{1} << cell;
        p.stones[0] |= board.Cells[cell] == 1 ? bit : 0;
        p.stones[1] |= board.Cells[cell] == 2 ? bit : 0;
    }
    // The lines in each state; the states are 0 to 9, the mask keeps any
    // other value inside the array.
    std::array<LineSet, 16> inState{};
    for (int line = 0; line < kLines; ++line) inState[board.LineStates[line] & 15] |= LineBit(line);
    p.emptyLines = inState[StateEmpty];
    p.completeLines = inState[FirstFour] | inState[SecondFour];
    for (int k = 0; k < 3; ++k) {
        p.lines[0][k] = inState[FirstOne + k];
        p.lines[1][k] = inState[SecondOne + k];
    }
    p.side = board.SideToMove == 1 ? 0 : 1;
    return p;
}

// Two 64-bit halves side by side, so that a set of lines is combined with
// one vector instruction instead of two scalar ones.
// Element 0 holds lines 0 to 63, as the low half of a LineSet does.
using LinePair = std::uint64_t __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little);

[[gnu::always_inline]] inline LinePair Load(const LineSet& set) {
    LinePair v;
    std::memcpy(&v, &set, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void Store(LineSet& set, LinePair v) {
    std::memcpy(&set, &v, sizeof v);
}

[[gnu::always_inline]] inline bool Any(LinePair v) {
    return (v[0] | v[1]) != 0;
}

[[gnu::always_inline]] inline int LowestLine(LinePair v) {
    if (v[0] != 0) return std::countr_zero(v[0]);
    return 64 + std::countr_zero(v[1]);
}

// PlayMove's transitions on every line through the cell at once: the other
// side's lines there die, the mover's own move up by one stone, empty lines
// become the mover's. A move that completes four is not added to the
// complete lines: the searches never make one (every three is settled before
// a trial move, and a block is played only by a side without a three), and
// only Search's draw test reads them.
[[gnu::always_inline]] inline void Play(Pos& p, int cell) {
    const LinePair through = Load(geometry.cellLines[cell]);
    const LinePair away = ~through;
    LineSet(&own)[3] = p.lines[p.side];
    LineSet(&other)[3] = p.lines[p.side ^ 1];
    p.stones[p.side] |= std::uint64_t{1} << cell;
    const LinePair own0 = Load(own[0]);
    const LinePair own1 = Load(own[1]);
    const LinePair own2 = Load(own[2]);
    const LinePair empty = Load(p.emptyLines);
    Store(other[0], Load(other[0]) & away);
    Store(other[1], Load(other[1]) & away);
    Store(other[2], Load(other[2]) & away);
    Store(own[2], (own2 & away) | (own1 & through));
    Store(own[1], (own1 & away) | (own0 & through));
    Store(own[0], (own0 & away) | (empty & through));
    Store(p.emptyLines, empty & away);
    p.side ^= 1;
}

// Play(p, cell) and then Play(p, block), for a try and its block, computed
// in one pass: the try moves the mover's lines through `cell` up by a stone
// and kills the other side's there; the block does the same for the other
// side through `block`. The second move sees the sets the first one left.
[[gnu::always_inline]] inline Pos AfterTryAndBlock(const Pos& p, int cell, int block) {
    const LinePair through = Load(geometry.cellLines[cell]);
    const LinePair away = ~through;
    const LinePair through2 = Load(geometry.cellLines[block]);
    const LinePair away2 = ~through2;
    const int mover = p.side;
    const int other = mover ^ 1;
    const LinePair a0 = Load(p.lines[mover][0]);
    const LinePair a1 = Load(p.lines[mover][1]);
    const LinePair a2 = Load(p.lines[mover][2]);
    const LinePair d0 = Load(p.lines[other][0]) & away;
    const LinePair d1 = Load(p.lines[other][1]) & away;
    const LinePair d2 = Load(p.lines[other][2]) & away;
    const LinePair empty = Load(p.emptyLines) & away;
    const LinePair e = Load(p.emptyLines);
    Pos q;
    q.stones[mover] = p.stones[mover] | std::uint64_t{1} << cell;
    q.stones[other] = p.stones[other] | std::uint64_t{1} << block;
    Store(q.lines[mover][2], ((a2 & away) | (a1 & through)) & away2);
    Store(q.lines[mover][1], ((a1 & away) | (a0 & through)) & away2);
    Store(q.lines[mover][0], ((a0 & away) | (e & through)) & away2);
    Store(q.lines[other][2], (d2 & away2) | (d1 & through2));
    Store(q.lines[other][1], (d1 & away2) | (d0 & through2));
    Store(q.lines[other][0], (d0 & away2) | (empty & through2));
    Store(q.emptyLines, empty & away2);
    q.completeLines = p.completeLines;
    q.side = p.side;
    return q;
}

// Every line dead: the record's Result would be 3.
bool Drawn(const Pos& p) {
    return (p.emptyLines | p.completeLines | p.lines[0][0] | p.lines[0][1] | p.lines[0][2] |
            p.lines[1][0] | p.lines[1][1] | p.lines[1][2]) == 0;
}

// The single empty cell of a three.
int EmptyCellOf(const Pos& p, int line) {
    return std::countr_zero(geometry.lineCells[line] & ~(p.stones[0] | p.stones[1]));
}

// The side to move blocks the other side's lowest-numbered three, which the
// caller knows to exist.
[[gnu::always_inline]] inline void Block(Pos& p) {
    Play(p, EmptyCellOf(p, LowestLine(p.lines[p.side ^ 1][2])));
}

int Eval(const Pos& p) {
    const int own = p.side;
    const int other = own ^ 1;
    if (p.lines[own][2] != 0) return WinScore;
    const int otherThrees = CountLines(p.lines[other][2]);
    if (otherThrees >= 2) return LossScore;
    return CountLines(p.lines[own][0]) - CountLines(p.lines[other][0]) +
           10 * (CountLines(p.lines[own][1]) - CountLines(p.lines[other][1])) - 20 * otherThrees;
}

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

constexpr int kInfinity = 1000000000;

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

// Negamax with fail-soft alpha-beta. The value returned is the full-width
// value whenever that lies strictly inside (alpha, beta); otherwise it is a
// bound on the same side of the window as the full-width value. A full
// window therefore gives the full-width value itself: pruning only skips
// moves whose value cannot raise the maximum that is returned, and the order
// of the moves does not matter because only the value leaves the search.
int SearchAB(const Pos& p, int depth, int alpha, int beta, const StopFlag* stop);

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

// The quiet cell whose move last ended a node of depth 1 early. Siblings
// differ in one stone, so the same reply often ends the next one as well.
thread_local int replyKiller = -1;

// A node of depth 1 without threes ends at once when the last cutting reply
// is one of its quiet candidates and scores at least beta: it is then a lower
// bound of the maximum at or above beta, which is all a cut-off returns. The
// cell is a candidate of the first widening level when it lies on an own one
// or a two of either side; lying on no own two, it makes no three.
[[gnu::always_inline]] inline bool KillerCuts(const Pos& p, int base, int beta, int& value) {
    const int cell = replyKiller;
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
                                                const StopFlag* stop) {
    int best = NoScore;
    if (const std::uint64_t quiet = cells & ~makesThree; quiet != 0) {
        const BestQuiet q = BestQuietGain(p, quiet);
        best = base + q.gain;
        if (best >= beta) {
            replyKiller = q.cell;
            return best;
        }
    }
    for (std::uint64_t threes = cells & makesThree; threes != 0; threes &= threes - 1) {
        if (Stopped(stop)) return 0;
        const int v = ThreeMoveValue(p, base, std::countr_zero(threes));
        if (v <= best) continue;
        best = v;
        if (best >= beta) return best;
    }
    return best;
}

// SearchAB(p, 1) for a position without threes whose QuietBalance is `base`
// (the caller knows it from its own move scores).
ZANDRIK_POPCNT_CLONES int SearchDepth1(const Pos& p, int base, int beta, const StopFlag* stop) {
    if (Drawn(p)) return 0;
    // The check before any trial move of this node.
    if (Stopped(stop)) return 0;
    int value;
    if (KillerCuts(p, base, beta, value)) return value;
    return SearchLastPly(p, SearchCandidates(p), CellsOf(p.lines[p.side][1]), base, beta, stop);
}

ZANDRIK_POPCNT_CLONES int BalanceOf(const Pos& p) {
    return QuietBalance(p);
}

// The cell whose move last ended a node of depth 2 or more early. It only
// changes the order in which moves are tried, never a value.
thread_local int killer = -1;

int SearchAB(const Pos& p, int depth, int alpha, int beta, const StopFlag* stop) {
    if (depth == 0) return SearchDepth0(p);
    const int own = p.side;
    if (p.lines[own][2] != 0) return WinScore;
    if (p.lines[own ^ 1][2] != 0) {
        Pos blocked = p;
        Block(blocked);
        return -SearchAB(blocked, depth, -beta, -alpha, stop);
    }
    if (depth == 1) return SearchDepth1(p, BalanceOf(p), beta, stop);
    if (Drawn(p)) return 0;

    std::uint64_t cells = SearchCandidates(p);
    // Neither side has a three here; only a cell of an own two-stone line
    // makes one.
    const std::uint64_t makesThree = CellsOf(p.lines[own][1]);
    int best = NoScore;
    // The move that last cut a sibling off is likely to do so again. It is
    // tried before the others are scored, which a cut-off spares.
    if (const int first = killer; first >= 0 && (cells >> first & 1) != 0) {
        if (Stopped(stop)) return 0;
        Pos child = p;
        Play(child, first);
        best = -SearchAB(child, depth - 1, -beta, -alpha, stop);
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
        if (Stopped(stop)) return 0;
        Pos child = p;
        Play(child, cell);
        // After a quiet move neither side has a three, and the balance the
        // reply starts from is the negated score of the move.
        const int v = depth == 2 && (makesThree >> cell & 1) == 0
                          ? -SearchDepth1(child, -quiet[cell], -std::max(alpha, best), stop)
                          : -SearchAB(child, depth - 1, -beta, -std::max(alpha, best), stop);
        if (v <= best) continue;
        best = v;
        if (best >= beta) {
            killer = cell;
            return best;
        }
    }
    return best;
}

// ---- Three chase ----

// How many ChaseWins calls a search made at each distance below a point:
// distance 0 are the calls made there, 1 the calls those make, and so on.
constexpr int kLevels = 24;

struct Levels {
    std::array<std::uint32_t, kLevels> count{};
    bool overflow = false;  // some call lay deeper than kLevels

    void Add(int distance, std::uint32_t n) {
        if (distance >= kLevels) {
            overflow = true;
            return;
        }
        count[distance] += n;
    }
    // Counts per distance below `distance`, up to the first distance without
    // a call (there is none deeper).
    template <typename Count, std::size_t n>
    void AddBelow(const std::array<Count, n>& below, int distance) {
        for (std::size_t i = 0; i < n && below[i] != 0; ++i)
            Add(distance + static_cast<int>(i), below[i]);
    }
    void AddBelow(const Levels& below, int distance) {
        overflow = overflow || below.overflow;
        AddBelow(below.count, distance);
    }
};

// What the chase does after the defender's forced block, remembered per
// position (the attacker to move). The continuation reads its depth only at
// the depth-limit tests of the calls it makes. If none of them met the limit,
// it behaves identically at every depth of at least `need` (the most chase
// levels any of its calls used), so that answer is kept for all those depths.
// If moreover nothing in it won, nothing ended a loop early either, and at a
// smaller depth k the search walks exactly the same calls, cut below depth
// 0: it counts the calls at distances below k, all false, with a cut. So such
// an entry keeps its calls per distance and answers every depth. A
// continuation that was cut is kept for its own depth only. Either way
// replaying the answer, the nodes and the cut into the counters gives exactly
// what the calls would.
// An entry keeps at most kKeptLevels distances of up to 65,535 calls each,
// so that it fills one cache line; a continuation with more is remembered
// without its calls per distance, as one that went deeper than kLevels is.
constexpr int kKeptLevels = 16;

struct alignas(64) ChaseEntry {
    std::uint64_t first;
    std::uint64_t second;
    std::uint32_t completeNodes;
    std::uint32_t cutNodes;
    std::uint8_t side;
    std::uint8_t flags;
    std::uint8_t need;
    std::uint8_t cutDepth;
    std::array<std::uint16_t, kKeptLevels> levels;  // with kLevelsKept
};

static_assert(sizeof(ChaseEntry) == 64);

enum : std::uint8_t {
    kUsed = 1,
    kComplete = 2,
    kCompleteWin = 4,
    kCut = 8,
    kCutWin = 16,
    kLevelsKept = 32,
};

// A position as the tables know it, hashed once for all of them.
struct PositionKey {
    std::uint64_t first;
    std::uint64_t second;
    std::uint8_t side;
    std::uint64_t hash;

    explicit PositionKey(const Pos& p)
        : first(p.stones[0]), second(p.stones[1]), side(p.side), hash(Hash(p)) {}

  private:
    // Two products: their high bits depend on every bit of the stones, and
    // the tables take their slots from there.
    static std::uint64_t Hash(const Pos& p) {
        return p.stones[0] * 0x9E3779B97F4A7C15ull ^ (p.stones[1] + p.side) * 0xC2B2AE3D27D4EB4Full;
    }
};

// Positions with what is known about them, one entry per slot, the newest
// kept. An entry names its position in `first`, `second` and `side`, and its
// `flags` hold kUsed once it is claimed. Beside the entries, a small array
// holds 16 bits of each occupant's hash, so that a position that is not in
// the table, as most are not, is told without reading its slot's cache line.
template <typename Entry, int kSizeLog>
class PositionTable {
  public:
    static constexpr std::size_t kSize = std::size_t{1} << kSizeLog;

    // The entry of this position, or null.
    Entry* Find(const PositionKey& key) {
        const std::size_t slot = Slot(key);
        if (!tags_ || tags_[slot] != Tag(key)) return nullptr;
        Entry& e = entries_[slot];
        const bool same = (e.flags & kUsed) != 0 && e.first == key.first &&
                          e.second == key.second && e.side == key.side;
        return same ? &e : nullptr;
    }

    // The entry of this position, made empty for it if it was another's; null
    // without memory.
    Entry* Claim(const PositionKey& key) {
        if (!tags_) {
            // Each entry on a cache line of its own; zeroed, the table is empty.
            entries_.reset(
                static_cast<Entry*>(std::aligned_alloc(alignof(Entry), kSize * sizeof(Entry))));
            if (!entries_) return nullptr;  // without memory nothing is remembered
            std::memset(static_cast<void*>(entries_.get()), 0, kSize * sizeof(Entry));
            tags_.reset(new (std::nothrow) std::uint16_t[kSize]());
            if (!tags_) return nullptr;
        }
        Entry* e = Find(key);
        if (e != nullptr) return e;
        const std::size_t slot = Slot(key);
        tags_[slot] = Tag(key);
        e = &entries_[slot];
        e->first = key.first;
        e->second = key.second;
        e->side = key.side;
        e->flags = kUsed;
        return e;
    }

  private:
    static std::size_t Slot(const PositionKey& key) {
        return static_cast<std::size_t>(key.hash >> (64 - kSizeLog));
    }
    // Bits of the hash below those of the slot; never 0, which marks a free
    // slot.
    static std::uint16_t Tag(const PositionKey& key) {
        static_assert(kSizeLog <= 24);
        return static_cast<std::uint16_t>(key.hash >> 24) | 1;
    }

    struct Free {
        void operator()(Entry* p) const { std::free(p); }
    };
    std::unique_ptr<Entry[], Free> entries_;
    std::unique_ptr<std::uint16_t[]> tags_;
};

class ChaseTable {
  public:
    ChaseEntry* Find(const PositionKey& key) { return entries_.Find(key); }

    void StoreCut(const PositionKey& key, int depth, bool win, int nodes) {
        ChaseEntry* e = entries_.Claim(key);
        if (e == nullptr) return;
        e->flags = static_cast<std::uint8_t>((e->flags & ~kCutWin) | kCut | (win ? kCutWin : 0));
        e->cutDepth = static_cast<std::uint8_t>(depth);
        e->cutNodes = static_cast<std::uint32_t>(nodes);
    }

    void StoreComplete(const PositionKey& key, int need, bool win, int nodes,
                       const Levels& levels) {
        ChaseEntry* e = entries_.Claim(key);
        if (e == nullptr) return;
        const bool keep = !win && !levels.overflow && Fits(levels);
        e->flags =
            static_cast<std::uint8_t>((e->flags & ~(kCompleteWin | kLevelsKept)) | kComplete |
                                      (win ? kCompleteWin : 0) | (keep ? kLevelsKept : 0));
        e->need = static_cast<std::uint8_t>(need);
        e->completeNodes = static_cast<std::uint32_t>(nodes);
        if (keep)
            for (int i = 0; i < kKeptLevels; ++i)
                e->levels[i] = static_cast<std::uint16_t>(levels.count[i]);
    }

  private:
    // The distances with calls come first: a call's caller lies one distance
    // nearer, in the same search.
    static bool Fits(const Levels& levels) {
        for (int i = 0; i < kLevels && levels.count[i] != 0; ++i)
            if (i >= kKeptLevels || levels.count[i] > UINT16_MAX) return false;
        return true;
    }

    PositionTable<ChaseEntry, 12> entries_;
};

// Only the thread that thinks uses the table; every thread has its own.
ChaseTable& Table() {
    thread_local ChaseTable table;
    return table;
}

// One chase search: its stop flag, the point at which the caller already
// knows the answer, and whether the search was abandoned.
struct ChaseRun {
    const StopFlag* stop = nullptr;
    // With a cut seen in this search and ChaseNodes above this, the caller's
    // verdict is settled (see OpponentVerdict), so the search gives up.
    int settledAbove = INT_MAX;
    bool capAlways = false;  // give up past settledAbove even without a cut
    bool halted = false;     // stopped or given up: answers are meaningless
    bool gaveUp = false;     // halted because the verdict was settled
    std::uint32_t cuts = 0;  // depth-limit events, to see whether a call was cut
};

// Where a call is counted: the tally of the nearest remembered continuation
// above it, and the call's distance below that.
struct Tally {
    Levels& levels;
    int distance;

    Tally Below() const { return {levels, distance + 1}; }
};

bool Chase(Pos& p, int depth, ChaseRun& run, int& used, Tally tally);

// Whether the search can give up because the caller's answer is settled.
bool Settled(ChaseRun& run) {
    if (ChaseNodes <= run.settledAbove || !(ChaseCutOff || run.capAlways)) return false;
    run.halted = run.gaveUp = true;
    return true;
}

// A call at depth 0 stops at the depth limit: a cut, no node, no win.
void DepthLimit(ChaseRun& run) {
    ChaseCutOff = true;
    ++run.cuts;
}

bool RememberedContinuation(const Pos& next, int depth, ChaseRun& run, int& used, Tally tally);

// What the attacker's stone on `cell` of p (the attacker to move) leads to as
// far as the defender's forced block, read from the lines through the cell
// and through the blocking cell without playing either move.
struct Attempt {
    LinePair tried;     // the lines through the cell
    LinePair away;      // the lines not through the blocking cell
    int block = -1;     // the blocking cell; -1 when the defender has a three
    bool wins = false;  // the attacker still has a three after the block
};

[[gnu::always_inline]] inline Attempt Try(const Pos& p, int cell) {
    const int attacker = p.side;
    const int defender = attacker ^ 1;
    Attempt a;
    a.tried = Load(geometry.cellLines[cell]);
    // A three of the defender that the stone does not kill ends the chase.
    if (Any(Load(p.lines[defender][2]) & ~a.tried)) return a;
    const LinePair threes =
        (Load(p.lines[attacker][2]) & ~a.tried) | (Load(p.lines[attacker][1]) & a.tried);
    const std::uint64_t occupied = p.stones[0] | p.stones[1] | std::uint64_t{1} << cell;
    a.block = std::countr_zero(geometry.lineCells[LowestLine(threes)] & ~occupied);
    a.away = ~Load(geometry.cellLines[a.block]);
    a.wins = Any(threes & a.away);
    return a;
}

// Whether the chase goes on after the attacker's try and the block, neither
// of them winning: a defender three made by the block must be answered, or
// the attacker has a two-stone line left to try.
[[gnu::always_inline]] inline bool GoesOn(const Pos& p, const Attempt& a) {
    const int attacker = p.side;
    const int defender = attacker ^ 1;
    const bool counterThree = Any(Load(p.lines[defender][1]) & ~a.tried & ~a.away);
    const LinePair twos =
        (Load(p.lines[attacker][1]) & ~a.tried) | (Load(p.lines[attacker][0]) & a.tried);
    return counterThree || Any(twos & a.away);
}

// Chase on the position after the attacker's stone on `cell` of p. Only a
// chase that goes on past the block plays the two moves.
bool TryChase(const Pos& p, int cell, int depth, ChaseRun& run, int& used, Tally tally) {
    if (run.halted) return false;
    if (Stopped(run.stop)) {
        run.halted = true;
        return false;
    }
    if (Settled(run)) return false;
    ++ChaseNodes;
    tally.levels.Add(tally.distance, 1);
    used = 1;
    const Attempt a = Try(p, cell);
    if (a.block < 0) return false;
    if (a.wins) return true;
    // Without a counter-three to answer or a two to try, the chase ends with
    // the block at any depth.
    if (!GoesOn(p, a)) return false;
    if (depth == 1) {
        // Whatever follows the block meets the depth limit at once.
        if (Stopped(run.stop)) {
            run.halted = true;
            return false;
        }
        DepthLimit(run);
        return false;
    }
    const Pos next = AfterTryAndBlock(p, cell, a.block);
    int childUsed = 0;
    const bool win = RememberedContinuation(next, depth - 1, run, childUsed, tally.Below());
    used = childUsed + 1;
    return win;
}

// The attacker (to move) tries each empty cell of its two-stone lines, lines
// ascending, cells in line order, and returns the first whose three wins the
// chase, or -1. A cell on two such lines is tried twice, as the plain search
// does; the second try repeats the first, mostly from the table.
int FirstWinningThree(const Pos& p, int depth, ChaseRun& run, int& used, Tally tally) {
    const int attacker = p.side;
    if (p.lines[attacker][1] == 0) return -1;
    if (depth == 0) {
        // Every try would meet the depth limit at once. A two-stone line
        // always has an empty cell, so there is a try.
        if (Stopped(run.stop)) {
            run.halted = true;
            return -1;
        }
        DepthLimit(run);
        return -1;
    }
    const std::uint64_t occupied = p.stones[0] | p.stones[1];
    for (LineSet lines = p.lines[attacker][1]; lines != 0; lines &= lines - 1) {
        for (const int cell : TwoEmptyCells(LowestLine(lines), occupied)) {
            int childUsed = 0;
            const bool win = TryChase(p, cell, depth, run, childUsed, tally);
            used = std::max(used, childUsed);
            if (win) return cell;
            if (run.halted) return -1;
        }
    }
    return -1;
}

// The chase after the defender's block, the attacker to move with no three:
// answer a counter-three if the block made one, else make the next three.
bool Continuation(const Pos& next, int depth, ChaseRun& run, int& used, Tally tally) {
    const int defender = next.side ^ 1;
    if (next.lines[defender][2] != 0) {
        Pos blocked = next;
        Block(blocked);
        return Chase(blocked, depth, run, used, tally);
    }
    return FirstWinningThree(next, depth, run, used, tally) >= 0;
}

// Continuation with the table in front. Shallow continuations cost less than
// a look-up and are always computed. A continuation that is remembered
// reports its calls to `tally` only where they matter: a won or a cut call
// makes its callers won or cut as well, and those keep no calls per distance.
bool RememberedContinuation(const Pos& next, int depth, ChaseRun& run, int& used, Tally tally) {
    if (depth < 2) return Continuation(next, depth, run, used, tally);
    ChaseTable& table = Table();
    const PositionKey key(next);
    if (const ChaseEntry* e = table.Find(key)) {
        if ((e->flags & kComplete) != 0 && depth >= e->need) {
            ChaseNodes += static_cast<int>(e->completeNodes);
            used = e->need;
            const bool win = (e->flags & kCompleteWin) != 0;
            if ((e->flags & kLevelsKept) != 0) {
                tally.levels.AddBelow(e->levels, tally.distance);
            } else if (!win) {
                tally.levels.overflow = true;
            }
            return win;
        }
        if ((e->flags & kLevelsKept) != 0) {
            for (int distance = 0; distance < depth && distance < kKeptLevels; ++distance)
                ChaseNodes += static_cast<int>(e->levels[distance]);
            DepthLimit(run);
            return false;
        }
        if ((e->flags & kCut) != 0 && depth == e->cutDepth) {
            ChaseNodes += static_cast<int>(e->cutNodes);
            DepthLimit(run);
            return (e->flags & kCutWin) != 0;
        }
    }
    const int nodesBefore = ChaseNodes;
    const std::uint32_t cutsBefore = run.cuts;
    int childUsed = 0;
    Levels mine;
    const bool win = Continuation(next, depth, run, childUsed, Tally{mine, 0});
    if (run.halted) {
        // The calls made so far were made all the same.
        tally.levels.AddBelow(mine, tally.distance);
        return false;
    }
    used = childUsed;
    if (run.cuts != cutsBefore) {
        table.StoreCut(key, depth, win, ChaseNodes - nodesBefore);
        return win;
    }
    table.StoreComplete(key, childUsed, win, ChaseNodes - nodesBefore, mine);
    tally.levels.AddBelow(mine, tally.distance);
    return win;
}

// The rest of a ChaseWins call at depth 1 once the defender has no three and
// the attacker has one. Whatever follows the block meets the depth limit at
// once, so only the lines through the blocking cell decide: a second
// attacker three wins; a defender three made by the block, or any attacker
// two-stone line left to try, means a cut; otherwise the chase has stopped.
bool LastChaseLevel(const Pos& p, ChaseRun& run) {
    const int defender = p.side;
    const int attacker = defender ^ 1;
    const int block = EmptyCellOf(p, LowestLine(p.lines[attacker][2]));
    const LineSet away = ~geometry.cellLines[block];
    if ((p.lines[attacker][2] & away) != 0) return true;
    const bool counterThree = (p.lines[defender][1] & ~away) != 0;
    if (!counterThree && (p.lines[attacker][1] & away) == 0) return false;
    if (Stopped(run.stop)) {
        run.halted = true;
        return false;
    }
    DepthLimit(run);
    return false;
}

// ChaseWins on a prepared position: the defender is to move. `used` receives
// the number of chase levels the call needs to run without reaching the
// depth limit. The position is the caller's scratch copy: the block is
// played on it.
bool Chase(Pos& p, int depth, ChaseRun& run, int& used, Tally tally) {
    if (run.halted) return false;
    if (Stopped(run.stop)) {
        run.halted = true;
        return false;
    }
    if (depth == 0) {
        DepthLimit(run);
        return false;
    }
    if (Settled(run)) return false;
    ++ChaseNodes;
    tally.levels.Add(tally.distance, 1);
    used = 1;
    const int defender = p.side;
    const int attacker = defender ^ 1;
    if (p.lines[defender][2] != 0) return false;
    if (p.lines[attacker][2] == 0) return false;
    if (depth == 1) return LastChaseLevel(p, run);
    Block(p);
    if (p.lines[attacker][2] != 0) return true;
    int childUsed = 0;
    const bool win = RememberedContinuation(p, depth - 1, run, childUsed, tally.Below());
    used = childUsed + 1;
    return win;
}

// One FindChase call on a prepared position.
int FindChaseRun(const Pos& p, int depth, ChaseRun& run) {
    int used = 0;
    Levels scratch;
    return FirstWinningThree(p, depth, run, used, Tally{scratch, 0});
}

// How far the search without depth limit may go before the verdict falls
// back on the series alone. Where it would need more, the series' budget is
// usually passed first, and the search's work would be lost.
constexpr int kProbeCap = 16000;

// A verdict known only not to be "none": "yes" or "maybe".
constexpr int kSomeChase = ChaseYesScore - 1;

// Depth enough for any chase: every chase level fills at least two cells.
constexpr int kUnlimitedDepth = kCells;

// What the search without depth limit found out about the opponent's chase.
struct Probe {
    bool ran = false;
    bool decided = false;  // it ran to its end (or to its first chase)
    bool found = false;
    int used = 0;   // chase levels it needed: from this depth on nothing is cut
    int nodes = 0;  // the calls it counted
    Levels levels;  // of those, at least these per distance below the root
};

// Whether the opponent has a chase at all, searched without depth limit and
// given up past `cap` nodes. A series iteration that is not cut walks exactly
// this search (without a cut no call depends on the depth), so when this
// finds a chase, no iteration can end the series with "none". Its counters
// are scratch; the series starts its own.
Probe ProbeUnlimited(const Pos& b, const StopFlag* stop, int cap) {
    ChaseNodes = 0;
    ChaseCutOff = false;
    ChaseRun run;
    run.stop = stop;
    run.settledAbove = cap;
    run.capAlways = true;
    Probe probe;
    probe.ran = true;
    const int found =
        FirstWinningThree(b, kUnlimitedDepth, run, probe.used, Tally{probe.levels, 0});
    probe.decided = !run.halted;
    probe.found = found >= 0;
    probe.nodes = ChaseNodes;
    return probe;
}

// The calls an iteration of depth `depth` makes at least: every call of the
// probe at a distance below `depth`. Before the probe's chase, every try
// fails at any depth (a chase found within a depth is found without limit
// too, and the probe took the first), so each iteration repeats all of them
// and stops early only at or after the probe's winning try, whose own calls
// lie on the way there. The counts leave out what the table answered without
// counts per distance, so this is a lower bound.
int CallsAtLeast(const Levels& levels, int depth) {
    int calls = 0;
    for (int distance = 0; distance < depth && distance < kLevels; ++distance)
        calls += static_cast<int>(levels.count[distance]);
    return calls;
}

// ---- Every depth of a series in one walk ----
//
// Where the search without depth limit has found the opponent's chase and
// needed `used` chase levels for it, every iteration below `used` is cut (an
// iteration without a cut walks the unlimited search itself), and the one at
// `used` finds that chase without a cut. The series therefore ends in "yes"
// exactly when the iterations of depths 1 to used - 1 together count no more
// than the budget, and in "maybe" otherwise.
//
// The own chase's series, which ends at its first iteration that finds a
// chase, is settled by the same walk (see OwnChaseStep).
//
// Those iterations walk much the same tree. Instead of walking it once per
// depth, each position is visited once and answers for every depth at once:
// how many ChaseWins calls a call at each depth counts, and from which depth
// on it wins. A call that wins at some depth wins at every greater one (more
// depth only spares cuts), so a first-winning-three loop that stops at a try
// for one depth stops there or earlier for every greater depth: the depths
// still looking are always 1 to some `active`, and each try is walked once
// for all of them.

// Depths 1 to kSeriesDepths are worked out together; a deeper series takes
// the iterations one by one.
constexpr int kSeriesDepths = 21;
constexpr int kNoWin = kSeriesDepths + 1;

// nodes[d] is what a call at depth d counts; nothing at depth 0.
struct AllDepths {
    std::array<int, kSeriesDepths + 1> nodes;
    int winFrom;  // the least depth at which the call wins, kNoWin if none
    // From this depth on the call counts and answers the same at every depth:
    // the chase levels its search without depth limit uses. Beyond the span
    // worked out when that is not known.
    int steady;
};

constexpr int kSeriesTableLog = 11;

// A continuation's answer for depths 1 to `span`.
struct alignas(64) SeriesEntry {
    std::uint64_t first;
    std::uint64_t second;
    std::uint8_t side;
    std::uint8_t flags;
    std::uint8_t span;
    std::uint8_t winFrom;
    std::uint8_t steady;
    std::array<std::uint16_t, kSeriesDepths> nodes;  // [d - 1] for depth d
};

static_assert(sizeof(SeriesEntry) == 64);

PositionTable<SeriesEntry, kSeriesTableLog>& SeriesTable() {
    thread_local PositionTable<SeriesEntry, kSeriesTableLog> table;
    return table;
}

struct SeriesWalk {
    const StopFlag* stop = nullptr;
    int haltAt = INT_MAX;
    // The calls counted so far over all depths walked: the sum of the
    // iterations' counts only ever grows by them.
    int total = 0;
    bool halted = false;  // stopped, or the sum reached haltAt

    bool Count(int calls) {
        total += calls;
        if (total >= haltAt) halted = true;
        return !halted;
    }

    // A ChaseWins call at `span` depths: false once the walk has halted.
    bool Visit(int span) {
        if (Stopped(stop)) halted = true;
        return !halted && Count(span);
    }
};

void ContinuationAll(const Pos& next, int span, SeriesWalk& walk, AllDepths& out);

// A ChaseWins call at depths 1 to `span` counts itself at each; until it
// goes on, it answers alike at every depth. False once the walk has halted.
[[gnu::always_inline]] inline bool CountCall(int span, SeriesWalk& walk, AllDepths& out) {
    if (!walk.Visit(span)) return false;
    std::fill_n(out.nodes.begin() + 1, span, 1);
    out.winFrom = kNoWin;
    out.steady = 1;
    return true;
}

// The rest of such a call after the defender's block, `next` with the
// attacker to move and neither side with a three: at depth 1 the call ends
// there; deeper, the continuation one depth less follows.
[[gnu::always_inline]] inline void GoOnAll(const Pos& next, int span, SeriesWalk& walk,
                                           AllDepths& out) {
    out.steady = span + 1;  // not known
    if (span == 1) return;
    AllDepths after;
    ContinuationAll(next, span - 1, walk, after);
    if (walk.halted) return;
    for (int d = 2; d <= span; ++d) out.nodes[d] += after.nodes[d - 1];
    if (after.winFrom < kNoWin) out.winFrom = after.winFrom + 1;
    out.steady = after.steady + 1;
}

// Chase (a ChaseWins call, the defender to move) at depths 1 to `span`. At
// depth 1 the call counts itself and wins exactly when the block leaves the
// attacker a three, as at every other depth; deeper it goes on with the
// continuation one depth less. The position is the caller's scratch copy.
void ChaseAll(Pos& p, int span, SeriesWalk& walk, AllDepths& out) {
    if (!CountCall(span, walk, out)) return;
    const int defender = p.side;
    const int attacker = defender ^ 1;
    if (p.lines[defender][2] != 0 || p.lines[attacker][2] == 0) return;
    Block(p);
    if (p.lines[attacker][2] != 0) {
        out.winFrom = 1;
        return;
    }
    GoOnAll(p, span, walk, out);
}

// ChaseAll on the position after the attacker's stone on `cell` of p, at
// depths 1 to `span` (at least 2). Where the chase ends with the block, the
// lines through the cell and the blocking cell tell how, without playing
// either move.
void TryAll(const Pos& p, int cell, int span, SeriesWalk& walk, AllDepths& out) {
    if (!CountCall(span, walk, out)) return;
    const Attempt a = Try(p, cell);
    if (a.block < 0) return;
    if (a.wins) {
        out.winFrom = 1;
        return;
    }
    if (!GoesOn(p, a)) return;  // the chase ends with the block at any depth
    const Pos next = AfterTryAndBlock(p, cell, a.block);
    GoOnAll(next, span, walk, out);
}

// FirstWinningThree at depths 1 to `span`. `winner` receives the cell it
// returns at the least depth at which it wins.
void FirstWinningThreeAll(const Pos& p, int span, SeriesWalk& walk, AllDepths& out,
                          int* winner = nullptr) {
    std::fill_n(out.nodes.begin() + 1, span, 0);
    out.winFrom = kNoWin;
    // At depths where every try has settled, up to the first that wins at
    // some depth, the loop walks the same tries with the same answers.
    out.steady = 0;
    const std::uint64_t occupied = p.stones[0] | p.stones[1];
    int active = span;  // the depths still without a winning try
    for (LineSet lines = p.lines[p.side][1]; lines != 0; lines &= lines - 1) {
        for (const int cell : TwoEmptyCells(LowestLine(lines), occupied)) {
            if (active == 1) {
                // TryAll at depth 1 alone, as most tries are: the try
                // counts itself and wins on a double three; the chase ends
                // there, and whether it would go on deeper is not known.
                if (!walk.Visit(1)) return;
                ++out.nodes[1];
                const Attempt a = Try(p, cell);
                const bool ends = a.block < 0 || a.wins;
                if (out.winFrom == kNoWin) out.steady = std::max(out.steady, ends ? 1 : 2);
                if (a.block >= 0 && a.wins) {
                    if (winner != nullptr) *winner = cell;
                    out.winFrom = 1;
                    return;
                }
                continue;
            }
            AllDepths tried;
            TryAll(p, cell, active, walk, tried);
            if (walk.halted) return;
            for (int d = 1; d <= active; ++d) out.nodes[d] += tried.nodes[d];
            if (out.winFrom == kNoWin) out.steady = std::max(out.steady, tried.steady);
            if (tried.winFrom <= active) {
                // No earlier try wins at these depths, so this is the one
                // returned at each of them.
                if (winner != nullptr) *winner = cell;
                out.winFrom = tried.winFrom;
                active = tried.winFrom - 1;
                if (active == 0) return;
            }
        }
    }
}

// What the chase table knows of a continuation at every depth, if it does: a
// continuation that ran without a cut answers alike from its need on, and
// below it as well when it kept its calls per distance (see ChaseEntry).
bool FromChaseTable(const PositionKey& key, int span, AllDepths& out) {
    const ChaseEntry* e = Table().Find(key);
    if (e == nullptr || (e->flags & kComplete) == 0) return false;
    const int need = e->need;
    const bool win = (e->flags & kCompleteWin) != 0;
    const bool below = (e->flags & kLevelsKept) != 0;
    if (need > 1 && !below) return false;
    int calls = 0;
    for (int d = 1; d <= span; ++d) {
        if (d >= need) {
            out.nodes[d] = static_cast<int>(e->completeNodes);
        } else {
            calls += e->levels[d - 1];
            out.nodes[d] = calls;
        }
    }
    out.winFrom = win ? std::max(need, 1) : kNoWin;
    out.steady = need;
    return true;
}

// A remembered answer for depths 1 to `span`, if the entry has one.
bool FromSeriesEntry(const SeriesEntry* e, int span, AllDepths& out) {
    if (e == nullptr || (e->span < span && e->steady > e->span)) return false;
    for (int d = 1; d <= span; ++d) out.nodes[d] = e->nodes[std::min<int>(d, e->span) - 1];
    out.winFrom = e->winFrom <= span ? e->winFrom : kNoWin;
    out.steady = e->steady;
    return true;
}

// FirstWinningThreeAll at depth 1 alone on a continuation: neither side has
// a three, so every try is blocked on its line's other cell and ends the
// call there, and it wins exactly when the cell lies on two of the
// attacker's two-stone lines (two lines share no other cell, so the second
// three keeps its empty cell after the block). The loop counts its tries up
// to the first such cell, which the lines' cells tell without trying any.
void LastLevelAll(const Pos& p, SeriesWalk& walk, AllDepths& out) {
    const std::uint64_t occupied = p.stones[0] | p.stones[1];
    const LineSet twos = p.lines[p.side][1];
    std::uint64_t seen = 0;
    std::uint64_t doubled = 0;  // cells on two or more of the lines
    int tries = 0;
    for (LineSet lines = twos; lines != 0; lines &= lines - 1) {
        const std::uint64_t cells = geometry.lineCells[LowestLine(lines)] & ~occupied;
        doubled |= seen & cells;
        seen |= cells;
        tries += 2;
    }
    out.winFrom = kNoWin;
    if (doubled != 0) {
        tries = 0;
        for (LineSet lines = twos; out.winFrom == kNoWin; lines &= lines - 1) {
            for (const int cell : TwoEmptyCells(LowestLine(lines), occupied)) {
                ++tries;
                if ((doubled >> cell & 1) != 0) {
                    out.winFrom = 1;
                    break;
                }
            }
        }
    }
    // Every try before the winning one would go on with more depth, as far
    // as is known here; the winning one ends at any depth.
    out.steady = tries == 0 ? 0 : tries == 1 && out.winFrom == 1 ? 1 : 2;
    out.nodes[1] = tries;
    if (Stopped(walk.stop)) walk.halted = true;
    if (!walk.halted) walk.Count(tries);
}

// Continuation at depths 1 to `span`, worked out: answer a counter-three if
// the block made one, else make the next three.
void WorkOutContinuationAll(const Pos& next, int span, SeriesWalk& walk, AllDepths& out) {
    if (next.lines[next.side ^ 1][2] != 0) {
        Pos blocked = next;
        Block(blocked);
        ChaseAll(blocked, span, walk, out);
    } else if (span == 1) {
        LastLevelAll(next, walk, out);
    } else {
        FirstWinningThreeAll(next, span, walk, out);
    }
}

// Continuation at depths 1 to `span`, remembered per position: an answer for
// a span holds for every smaller span as well, and for every greater one when
// it was already steady within it. At depth 1 alone it costs less than a
// look-up.
void ContinuationAll(const Pos& next, int span, SeriesWalk& walk, AllDepths& out) {
    if (span == 1) {
        WorkOutContinuationAll(next, span, walk, out);
        return;
    }
    PositionTable<SeriesEntry, kSeriesTableLog>& table = SeriesTable();
    const PositionKey key(next);
    if (FromSeriesEntry(table.Find(key), span, out) || FromChaseTable(key, span, out)) {
        walk.Count(std::accumulate(out.nodes.begin() + 1, out.nodes.begin() + 1 + span, 0));
        return;
    }
    WorkOutContinuationAll(next, span, walk, out);
    if (walk.halted) return;
    // Counts that do not fit are not kept.
    if (*std::max_element(out.nodes.begin() + 1, out.nodes.begin() + 1 + span) > UINT16_MAX) return;
    SeriesEntry* kept = table.Claim(key);
    if (kept == nullptr) return;
    kept->span = static_cast<std::uint8_t>(span);
    kept->winFrom = static_cast<std::uint8_t>(std::min(out.winFrom, kNoWin));
    kept->steady = static_cast<std::uint8_t>(std::min(out.steady, span + 1));
    for (int d = 1; d <= span; ++d) kept->nodes[d - 1] = static_cast<std::uint16_t>(out.nodes[d]);
}

// The own chase's walk gives up here and leaves the series to the
// iterations.
constexpr int kOwnWalkCap = 4 * OwnChaseBudget;

// The verdict "yes" or "maybe" on `b` (the opponent to move), whose chase
// needs `used` levels, 2 <= used <= kSeriesDepths + 1.
int YesOrMaybe(const Pos& b, int used, const StopFlag* stop) {
    SeriesWalk walk;
    walk.stop = stop;
    walk.haltAt = OpponentChaseBudget + 1;
    AllDepths iterations;
    FirstWinningThreeAll(b, used - 1, walk, iterations);
    return walk.halted ? ChaseMaybeScore : ChaseYesScore;
}

// Whether the probe ran to its end without a chase and with all its calls
// per distance.
bool WithoutChase(const Probe& probe) {
    return probe.decided && !probe.found && !probe.levels.overflow;
}

// The deepening series on a position WithoutChase: every iteration of depth d
// walks exactly the probe's calls at distances below d, and is cut exactly
// when the probe has calls at distance d, so the series is arithmetic. It
// leaves the counters as the iterations would. True when it ends with an
// iteration without a cut, false when ChaseNodes reaches `endAt` first.
bool SeriesEndsUncut(const Probe& probe, int endAt) {
    ChaseNodes = 0;
    for (int depth = 1;; ++depth) {
        ChaseNodes += CallsAtLeast(probe.levels, depth);
        ChaseCutOff = depth < kLevels && probe.levels.count[depth] != 0;
        if (!ChaseCutOff) return true;
        if (ChaseNodes >= endAt) return false;
    }
}

// Whether a probe given up past its cap already settles the series as
// "maybe". Up to where it stopped, every try it finished failed (a win
// anywhere would have ended it), so each iteration, which tries in the same
// order and stops only at a win, makes every call the probe counted at a
// distance below its depth. An iteration is also cut while a counted call
// lies at its depth or deeper (the call above it goes on), and a cut
// iteration ends the series neither with "none" nor with "yes". So if the
// least counts of the iterations below the deepest counted call pass the
// budget, the series ends in "maybe", with a chase or without. Iteration d
// counts the calls at distances below d, so the calls at distance k count
// once for each of the iterations k + 1 to reached - 1.
bool MaybeByProbe(const Probe& probe) {
    int reached = 0;  // distances below this one hold counted calls
    while (reached < kLevels && probe.levels.count[reached] != 0) ++reached;
    long least = 0;
    for (int k = 0; k + 1 < reached; ++k)
        least += static_cast<long>(probe.levels.count[k]) * (reached - 1 - k);
    return least > OpponentChaseBudget;
}

// The opponent-chase verdict's deepening series on `b`, the opponent to
// move: 0 none, ChaseMaybeScore or ChaseYesScore. With `noneOrNot` the caller
// only asks whether the verdict is "none", and kSomeChase answers "not none"
// as soon as that is known. With `giveUpWhenSettled` the series stops as soon
// as its verdict is certain, leaving ChaseNodes short of its end.
// `known` is an earlier probe of the same position, if there was one; a
// probe's findings do not depend on what the table held (its answers are
// exact), only its least counts do, and those stay true.
int OpponentVerdict(const Pos& b, const StopFlag* stop, bool noneOrNot = false,
                    bool giveUpWhenSettled = true, Probe* known = nullptr) {
    // The search without depth limit settles "not none" at once, and what it
    // leaves in the table answers most of the series' iterations.
    Probe fresh;
    if (known == nullptr || !known->ran) {
        fresh = ProbeUnlimited(b, stop, kProbeCap);
        if (known != nullptr) *known = fresh;
    }
    const Probe& probe = known != nullptr ? *known : fresh;
    const bool chaseKnown = probe.decided && probe.found;
    if (chaseKnown && noneOrNot) return kSomeChase;
    if (giveUpWhenSettled && !probe.decided && !Stopped(stop) && MaybeByProbe(probe))
        return ChaseMaybeScore;
    if (WithoutChase(probe))
        return SeriesEndsUncut(probe, OpponentChaseBudget + 1) ? 0 : ChaseMaybeScore;
    if (chaseKnown && giveUpWhenSettled) {
        // Every iteration below the probe's depth is cut (the probe's calls
        // that needed more levels lie on its way), so once the iterations'
        // least counts pass the budget before that depth, the series ends in
        // "maybe".
        int least = 0;
        for (int depth = 1; depth < probe.used; ++depth) {
            least += CallsAtLeast(probe.levels, depth);
            if (least > OpponentChaseBudget) return ChaseMaybeScore;
        }
        if (probe.used <= 1) return ChaseYesScore;
        if (probe.used <= kSeriesDepths + 1) return YesOrMaybe(b, probe.used, stop);
    }
    ChaseNodes = 0;
    for (int depth = 1;; ++depth) {
        ChaseCutOff = false;
        const int nodesBefore = ChaseNodes;
        bool uncutFind = false;
        if (chaseKnown && depth >= probe.used) {
            // From the probe's depth on, an iteration walks the probe itself:
            // the same chase, found without a cut, with the same count.
            ChaseNodes += probe.nodes;
            uncutFind = true;
        } else {
            ChaseRun run;
            run.stop = stop;
            // Once this iteration has been cut and the count is past the
            // budget, the series ends after it with the cut still set: the
            // verdict can only be "maybe", whatever the rest of the
            // iteration finds.
            if (giveUpWhenSettled) run.settledAbove = OpponentChaseBudget;
            const int found = FindChaseRun(b, depth, run);
            if (run.gaveUp) return ChaseMaybeScore;
            if (found < 0 && !ChaseCutOff) return 0;
            uncutFind = found >= 0 && !ChaseCutOff;
            // A chase found is a proof that holds at every greater depth as
            // well (a winning line stays winning with more depth), so every
            // later iteration finds one too and the series cannot end in
            // "none".
            if (!uncutFind && found >= 0 && noneOrNot && ChaseNodes <= OpponentChaseBudget)
                return kSomeChase;
        }
        if (uncutFind) {
            // Found without reaching the depth limit anywhere: every deeper
            // iteration walks the same tree, finds the same chase and counts
            // the same nodes again, until the count passes the budget.
            const int perIteration = ChaseNodes - nodesBefore;
            if (ChaseNodes <= OpponentChaseBudget)
                ChaseNodes +=
                    ((OpponentChaseBudget - ChaseNodes) / perIteration + 1) * perIteration;
            return ChaseYesScore;
        }
        if (ChaseNodes > OpponentChaseBudget) return ChaseMaybeScore;
    }
}

// ---- Move decision ----

// The commentary's fixed texts, made once rather than at every report.
namespace msg {
const std::string kStar = "*";
const std::string kEnd = "";
const std::string kCheckOpponentChase = "相手の「３追い」をチェックします。";
const std::string kNone = "ありません。";
const std::string kThereIs = "あります。";
const std::string kThereMayBe = "あるかも知れません。";
const std::string kBlockingMoves = "阻止手順：";
const std::string kIBlock = "阻止します：";
const std::string kUnsureToBlock = "阻止できるかどうか分かりません。";
const std::string kCannotBlock = "阻止できません。";
const std::string kHoldOn = "３を作ってねばります。";
const std::string kLosing = "負けそうです。";
const std::string kCheckOwnChase = "「３追い」をチェックします。";
const std::string kNotFound = "発見できませんでした。";
const std::string kFound = "勝ち手順を発見しました。";
const std::string kStandard = "標準：";
const std::string kOwnThree = "３がありました。私の勝です。";
const std::string kBlockThree = "相手の３をとめます。";
const std::string kBlockOneOfThrees = "相手に３が複数ありますが1つは止めます。";
}  // namespace msg

class Commentary {
  public:
    explicit Commentary(const ThinkContext& context) : context_(context) {}

    void Say(const std::string& text, bool lineBreak) const {
        if (context_.report) context_.report(text, lineBreak);
    }

    void Trace(const char* format, int number, CellIndex cell, int score) const {
        if (!context_.debugTrace) return;
        const CellCoord c = CoordOf(cell);
        char text[64];
        std::snprintf(text, sizeof text, format, number, c.x, c.y, c.z, score);
        Say(text, true);
    }

  private:
    const ThinkContext& context_;
};

// The longest list of the decision: the blocking candidates, a cell once for
// each of the opponent's two-stone lines through it, two cells per line.
constexpr std::size_t kMaxEntries = 2 * kLines;

// A list of at most kMaxEntries cells, kept without allocating.
class CellSequence {
  public:
    void push_back(CellIndex cell) { cells_[size_++] = cell; }
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    CellIndex operator[](std::size_t i) const { return cells_[i]; }
    const CellIndex* begin() const { return cells_.data(); }
    const CellIndex* end() const { return cells_.data() + size_; }

  private:
    std::array<CellIndex, kMaxEntries> cells_;
    std::size_t size_ = 0;
};

// A tie list under the rule of every loop of the decision: a greater score
// restarts the list, an equal one is appended.
struct TieList {
    int best = NoScore;
    CellSequence cells;

    void Enter(CellIndex cell, int score) {
        if (score > best) {
            best = score;
            cells.clear();
            cells.push_back(cell);
        } else if (score == best) {
            cells.push_back(cell);
        }
    }
};

CellIndex Draw(const ThinkContext& context, const TieList& list) {
    return list.cells[context.random->Next(static_cast<int>(list.cells.size()))];
}

void Decide(const ThinkContext& context, CellIndex cell) {
    ChosenMove = cell;
    if (context.outcome != nullptr) *context.outcome = ThinkOutcome{false, NoScore, {cell}};
}

void DecideFrom(const ThinkContext& context, const TieList& list) {
    ChosenMove = Draw(context, list);
    if (context.outcome != nullptr)
        *context.outcome = ThinkOutcome{true, list.best, {list.cells.begin(), list.cells.end()}};
}

Pos After(const Pos& p, CellIndex cell) {
    Pos child = p;
    Play(child, cell);
    return child;
}

// Scores −Search(position after the entry, depth) for every entry of a list
// and returns the tie list the plain loop would build. `each(i, score)` runs
// once per entry. With `exact` (the trace shows every score) the entries go
// in list order with a full window. Without it only the final tie list can be
// seen, and that is the entries whose score equals the maximum, in list
// order; so the cells are searched best guess first and each with a window
// that is exact from the best so far upwards: a score below it fails low and
// is known only as "below the maximum", which is all the list needs. `stop`
// is looked at before each entry when `checkStop` is set; it ends the loop
// and sets `stopped`.
template <typename Each>
TieList ScoreEntries(const Pos& root, const CellSequence& entries, int depth, bool exact,
                     const StopFlag* stop, bool checkStop, bool& stopped, Each each) {
    TieList list;
    std::array<int, kCells> score{};
    std::array<bool, kCells> known{};
    // At depth 0 a score costs no more than a guess would, so every score is
    // simply computed.
    if (exact || depth == 0) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (checkStop && Stopped(stop)) {
                stopped = true;
                return list;
            }
            const CellIndex cell = entries[i];
            if (!known[cell]) {
                score[cell] = -SearchAB(After(root, cell), depth, -kInfinity, kInfinity, stop);
                known[cell] = true;
            }
            each(static_cast<int>(i), score[cell]);
            list.Enter(cell, score[cell]);
        }
        if (checkStop && Stopped(stop)) stopped = true;
        return list;
    }

    struct Guess {
        CellIndex cell;
        int guess;
        std::size_t first;
    };
    std::array<Guess, kCells> order;  // a cell at most once
    std::size_t guessed = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CellIndex cell = entries[i];
        if (known[cell]) continue;
        known[cell] = true;
        order[guessed++] = {cell, -SearchDepth0(After(root, cell)), i};
    }
    std::stable_sort(order.begin(), order.begin() + guessed,
                     [](const Guess& a, const Guess& b) { return a.guess > b.guess; });
    int best = NoScore;
    std::array<bool, kMaxEntries> reported{};
    for (std::size_t k = 0; k < guessed; ++k) {
        const Guess& g = order[k];
        if (checkStop && Stopped(stop)) {
            stopped = true;
            return list;
        }
        const int s = -SearchAB(After(root, g.cell), depth, -kInfinity, 1 - best, stop);
        score[g.cell] = s;
        best = std::max(best, s);
        each(static_cast<int>(g.first), s);
        reported[g.first] = true;
    }
    // A stop during the last search leaves its score meaningless as well.
    if (checkStop && Stopped(stop)) {
        stopped = true;
        return list;
    }
    for (CellIndex cell : entries)
        if (score[cell] == best) list.Enter(cell, best);
    // Entries that repeat a cell report their progress as well.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!reported[i]) each(static_cast<int>(i), score[entries[i]]);
    return list;
}

CellSequence CellList(std::uint64_t cells) {
    CellSequence list;
    for (; cells != 0; cells &= cells - 1)
        list.push_back(static_cast<CellIndex>(std::countr_zero(cells)));
    return list;
}

CellIndex FirstEmptyOfLowest(const Board& board, LineState three) {
    const int line = FindLine(board, three, 0);
    for (CellIndex cell : LineCells[line])
        if (board.Cells[cell] == 0) return cell;
    return 0;
}

void RankTieList(const ThinkContext& context, const Commentary& say, const Pos& root,
                 const CellSequence& entries) {
    bool stopped = false;
    const TieList ranked = ScoreEntries(root, entries, 2, context.debugTrace, context.stop, false,
                                        stopped, [&](int i, int score) {
                                            say.Say(msg::kStar, false);
                                            say.Trace("%2d:(%d,%d,%d)=%d", i, entries[i], score);
                                        });
    say.Say(msg::kEnd, true);
    DecideFrom(context, ranked);
}

// Step 5 of the decision; returns true when it decided.
bool OpponentChaseStep(const ThinkContext& context, const Commentary& say, const Pos& root) {
    const Board& current = *context.board;
    say.Say(msg::kCheckOpponentChase, true);
    Pos switched = root;
    switched.side ^= 1;
    const int verdict = OpponentVerdict(switched, context.stop);
    if (verdict == 0) {
        say.Say(msg::kNone, true);
        return false;
    }
    say.Say(verdict == ChaseYesScore ? msg::kThereIs : msg::kThereMayBe, true);
    say.Say(msg::kBlockingMoves, false);

    // The blocking candidates in the order of the walk, a cell on two of the
    // opponent's two-stone lines once per line.
    CellSequence candidates;
    const int opponent = root.side ^ 1;
    for (LineSet lines = root.lines[opponent][1]; lines != 0; lines &= lines - 1)
        for (CellIndex cell : LineCells[LowestLine(lines)])
            if (current.Cells[cell] == 0) candidates.push_back(cell);

    // Both tries of a cell give the same position, and the verdict series
    // starts afresh from zero counters, so a verdict is computed once per cell.
    std::array<int, kCells> verdictOf{};
    std::array<bool, kCells> known{};
    if (!context.debugTrace) {
        // Without the trace only the best verdict and the cells that reach it
        // can be seen. "None" is the best there is, so first each cell is only
        // asked whether its verdict is "none"; if one is, the others need no
        // more than "not none". Otherwise the undecided ones are finished.
        // The second question reuses the probe of the first.
        bool anyNone = false;
        std::array<Probe, kCells> probes{};
        for (CellIndex cell : candidates) {
            if (known[cell]) continue;
            verdictOf[cell] =
                OpponentVerdict(After(root, cell), context.stop, true, true, &probes[cell]);
            known[cell] = true;
            anyNone = anyNone || verdictOf[cell] == 0;
        }
        if (!anyNone)
            for (CellIndex cell : candidates)
                if (verdictOf[cell] == kSomeChase)
                    verdictOf[cell] = OpponentVerdict(After(root, cell), context.stop, false, true,
                                                      &probes[cell]);
    }
    TieList blocks;
    int examined = 0;
    for (CellIndex cell : candidates) {
        if (!known[cell]) {
            verdictOf[cell] = OpponentVerdict(After(root, cell), context.stop);
            known[cell] = true;
        }
        ++examined;
        say.Trace("%2d.(%d,%d,%d)=%d", examined, cell, verdictOf[cell]);
        say.Say(msg::kStar, false);
        blocks.Enter(cell, verdictOf[cell]);
    }
    say.Say(msg::kEnd, true);

    if (blocks.best == 0) {
        say.Say(msg::kIBlock, false);
        RankTieList(context, say, root, blocks.cells);
        return true;
    }
    if (blocks.best == ChaseMaybeScore) {
        say.Say(msg::kUnsureToBlock, true);
        RankTieList(context, say, root, blocks.cells);
        return true;
    }
    say.Say(msg::kCannotBlock, true);
    if (CountLines(root.lines[root.side][1]) == 0) {
        RankTieList(context, say, root, blocks.cells);
        return true;
    }
    say.Say(msg::kHoldOn, true);
    // The cells IsCandidate accepts at level 1: the empty cells of own
    // two-stone lines.
    const CellSequence threes =
        CellList(CellsOf(root.lines[root.side][1]) & ~(root.stones[0] | root.stones[1]));
    // The trace numbers each cell by the size of the tie list before it is
    // entered, which needs the list as the plain loop builds it.
    TieList running;
    bool stopped = false;
    const TieList list = ScoreEntries(
        root, threes, 2, context.debugTrace, context.stop, false, stopped, [&](int i, int score) {
            if (!context.debugTrace) return;
            say.Trace("%2d:(%d,%d,%d)=%d", static_cast<int>(running.cells.size()), threes[i],
                      score);
            running.Enter(threes[i], score);
        });
    DecideFrom(context, list);
    if (list.best == LossScore) say.Say(msg::kLosing, true);
    return true;
}

// Step 4; returns true when it decided, false with `stopped` set on a stop.
bool OwnChaseStep(const ThinkContext& context, const Commentary& say, const Pos& root,
                  bool& stopped) {
    say.Say(msg::kCheckOwnChase, true);
    // The series ends at the first iteration that finds a chase, at the first
    // without a cut, or once ChaseNodes reaches the budget. Without any chase
    // it is arithmetic.
    const Probe probe = ProbeUnlimited(root, context.stop, 4 * kProbeCap);
    if (WithoutChase(probe)) {
        const bool none = SeriesEndsUncut(probe, OwnChaseBudget);
        say.Say(none ? msg::kNone : msg::kNotFound, true);
        return false;
    }
    if (probe.decided && probe.found && probe.used <= kSeriesDepths) {
        // With a chase, every iteration is cut until the first that finds
        // one (an iteration without a cut walks the probe itself), at the
        // least depth at which the search wins. The walk over every depth up
        // to the probe's, which finds it there, gives that depth, its move
        // and the counts of the iterations before it.
        SeriesWalk walk;
        walk.stop = context.stop;
        walk.haltAt = kOwnWalkCap;
        AllDepths iterations;
        int winner = -1;
        FirstWinningThreeAll(root, probe.used, walk, iterations, &winner);
        if (!walk.halted) {
            const int found = iterations.winFrom;
            const int before =
                std::accumulate(iterations.nodes.begin() + 1, iterations.nodes.begin() + found, 0);
            if (before >= OwnChaseBudget) {
                say.Say(msg::kNotFound, true);
                return false;
            }
            say.Say(msg::kFound, true);
            Decide(context, static_cast<CellIndex>(winner));
            return true;
        }
    }
    ChaseNodes = 0;
    for (int depth = 1;; ++depth) {
        if (Stopped(context.stop)) {
            stopped = true;
            return false;
        }
        ChaseCutOff = false;
        ChaseRun run;
        run.stop = context.stop;
        const int found = FindChaseRun(root, depth, run);
        if (found >= 0) {
            say.Say(msg::kFound, true);
            Decide(context, static_cast<CellIndex>(found));
            return true;
        }
        if (!ChaseCutOff) {
            say.Say(msg::kNone, true);
            return false;
        }
        if (ChaseNodes >= OwnChaseBudget) {
            say.Say(msg::kNotFound, true);
            return false;
        }
    }
}

// Step 6; returns false when a stop request ended it.
bool StandardStep(const ThinkContext& context, const Commentary& say, const Pos& root, int level) {
    const Board& current = *context.board;
    say.Say(msg::kStandard, false);
    const int depth = current.MoveCount < 4 ? 0 : level - 1;
    // The widening levels 3 to 6 in turn, up to the first that has a
    // candidate: the same cells as Search widens to. A position in play has
    // an empty cell, so level 6 at the latest has one.
    const CellSequence cells = CellList(SearchCandidates(root));
    bool stopped = false;
    const TieList list = ScoreEntries(root, cells, depth, context.debugTrace, context.stop, true,
                                      stopped, [&](int i, int score) {
                                          say.Trace("%2d.(%d,%d,%d)=%d", i + 1, cells[i], score);
                                          say.Say(msg::kStar, false);
                                      });
    if (stopped) return false;
    say.Say(msg::kEnd, true);
    DecideFrom(context, list);
    return true;
}

}  // namespace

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
    BuildGeometry();
    return SearchAB(FromBoard(board), depth, -kInfinity, kInfinity, stop);
}

int FindChase(const Board& board, int depth, const StopFlag* stop) {
    BuildGeometry();
    ChaseRun run;
    run.stop = stop;
    return FindChaseRun(FromBoard(board), depth, run);
}

bool ChaseWins(const Board& board, int depth, const StopFlag* stop) {
    BuildGeometry();
    ChaseRun run;
    run.stop = stop;
    int used = 0;
    Levels scratch;
    Pos p = FromBoard(board);
    return Chase(p, depth, run, used, Tally{scratch, 0});
}

int OpponentChaseVerdict(const Board& board, const StopFlag* stop) {
    BuildGeometry();
    // Whoever asks for the verdict alone may read the counters afterwards, so
    // the last iteration runs to its end.
    return OpponentVerdict(FromBoard(board), stop, false, false);
}

int QuickOpponentChaseVerdict(const Board& board, const StopFlag* stop) {
    BuildGeometry();
    return OpponentVerdict(FromBoard(board), stop);
}

bool Think(const ThinkContext& context, int level) {
    BuildGeometry();
    const Board& current = *context.board;
    const Commentary say(context);
    say.Say(msg::kEnd, true);
    say.Say("----- 思考ルーチン開始(" + std::to_string(current.MoveCount + 1) + ") ------", true);

    const bool first = current.SideToMove == 1;
    if ((first ? current.FirstThrees : current.SecondThrees) > 0) {
        say.Say(msg::kOwnThree, true);
        Decide(context, FirstEmptyOfLowest(current, first ? FirstThree : SecondThree));
        return true;
    }
    const int otherThrees = first ? current.SecondThrees : current.FirstThrees;
    if (otherThrees > 0) {
        say.Say(otherThrees == 1 ? msg::kBlockThree : msg::kBlockOneOfThrees, true);
        Decide(context, FirstEmptyOfLowest(current, first ? SecondThree : FirstThree));
        return true;
    }

    const Pos root = FromBoard(current);
    if (level >= 2) {
        bool stopped = false;
        if (OwnChaseStep(context, say, root, stopped)) return true;
        if (stopped) return false;
    }
    if (level >= 3 && OpponentChaseStep(context, say, root)) return true;
    return StandardStep(context, say, root, level);
}

std::string MoveText(CellIndex cell) {
    const CellCoord c = CoordOf(cell);
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d,%d)に打ちます。", c.x, c.y, c.z);
    return text;
}

std::string ThinkingTimeText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "考慮時間＝%.2f秒", seconds);
    return text;
}

}  // namespace zandrik
