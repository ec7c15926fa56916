/*
 * Prints a finished review of one game. ReadGame brings either source, a record file or a move
 * list, to the same checked list of moves; ReviewGame judges them all with one solver, and only
 * then are the lines written, numbered from 1. CheckReviewOptions has to pass first, because
 * ReadGame relies on exactly one source being there.
 */
#include "tools/review_command.h"

#include "engine/review.h"
#include "engine/texts.h"
#include "game/record_file.h"
#include "tools/solve_command.h"

namespace zandrik::tool {

namespace {

// The game to review: a record file, or a move list checked by the record
// reader's own rules (a cell twice, a move after the game was decided).
bool ReadGame(const ThinkOptions& options, std::vector<CellIndex>& moves, std::string& error) {
    if (options.recordFile) return LoadRecordFile(*options.recordFile, moves, error);
    std::vector<CellIndex> listed;
    // Without a record file options.moves must be set, as it is read without a test. The steps
    // stop at the first failure, so error holds that step's reason when the option's name is put
    // in front.
    if (!ParseMoveList(*options.moves, listed, error) ||
        !ParseRecord(FormatRecord(listed), moves, error)) {
        error = "--moves: " + error;
        return false;
    }
    return true;
}

}  // namespace

bool CheckReviewOptions(const ThinkOptions& o, bool levelGiven, int sources, std::string& error) {
    // A budget is let through here, whereas CheckSolveOptions accepts one only together with
    // --solve.
    if (levelGiven || o.solve || o.prove || o.verifyBook || o.checkPuzzles) {
        error = Tr("Review",
                   "--review はほかの --level、--solve、--prove、--verify-book、--check-puzzles "
                   "と一緒には指定できません");
        return false;
    }
    // --positions is refused by name, since it could be the one source that the count allows.
    if (o.positions || sources != 1) {
        error = Tr("Review",
                   "--review には --moves LIST か対局データの FILE をひとつだけ指定してください");
        return false;
    }
    if (o.writeBook || o.book) {
        error = Tr("Review", "--review には --write-book も --book も指定できません");
        return false;
    }
    return true;
}


int RunReviewCommand(const ThinkOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<CellIndex> moves;
    std::string error;
    if (!ReadGame(options, moves, error)) {
        err << "zandrik-think: " << error << "\n";
        return 2;
    }
    Solver solver;
    // The lines at the end: a later move can settle an earlier verdict.
    const std::vector<ReviewedMove> review =
        ReviewGame(moves, solver, {}, nullptr, options.budget ? *options.budget : kReviewBudget);
    for (std::size_t i = 0; i < review.size(); ++i)
        out << ReviewLineText(static_cast<int>(i + 1), review[i]);
    // The status says only that the game was read and reviewed; a move marked as a mistake does
    // not change it.
    return 0;
}

std::string ReviewUsageText() {
    // The default budget is filled in from kReviewBudget, so the help follows the constant.
    return Arg(
        Tr("Review",
           "       zandrik-think --review [--budget NODES] (--moves LIST | FILE)\n"
           "  --review          対局の各手の前後の形勢（先手必勝／後手必勝／引き分け／未解決）を 1 "
           "行ずつ出し、\n"
           "                    勝ちを逃した手と敗着に印とそれを守れた手をつける\n"
           "  --budget NODES    --review で: 1 局面に調べてよい局面数（省略時 %1）\n"),
        {std::to_string(kReviewBudget)});
}

}  // namespace zandrik::tool
