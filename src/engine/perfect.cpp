/*
 * Chooses the level 4 move and words the solver's verdicts for the commentary. ThinkPerfect asks
 * the solver first, then tries the first player's proof move, and only then lets SolvedStep map
 * the verdict to a step; the step Level3 passes the same context on to the ordinary thinking
 * routine. The verdict texts build on one another, from VerdictText through ExactVerdictText to
 * PerfectReadingText, and VerdictOfReadingText takes the last apart again, so those two must keep
 * using the same patterns. Nothing is stored here between calls.
 */
#include "engine/perfect.h"

#include "engine/texts.h"

namespace zandrik {
namespace {

bool Stopped(const ThinkContext& context) {
    return context.stop != nullptr && context.stop->load();
}

// Whether the side to move faces a three of the opponent's: one reply matters, or none.
bool FacesAThree(const Board& board) {
    // The counter read is that of the side not to move: with side 1 to move, SecondThrees.
    return (board.SideToMove == 1 ? board.SecondThrees : board.FirstThrees) > 0;
}

std::string StepText(PerfectStep step) {
    switch (step) {
        case PerfectStep::FirstProof:
            return Tr("Commentary", "必勝手順に従います。");
        case PerfectStep::Win:
            return Tr("Commentary", "勝ち手順を発見しました。");
        case PerfectStep::Resist:
            return Tr("Commentary", "最も長くねばります。");
        case PerfectStep::KeepDraw:
            return Tr("Commentary", "引き分けを守ります。");
        default:
            return Tr("Commentary", "レベル３で考えます。");
    }
}

}  // namespace

PerfectStep SolvedStep(const Board& board, const SolveResult& solved) {
    // An answer whose move cannot be placed counts as no answer, so every step but Level3
    // guarantees that solved.move is an empty cell. ThinkPerfect plays it without testing again.
    if (solved.verdict == SolveVerdict::Unknown || !Playable(board, solved.move))
        return PerfectStep::Level3;
    if (solved.verdict == SolveVerdict::Draw) return PerfectStep::KeepDraw;
    if (WinsFor(solved, board.SideToMove)) return PerfectStep::Win;
    // Lost, with more than one reply that matters: level 3's move, which the winners convert less
    // often than the move of the proof's longest line (solver_bench's LevelFourDecisions, 1,000
    // games a pairing: level 4 in the second seat won 740, 898 and 86 against levels 1, 2 and 3
    // with level 3's move here, 717, 847 and 95 with the proof's).
    return FacesAThree(board) ? PerfectStep::Resist : PerfectStep::Level3;
}

bool Playable(const Board& board, int cell) {
    // The range tests must come before the array access: callers pass -1 for "no move", which
    // would otherwise index Cells.
    return cell >= 0 && cell < kCells && board.Cells[cell] == 0;
}

std::uint64_t SolveBudgetFor(const Board& board) {
    // With 7 stones on the board the budget is 10 nodes, with 8 it is 1500.
    return board.MoveCount < OpeningMoves ? OpeningSolveBudget : PerfectSolveBudget;
}

// False does not mean that the other side wins: Draw and Unknown give false for both sides.
bool WinsFor(const SolveResult& result, Side side) {
    return (result.verdict == SolveVerdict::First && side == 1) ||
           (result.verdict == SolveVerdict::Second && side == 2);
}

std::string VerdictText(const SolveResult& result) {
    switch (result.verdict) {
        case SolveVerdict::First:
        case SolveVerdict::Second: {
            const bool first = result.verdict == SolveVerdict::First;
            // A negative length means the winner is known but not how soon, so no number is given.
            if (result.plies < 0)
                return first ? Tr("Verdict", "先手必勝") : Tr("Verdict", "後手必勝");
            // One move has a text of its own, for the languages that count
            // one differently from many.
            if (result.plies == 1)
                return first ? Tr("Verdict", "先手必勝（あと1手以内）")
                             : Tr("Verdict", "後手必勝（あと1手以内）");
            return Arg(first ? Tr("Verdict", "先手必勝（あと%1手以内）")
                             : Tr("Verdict", "後手必勝（あと%1手以内）"),
                       {std::to_string(result.plies)});
        }
        case SolveVerdict::Draw:
            return Tr("Verdict", "引き分け");
        default:
            return Tr("Verdict", "未解決");
    }
}

std::string ExactVerdictText(const SolveResult& result) {
    // Only an exact length may drop "以内": 3 plies read "あと3手" when exact and "あと3手以内" when a
    // bound. Everything else, draws included, keeps VerdictText's words.
    if (!result.exact || result.plies < 0 ||
        (result.verdict != SolveVerdict::First && result.verdict != SolveVerdict::Second))
        return VerdictText(result);
    const bool first = result.verdict == SolveVerdict::First;
    if (result.plies == 1)
        return first ? Tr("Verdict", "先手必勝（あと1手）") : Tr("Verdict", "後手必勝（あと1手）");
    return Arg(
        first ? Tr("Verdict", "先手必勝（あと%1手）") : Tr("Verdict", "後手必勝（あと%1手）"),
        {std::to_string(result.plies)});
}

std::string PerfectCheckText() {
    return Tr("Commentary", "「完全読み」をチェックします。");
}

std::string PerfectReadingText(const SolveResult& result) {
    return result.verdict == SolveVerdict::Unknown
               ? Tr("Commentary", "読み切れませんでした。")
               : Arg(Tr("Commentary", "%1です。"), {ExactVerdictText(result)});
}

// Matches against the texts Tr returns now, so the line must have been built from the same ones.
std::optional<std::string> VerdictOfReadingText(const std::string& line) {
    if (line == Tr("Commentary", "読み切れませんでした。")) return Tr("Verdict", "未解決");
    const std::string pattern = Tr("Commentary", "%1です。");
    const std::size_t at = pattern.find("%1");
    if (at == std::string::npos) return std::nullopt;
    const std::string before = pattern.substr(0, at);
    const std::string after = pattern.substr(at + 2);
    // The length test comes first: it keeps the subtractions below from wrapping, stops prefix and
    // suffix from overlapping, and rejects an empty verdict. With the pattern "%1です。" the prefix
    // is empty, and "引き分けです。" yields "引き分け".
    if (line.size() <= before.size() + after.size() ||
        line.compare(0, before.size(), before) != 0 ||
        line.compare(line.size() - after.size(), after.size(), after) != 0)
        return std::nullopt;
    return line.substr(before.size(), line.size() - before.size() - after.size());
}

std::string MissedWinText(Side side, CellIndex played, CellIndex winning) {
    return Arg(side == 1 ? Tr("Verdict", "先手は%1で勝ちを逃しました。%2なら勝ちでした。")
                         : Tr("Verdict", "後手は%1で勝ちを逃しました。%2なら勝ちでした。"),
               {CellText(played), CellText(winning)});
}

Decision ThinkPerfect(const ThinkContext& context, Solver& solver, PerfectDecision* perfect,
                      std::uint64_t budget) {
    PerfectDecision local;
    PerfectDecision& d = perfect != nullptr ? *perfect : local;
    // Clears what an earlier decision left in the caller's object, so the early return on a stop
    // leaves step at Stopped and move at -1.
    d = {};
    const Board& board = *context.board;
    const auto report = [&context](const std::string& text, bool lineBreak) {
        // Calling an empty std::function throws, hence the test.
        if (context.report) context.report(text, lineBreak);
    };
    report("", true);
    report(ThinkHeader(board), true);
    report(PerfectCheckText(), true);
    d.solved = solver.Solve(board, budget != 0 ? budget : SolveBudgetFor(board), context.stop);
    if (Stopped(context)) return {};
    report(PerfectReadingText(d.solved), true);

    // The proof's move stands where the solver does not say otherwise.
    const bool proofHolds =
        d.solved.verdict == SolveVerdict::First || d.solved.verdict == SolveVerdict::Unknown;
    // A verdict of Second or Draw contradicts a first player's win, so the proof is not consulted;
    // -1 then fails Playable and SolvedStep decides.
    const int proofMove = proofHolds ? PerfectFirstMove(board) : -1;
    d.step = Playable(board, proofMove) ? PerfectStep::FirstProof : SolvedStep(board, d.solved);
    report(StepText(d.step), true);
    if (d.step == PerfectStep::Level3) {
        // Returned whole, so the chase counters of that search reach the caller. An undecided
        // result means a stop, which replaces the step Level3.
        const Decision decision = ThinkWithoutHeader(context, 3);
        if (!decision.decided)
            d.step = PerfectStep::Stopped;
        else
            d.move = decision.move;
        return decision;
    }
    d.move = d.step == PerfectStep::FirstProof ? proofMove : d.solved.move;
    Decision decision;
    decision.decided = true;
    decision.move = static_cast<CellIndex>(d.move);
    if (context.outcome != nullptr) {
        // Reported as a single move, not a draw among ties, so the list holds just that cell.
        context.outcome->fromTieList = false;
        context.outcome->ties.assign(1, decision.move);
    }
    return decision;
}

Decision ThinkAtLevel(const ThinkContext& context, int level, Solver& solver) {
    if (level == PerfectLevel) return ThinkPerfect(context, solver);
    return Think(context, level);
}

}  // namespace zandrik
