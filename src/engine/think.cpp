// The decision: Think and its steps in turn. A three on the board decides at
// once (the own-three and block-three steps); then the own-chase step (level
// 2 and up), the opponent-chase step (level 3) and the standard step.
//
// Each loop of the decision enters its cells into a tie list under one rule:
// a greater score restarts the list, an equal one is appended. With the
// trace on, every score is shown, so the entries are scored in list order
// with a full window. Without it only the final tie list can be seen, and
// that is the entries whose score equals the maximum, in list order; so the
// cells are searched best guess first and each with a window that is exact
// from the best so far upwards: a score below it fails low and is known only
// as "below the maximum", which is all the list needs.
#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

#include "engine/commentary.h"
#include "engine/player.h"
#include "engine/search.h"
#include "engine/series.h"
#include "engine/texts.h"
#include "engine/verdict.h"

namespace zandrik {
namespace detail {
namespace {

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

void Decide(const ThinkContext& context, Decision& decision, CellIndex cell) {
    decision.move = cell;
    if (context.outcome != nullptr) *context.outcome = ThinkOutcome{false, NoScore, {cell}};
}

void DecideFrom(const ThinkContext& context, Decision& decision, const TieList& list) {
    decision.move = Draw(context, list);
    if (context.outcome != nullptr)
        *context.outcome = ThinkOutcome{true, list.best, {list.cells.begin(), list.cells.end()}};
}

Pos After(const Pos& p, CellIndex cell) {
    Pos child = p;
    Play(child, cell);
    return child;
}

// Scores −Search(position after the entry, depth) for every entry of a list
// and returns the tie list the plain loop would build, exact or windowed as
// the head of this file says. `each(i, score)` runs once per entry. `stop` is
// looked at before each entry when `checkStop` is set; it ends the loop and
// sets `stopped`.
template <typename Each>
TieList ScoreEntries(const Pos& root, const CellSequence& entries, int depth, bool exact,
                     const StopFlag* stop, bool checkStop, bool& stopped, Each each) {
    TieList list;
    // The entries' searches are siblings and share the killers.
    SearchRun run{stop};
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
                score[cell] = -SearchWindow(After(root, cell), depth, -kInfinity, kInfinity, run);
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
        order[guessed++] = {cell, -ForcedValue(After(root, cell)), i};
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
        const int s = -SearchWindow(After(root, g.cell), depth, -kInfinity, 1 - best, run);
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

void RankTieList(const ThinkContext& context, Decision& decision, const Commentary& say,
                 const Pos& root, const CellSequence& entries) {
    bool stopped = false;
    const TieList ranked = ScoreEntries(root, entries, 2, context.debugTrace, context.stop, false,
                                        stopped, [&](int i, int score) {
                                            say.Say(msg::kStar, false);
                                            say.Trace("%2d:(%d,%d,%d)=%d", i, entries[i], score);
                                        });
    say.Say(msg::kEnd, true);
    DecideFrom(context, decision, ranked);
}

// The opponent-chase step: the opponent's chase, and how to block it if it
// has one, its verdicts counted into `chase`. Returns true when it decided.
bool OpponentChaseStep(const ThinkContext& context, Decision& decision, const Commentary& say,
                       const Pos& root, ChaseCounters& chase) {
    const Board& current = *context.board;
    say.Say(msg::CheckOpponentChase(), true);
    Pos switched = root;
    switched.side ^= 1;
    const int verdict = OpponentVerdict(switched, context.stop, chase);
    if (verdict == 0) {
        say.Say(msg::None(), true);
        return false;
    }
    say.Say(verdict == ChaseYesScore ? msg::ThereIs() : msg::ThereMayBe(), true);
    say.Say(msg::BlockingMoves(), false);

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
                OpponentVerdict(After(root, cell), context.stop, chase, true, true, &probes[cell]);
            known[cell] = true;
            anyNone = anyNone || verdictOf[cell] == 0;
        }
        if (!anyNone)
            for (CellIndex cell : candidates)
                if (verdictOf[cell] == kSomeChase)
                    verdictOf[cell] = OpponentVerdict(After(root, cell), context.stop, chase, false,
                                                      true, &probes[cell]);
    }
    TieList blocks;
    int examined = 0;
    for (CellIndex cell : candidates) {
        if (!known[cell]) {
            verdictOf[cell] = OpponentVerdict(After(root, cell), context.stop, chase);
            known[cell] = true;
        }
        ++examined;
        say.Trace("%2d.(%d,%d,%d)=%d", examined, cell, verdictOf[cell]);
        say.Say(msg::kStar, false);
        blocks.Enter(cell, verdictOf[cell]);
    }
    say.Say(msg::kEnd, true);

