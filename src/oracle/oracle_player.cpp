/*
 * Chooses a computer move by playing moves out on copies of the board. Think runs a Decider, which
 * takes an immediate win or block first, then looks for its own winning chain of threes, then for
 * the opponent's, and falls back on a fixed-depth search. Search and Evaluate score for the side
 * to move, so a caller one move up negates the result. The chase searches of a decision share one
 * set of counters.
 */
#include "oracle/oracle_player.h"

#include <cstdio>

#include "engine/texts.h"

namespace zandrik::oracle {

namespace {

// The flag is written by another thread, so every check loads it afresh.
bool Stopped(const StopFlag* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

int ThreesOf(const Board& b, Side side) {
    return side == 1 ? b.FirstThrees : b.SecondThrees;
}
int TwosOf(const Board& b, Side side) {
    return side == 1 ? b.FirstTwos : b.SecondTwos;
}
int OnesOf(const Board& b, Side side) {
    return side == 1 ? b.FirstOnes : b.SecondOnes;
}
Side Opponent(Side side) {
    return side == 1 ? 2 : 1;
}
LineState TwoState(Side side) {
    return side == 1 ? FirstTwo : SecondTwo;
}
LineState ThreeState(Side side) {
    return side == 1 ? FirstThree : SecondThree;
}

// Anything but 1 counts as the second player, as in the evaluation.
Side Mover(const Board& b) {
    return b.SideToMove == 1 ? 1 : 2;
}

int FirstEmptyCell(const Board& b, int line) {
    for (CellIndex cell : LineCells[line])
        if (b.Cells[cell] == 0) return cell;
    return -1;
}

// Calls visit(cell) for every empty cell of the side's two-stone lines, by
// ascending line and along each line; a cell on several such lines comes
// once per line. Stops early when visit returns true.
template <typename Visit>
bool ForEachTwoLineCell(const Board& b, Side side, Visit visit) {
    // FindLine resumes at line + 1, so the board must stay unchanged during the walk; the visitors
    // play on copies of it.
    const LineState two = TwoState(side);
    for (int line = FindLine(b, two, 0); line >= 0; line = FindLine(b, two, line + 1)) {
        for (CellIndex cell : LineCells[line]) {
            if (b.Cells[cell] != 0) continue;
            if (visit(cell)) return true;
        }
    }
    return false;
}

}  // namespace

// A single opposing three can still be blocked and costs 20; two cannot both be. With ones 5 to 4,
// twos 2 to 1 and one opposing three the score is 1 + 10 - 20 = -9. Search settles threes before
// calling this, so from there only ones and twos count.
int Evaluate(const Board& board) {
    const Side own = Mover(board);
    const Side opp = Opponent(own);
    if (ThreesOf(board, own) > 0) return WinScore;
    const int oppThrees = ThreesOf(board, opp);
    if (oppThrees >= 2) return LossScore;
    return (OnesOf(board, own) - OnesOf(board, opp)) +
           10 * (TwosOf(board, own) - TwosOf(board, opp)) - 20 * oppThrees;
}

// Plain negamax without pruning, where `depth` counts free moves only. The 0 returned on a stop is
// a placeholder, not a score.
int Search(const Board& board, int depth, const StopFlag* stop) {
    Board copy = board;
    const Side own = Mover(copy);
    if (ThreesOf(copy, own) > 0) return WinScore;
    // A forced block costs no depth, so chains of blocks are followed to the end.
    if (ThreesOf(copy, Opponent(own)) > 0) {
        // With two opposing threes only one is blocked; the recursive call then finds the other as
        // the mover's own and returns WinScore, negated here to a loss.
        BlockThree(copy);
        return -oracle::Search(copy, depth, stop);
    }
    if (depth == 0) return oracle::Evaluate(copy);
    if (copy.Result == Draw) return 0;

    int max = NoScore;
    // The first level with any candidate is searched alone. NoScore remains when no level has one.
    for (int level = 3; level <= 6; ++level) {
        int count = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            if (Stopped(stop)) return 0;
            const auto c = static_cast<CellIndex>(cell);
            if (copy.Cells[c] != 0 || !IsCandidate(copy, c, level)) continue;
            ++count;
            Board child = copy;
            PlayMove(child, c);
            const int v = -oracle::Search(child, depth - 1, stop);
            if (v > max) max = v;
        }
        if (count > 0) break;
    }
    return max;
}

// Tries the moves that make a three for the side to move and returns the first that ChaseWins
// confirms. A result of -1 proves there is no chase only if no stop was set and cutOff is still
// false, so callers clear that flag before each call.
int FindChase(const Board& board, int depth, const StopFlag* stop, ChaseCounters& counters) {
    const Board copy = board;
    int found = -1;
    // The three made here is the first of the chase, so the depth passes on whole.
    ForEachTwoLineCell(copy, Mover(copy), [&](CellIndex cell) {
        Board child = copy;
        PlayMove(child, cell);
        if (!oracle::ChaseWins(child, depth, stop, counters)) return false;
        found = cell;
        return true;
    });
    return found;
}

// Tells whether the side that just moved wins by threes alone, with the side to move held to
// forced blocks. Depth 0 returns false with cutOff set, meaning unknown rather than refuted.
bool ChaseWins(const Board& board, int depth, const StopFlag* stop, ChaseCounters& counters) {
    Board copy = board;
    if (Stopped(stop)) return false;
    if (depth == 0) {
        counters.cutOff = true;
        return false;
    }
    ++counters.nodes;
    const Side defender = Mover(copy);
    const Side attacker = Opponent(defender);
    // A defender with a three completes four instead of blocking.
    if (ThreesOf(copy, defender) > 0) return false;
    if (ThreesOf(copy, attacker) == 0) return false;
    BlockThree(copy);
    if (ThreesOf(copy, attacker) > 0) return true;  // it had two; one is left to complete
    if (ThreesOf(copy, defender) > 0) {
        // The block made a counter-three: the attacker must answer it, and the
        // chase goes on only if that answer happens to make a new three.
        BlockThree(copy);
        return oracle::ChaseWins(copy, depth - 1, stop, counters);
    }
    // Neither side has a three now and the attacker is to move. One winning continuation is
    // enough, since the defender's replies are forced.
    return ForEachTwoLineCell(copy, attacker, [&](CellIndex cell) {
        Board child = copy;
        PlayMove(child, cell);
        return oracle::ChaseWins(child, depth - 1, stop, counters);
    });
}

// Nodes add up over all depths, while cutOff describes the last one alone. ChaseYesScore therefore
// means that the last iteration found a chase without meeting the depth limit; a cut branch makes
// it ChaseMaybeScore, even when a chase was found.
int OpponentChaseVerdict(const Board& board, const StopFlag* stop, ChaseCounters& counters) {
    counters.nodes = 0;
    for (int depth = 1;; ++depth) {
        counters.cutOff = false;
        const int found = oracle::FindChase(board, depth, stop, counters);
        if (found == -1 && !counters.cutOff) return 0;
        // A found chase does not end the deepening; only the budget does, and
        // the budget itself still allows one more iteration.
        if (counters.nodes > OpponentChaseBudget) break;
    }
    return counters.cutOff ? ChaseMaybeScore : ChaseYesScore;
}

namespace {

// Cells tied for the best score of one loop, in the order they were met.
class TieList {
  public:
    // A better score empties the list before the equality test adds the cell: scores 3, 5, 5, 4
    // leave the second and third cells. A cell entered twice, being on two lines, holds two places
    // in the later draw.
    void Enter(CellIndex cell, int score) {
        if (score > best_) {
            best_ = score;
            cells_.clear();
        }
        if (score == best_) cells_.push_back(cell);
    }
    int Best() const { return best_; }
    bool Empty() const { return cells_.empty(); }
    const std::vector<CellIndex>& Cells() const { return cells_; }

  private:
    int best_ = NoScore;
    std::vector<CellIndex> cells_;
};

class Decider {
  public:
    Decider(const ThinkContext& context, int level)
        : ctx_(context),
          board_(*context.board),
          level_(level),
          own_(Mover(board_)),
          opp_(Opponent(own_)) {}

    bool Run();
    CellIndex chosen() const { return chosen_; }
    // What the decision's last chase search left in the counters.
    const ChaseCounters& chase() const { return chase_; }

  private:
    bool OwnThree();
    bool OpponentThree();
    enum class Chase { Found, None, Stopped };
    Chase OwnChase();
    bool OpponentChase();
    bool StandardSearch();

    void Rank(const TieList& blocking);
    void MakeThrees();

    void Report(const std::string& text, bool lineBreak) const {
        if (ctx_.report) ctx_.report(text, lineBreak);
    }
    void Trace(int number, char separator, CellIndex cell, int score) const;
    bool Stopped() const { return oracle::Stopped(ctx_.stop); }
    int ScoreAfter(CellIndex cell, int depth) const;

    void ChooseSingle(CellIndex cell);
    void ChooseFrom(const TieList& ties);

    // Borrowed, so the context must outlive the Decider. The order of the members below matters:
    // own_ is computed from board_, and opp_ from own_.
    const ThinkContext& ctx_;
    const Board board_;
    const int level_;
    const Side own_;
    const Side opp_;
    CellIndex chosen_ = 0;
    ChaseCounters chase_;
};

void Decider::Trace(int number, char separator, CellIndex cell, int score) const {
    if (!ctx_.debugTrace) return;
    const CellCoord c = CoordOf(cell);
    char text[64];
    std::snprintf(text, sizeof text, "%2d%c(%d,%d,%d)=%d", number, separator, c.x, c.y, c.z, score);
    Report(text, true);
}

// After PlayMove the opponent is to move and Search scores for that side, hence the minus.
int Decider::ScoreAfter(CellIndex cell, int depth) const {
    Board b = board_;
    PlayMove(b, cell);
    return -oracle::Search(b, depth, ctx_.stop);
}

// NoScore marks a move that was forced or proven rather than compared by score.
void Decider::ChooseSingle(CellIndex cell) {
    chosen_ = cell;
    if (ctx_.outcome == nullptr) return;
    ctx_.outcome->fromTieList = false;
    ctx_.outcome->bestScore = NoScore;
    ctx_.outcome->ties.assign(1, cell);
}

// The list must not be empty, since a cell is drawn from it by index.
void Decider::ChooseFrom(const TieList& ties) {
    const auto& cells = ties.Cells();
    chosen_ = cells[ctx_.random->Next(static_cast<int>(cells.size()))];
    if (ctx_.outcome == nullptr) return;
    ctx_.outcome->fromTieList = true;
    ctx_.outcome->bestScore = ties.Best();
    ctx_.outcome->ties = cells;
}

// The order matters: completing four beats blocking, and the chase searches expect a board without
// threes. Level 1 goes straight on to the standard search, level 2 adds its own chase, level 3 and
// up the opponent's.
bool Decider::Run() {
    Report("", true);
    Report(Arg(Tr("Commentary", "----- 思考ルーチン開始(%1) ------"),
               {std::to_string(board_.MoveCount + 1)}),
           true);
    if (OwnThree() || OpponentThree()) return true;
    if (level_ >= 2) {
        const Chase chase = OwnChase();
        if (chase == Chase::Found) return true;
        if (chase == Chase::Stopped) return false;
    }
    if (level_ >= 3 && OpponentChase()) return true;
    return StandardSearch();
}

bool Decider::OwnThree() {
    if (ThreesOf(board_, own_) == 0) return false;
    Report(Tr("Commentary", "３がありました。私の勝です。"), true);
    ChooseSingle(
        static_cast<CellIndex>(FirstEmptyCell(board_, FindLine(board_, ThreeState(own_), 0))));
    return true;
}

bool Decider::OpponentThree() {
    const int threes = ThreesOf(board_, opp_);
    if (threes == 0) return false;
    Report(threes == 1 ? Tr("Commentary", "相手の３をとめます。")
                       : Tr("Commentary", "相手に３が複数ありますが1つは止めます。"),
           true);
    ChooseSingle(
        static_cast<CellIndex>(FirstEmptyCell(board_, FindLine(board_, ThreeState(opp_), 0))));
    return true;
}

// Deepening by one finds a chase with the fewest steps first. A depth where nothing was cut off
// has seen every chain, so going deeper could not find more.
Decider::Chase Decider::OwnChase() {
    chase_.nodes = 0;
    Report(Tr("Commentary", "「３追い」をチェックします。"), true);
    for (int depth = 1;; ++depth) {
        if (Stopped()) return Chase::Stopped;
        chase_.cutOff = false;
        const int found = oracle::FindChase(board_, depth, ctx_.stop, chase_);
        if (found >= 0) {
            Report(Tr("Commentary", "勝ち手順を発見しました。"), true);
            ChooseSingle(static_cast<CellIndex>(found));
            return Chase::Found;
        }
        if (!chase_.cutOff) {
            Report(Tr("Commentary", "ありません。"), true);
            return Chase::None;
        }
        // The budget is looked at only between iterations; the last may run past it.
        if (chase_.nodes >= OwnChaseBudget) {
            Report(Tr("Commentary", "発見できませんでした。"), true);
            return Chase::None;
        }
    }
}

bool Decider::OpponentChase() {
    Report(Tr("Commentary", "相手の「３追い」をチェックします。"), true);
    Board switched = board_;
    // Handing the turn to the opponent asks what happens if this side does nothing. A verdict
    // other than 0 implies that the opponent has a two-stone line, so the list filled below cannot
    // be empty.
    switched.SideToMove = opp_;
    const int verdict = oracle::OpponentChaseVerdict(switched, ctx_.stop, chase_);
    if (verdict == 0) {
        Report(Tr("Commentary", "ありません。"), true);
        return false;
    }
    Report(verdict == ChaseYesScore ? Tr("Commentary", "あります。")
                                    : Tr("Commentary", "あるかも知れません。"),
           true);
    Report(Tr("Commentary", "阻止手順："), false);

    TieList blocking;
    int number = 0;
    ForEachTwoLineCell(board_, opp_, [&](CellIndex cell) {
        Board b = board_;
        PlayMove(b, cell);
        const int score = oracle::OpponentChaseVerdict(b, ctx_.stop, chase_);
        Trace(++number, '.', cell, score);
        Report("*", false);
        blocking.Enter(cell, score);
        return false;
    });
    Report("", true);

    // TieList keeps the highest verdict, so these branches need 0 to rank above ChaseMaybeScore,
    // and that above ChaseYesScore.
    if (blocking.Best() == 0) {
        Report(Tr("Commentary", "阻止します："), false);
        Rank(blocking);
        return true;
    }
    if (blocking.Best() == ChaseMaybeScore) {
        Report(Tr("Commentary", "阻止できるかどうか分かりません。"), true);
        Rank(blocking);
        return true;
    }
    Report(Tr("Commentary", "阻止できません。"), true);
    if (TwosOf(board_, own_) > 0)
        MakeThrees();
    else
        Rank(blocking);
    return true;
}

// Separates equally good blocks by a depth 2 search and draws among those that still tie.
void Decider::Rank(const TieList& blocking) {
    TieList ranked;
    const auto& cells = blocking.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int score = ScoreAfter(cells[i], 2);
        Report("*", false);
        Trace(static_cast<int>(i), ':', cells[i], score);
        ranked.Enter(cells[i], score);
    }
    Report("", true);
    ChooseFrom(ranked);
}

void Decider::MakeThrees() {
    Report(Tr("Commentary", "３を作ってねばります。"), true);
    TieList ties;
    for (int cell = 0; cell < kCells; ++cell) {
        const auto c = static_cast<CellIndex>(cell);
        if (board_.Cells[c] != 0 || !IsCandidate(board_, c, 1)) continue;
        const int score = ScoreAfter(c, 2);
        // The number is the length of the current tie list, not a running count: scores 5, 5, 7, 4
        // print 0, 1, 2, 1.
        Trace(static_cast<int>(ties.Cells().size()), ':', c, score);
        ties.Enter(c, score);
    }
    ChooseFrom(ties);
    if (ties.Best() == LossScore) Report(Tr("Commentary", "負けそうです。"), true);
}

bool Decider::StandardSearch() {
    Report(Tr("Commentary", "標準："), false);
    // Gives 0 while fewer than four stones lie, otherwise 0 at level 1 up to 3 at level 4. The
    // level must be at least 1, because a negative depth never meets the depth == 0 test in
    // Search.
    const int depth = board_.MoveCount < 4 ? 0 : level_ - 1;
    for (int level = 3; level <= 6; ++level) {
        TieList ties;
        int number = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            if (Stopped()) return false;
            const auto c = static_cast<CellIndex>(cell);
            if (board_.Cells[c] != 0 || !IsCandidate(board_, c, level)) continue;
            const int score = ScoreAfter(c, depth);
            Trace(++number, '.', c, score);
            Report("*", false);
            ties.Enter(c, score);
        }
        if (!ties.Empty()) {
            Report("", true);
            ChooseFrom(ties);
            return true;
        }
    }
    return false;
}

}  // namespace

// The context needs a board and a random source; stop, report and outcome may be absent. Check
// `decided` before `move`, which stays 0, itself a valid cell, when nothing was chosen. The node
// count covers only the last chase check, as each one restarts it.
Decision Think(const ThinkContext& context, int level) {
    Decider decider(context, level);
    Decision decision;
    decision.decided = decider.Run();
    decision.move = decider.chosen();
    decision.chaseNodes = decider.chase().nodes;
    decision.chaseCutOff = decider.chase().cutOff;
    return decision;
}

}  // namespace zandrik::oracle