    if (blocks.best == 0) {
        say.Say(msg::IBlock(), false);
        RankTieList(context, decision, say, root, blocks.cells);
        return true;
    }
    if (blocks.best == ChaseMaybeScore) {
        say.Say(msg::UnsureToBlock(), true);
        RankTieList(context, decision, say, root, blocks.cells);
        return true;
    }
    say.Say(msg::CannotBlock(), true);
    if (CountLines(root.lines[root.side][1]) == 0) {
        RankTieList(context, decision, say, root, blocks.cells);
        return true;
    }
    say.Say(msg::HoldOn(), true);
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
    DecideFrom(context, decision, list);
    if (list.best == LossScore) say.Say(msg::Losing(), true);
    return true;
}

// The own chase's walk gives up here and leaves the series to the
// iterations.
constexpr int kOwnWalkCap = 4 * OwnChaseBudget;

// The own-chase step: a three chase of our own wins outright, its series
// counted into `chase`. Returns true when it decided, false with `stopped`
// set on a stop.
bool OwnChaseStep(const ThinkContext& context, Decision& decision, const Commentary& say,
                  const Pos& root, ChaseCounters& chase, bool& stopped) {
    say.Say(msg::CheckOwnChase(), true);
    // The series ends at the first iteration that finds a chase, at the first
    // without a cut, or once the node count reaches the budget. Without any
    // chase it is arithmetic.
    const Probe probe = ProbeUnlimited(root, context.stop, 4 * kProbeCap, chase);
    if (WithoutChase(probe)) {
        const bool none = SeriesEndsUncut(probe, OwnChaseBudget, chase);
        say.Say(none ? msg::None() : msg::NotFound(), true);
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
        FirstWinningThreeAtAllDepths(root, probe.used, walk, iterations, &winner);
        if (!walk.halted) {
            const int found = iterations.winFrom;
            const int before =
                std::accumulate(iterations.nodes.begin() + 1, iterations.nodes.begin() + found, 0);
            if (before >= OwnChaseBudget) {
                say.Say(msg::NotFound(), true);
                return false;
            }
            say.Say(msg::Found(), true);
            Decide(context, decision, static_cast<CellIndex>(winner));
            return true;
        }
    }
    chase.nodes = 0;
    for (int depth = 1;; ++depth) {
        if (Stopped(context.stop)) {
            stopped = true;
            return false;
        }
        chase.cutOff = false;
        ChaseRun run{chase, context.stop};
        const int found = FindChaseRun(root, depth, run);
        if (found >= 0) {
            say.Say(msg::Found(), true);
            Decide(context, decision, static_cast<CellIndex>(found));
            return true;
        }
        if (!chase.cutOff) {
            say.Say(msg::None(), true);
            return false;
        }
        if (chase.nodes >= OwnChaseBudget) {
            say.Say(msg::NotFound(), true);
            return false;
        }
    }
}

// The standard step: the standard search over the candidate cells. Returns
// false when a stop request ended it.
bool StandardStep(const ThinkContext& context, Decision& decision, const Commentary& say,
                  const Pos& root, int level) {
    const Board& current = *context.board;
    say.Say(msg::Standard(), false);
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
    DecideFrom(context, decision, list);
    return true;
}

}  // namespace
}  // namespace detail

Decision Think(const ThinkContext& context, int level) {
    const detail::Commentary say(context);
    say.Say(detail::msg::kEnd, true);
    say.Say(ThinkHeader(*context.board), true);
    return ThinkWithoutHeader(context, level);
}

std::string ThinkHeader(const Board& board) {
    return Arg(Tr("Commentary", "----- 思考ルーチン開始(%1) ------"),
               {std::to_string(board.MoveCount + 1)});
}

namespace detail {
namespace {

// The steps in turn, up to the first that decides, the chase steps counting
// into `chase`; false when a stop request ended the decision first.
bool DecideMove(const ThinkContext& context, Decision& decision, ChaseCounters& chase, int level) {
    BuildGeometry();
    const Board& current = *context.board;
    const Commentary say(context);

    const bool first = current.SideToMove == 1;
    if ((first ? current.FirstThrees : current.SecondThrees) > 0) {
        say.Say(msg::OwnThree(), true);
        Decide(context, decision, FirstEmptyOfLowest(current, first ? FirstThree : SecondThree));
        return true;
    }
    const int otherThrees = first ? current.SecondThrees : current.FirstThrees;
    if (otherThrees > 0) {
        say.Say(otherThrees == 1 ? msg::BlockThree() : msg::BlockOneOfThrees(), true);
        Decide(context, decision, FirstEmptyOfLowest(current, first ? SecondThree : FirstThree));
        return true;
    }

    const Pos root = FromBoard(current);
    if (level >= 2) {
        bool stopped = false;
        if (OwnChaseStep(context, decision, say, root, chase, stopped)) return true;
        if (stopped) return false;
    }
    if (level >= 3 && OpponentChaseStep(context, decision, say, root, chase)) return true;
    return StandardStep(context, decision, say, root, level);
}

}  // namespace
}  // namespace detail

Decision ThinkWithoutHeader(const ThinkContext& context, int level) {
    Decision decision;
    ChaseCounters chase;
    decision.decided = detail::DecideMove(context, decision, chase, level);
    decision.chaseNodes = chase.nodes;
    decision.chaseCutOff = chase.cutOff;
    return decision;
}

}  // namespace zandrik
