/*
 * Adds the review action and the puzzle menu to the window and carries out their commands on the
 * live game, which is reached only through the GameAccess callbacks. A review works on a copy of
 * the record, and a position chosen in the review window is shown only while the live record still
 * agrees with that copy. A puzzle is loaded into the game as its record, after which board clicks
 * pass through takeClick, which keeps the puzzle and the game in step.
 */
#include "app/learning_commands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cstring>


using zandrik::CellIndex;
using zandrik::puzzles::EmbeddedPuzzles;

LearningCommands::LearningCommands(QMainWindow* window, QMenu* recordMenu, QAction* before,
                                   GameAccess game)
    : QObject(window),
      window_(window),
      game_(std::move(game)),
      review_(new ReviewWindow(window)),
      puzzle_(new PuzzlePlay(this)) {
    recordMenu->addSeparator();
    reviewAction_ = recordMenu->addAction(tr("解析(&A)"), this, &LearningCommands::reviewGame);
    reviewAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    reviewAction_->setStatusTip(tr("この対局を一手ずつ振り返り、勝ちを逃した手と敗着を示します"));

    // insertMenu does not take ownership, so the menu bar is given as the parent.
    QMenu* puzzles = new QMenu(tr("問題(&Q)"), window->menuBar());
    window->menuBar()->insertMenu(before, puzzles);
    choosePuzzleAction_ =
        puzzles->addAction(tr("問題を選ぶ...(&C)"), this, &LearningCommands::choosePuzzle);
    choosePuzzleAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    todaysPuzzleAction_ =
        puzzles->addAction(tr("今日の問題(&T)"), this, &LearningCommands::openTodaysPuzzle);

    connect(review_, &ReviewWindow::positionChosen, this, &LearningCommands::showReviewedPosition);
}

LearningCommands::~LearningCommands() = default;

void LearningCommands::reviewGame() {
    const std::vector<CellIndex> record = game_.record();
    if (record.empty()) {
        game_.showStatus(tr("解析する手がありません"));
        return;
    }
    // This copy is what showReviewedPosition later compares the live record with.
    reviewedGame_ = record;
    review_->show();
    review_->raise();
    review_->review(record);
}

void LearningCommands::showReviewedPosition(int moves) {
    const std::vector<CellIndex> record = game_.record();
    // Only the first `moves` moves must agree. After a 20-move review, a record cut to 12 moves
    // still allows move 10 but refuses move 15. The length tests come first, keeping std::equal
    // inside both vectors.
    const bool same = moves <= static_cast<int>(record.size()) &&
                      moves <= static_cast<int>(reviewedGame_.size()) &&
                      std::equal(record.begin(), record.begin() + moves, reviewedGame_.begin());
    if (!same) {
        game_.showStatus(tr("解析のあとで棋譜が変わりました。解析し直してください"));
        return;
    }
    if (!game_.stepTo(moves))
        game_.showStatus(tr("コンピュータが考えています。止めるにはストップ（Esc）"));
}

void LearningCommands::choosePuzzle() {
    PuzzleChooser chooser(EmbeddedPuzzles(), solved_,
                          today_.isValid() ? today_ : QDate::currentDate(), window_);
    if (chooser.exec() != QDialog::Accepted) return;
    startPuzzle(chooser.chosenPuzzle());
}

void LearningCommands::openTodaysPuzzle() {
    startPuzzle(PuzzleOfDay(EmbeddedPuzzles(), today_.isValid() ? today_ : QDate::currentDate()));
}

void LearningCommands::startPuzzle(int index) {
    const auto& set = EmbeddedPuzzles();
    if (index < 0 || index >= static_cast<int>(set.size())) return;
    const zandrik::puzzles::Puzzle& puzzle = set[index];
    // The game must take the position before the puzzle starts: with another board on view, the
    // next click would fail takeClick's comparison and leave the puzzle.
    if (!game_.setRecord(puzzle.moves, static_cast<int>(puzzle.moves.size()))) {
        game_.showStatus(tr("コンピュータが考えています。止めるにはストップ（Esc）"));
        return;
    }
    puzzle_->start(puzzle);
    game_.showStatus(puzzle_->statusText());
}

bool LearningCommands::takeClick(CellIndex cell) {
    if (!puzzle_->isPlaying()) return false;
    // A board stepped, cleared or loaded since has left the puzzle.
    const zandrik::Board& board = game_.position();
    if (std::memcmp(board.Cells, puzzle_->position().Cells, sizeof board.Cells) != 0) {
        puzzle_->leave();
        return false;
    }
    // The range test guards the index after it. A refused cell leaves the puzzle running.
    if (cell >= zandrik::kCells || board.Cells[cell] != 0) return false;
    // The puzzle judges the move first, then the game repeats it. The reply is played only in
    // PlayerToMove, so both boards match again at the next click.
    const int reply = puzzle_->play(cell);
    game_.play(cell);
    switch (puzzle_->state()) {
        case PuzzlePlay::State::PlayerToMove:
            game_.play(static_cast<CellIndex>(reply));
            game_.showStatus(puzzle_->statusText());
            break;
        case PuzzlePlay::State::Solved:
            puzzleSolved();
            break;
        case PuzzlePlay::State::Failed:
            puzzleFailed();
            break;
    }
    return true;
}

void LearningCommands::puzzleSolved() {
    solved_.insert(PuzzleKey(puzzle_->puzzle()));
    game_.showStatus(puzzle_->statusText());
}

// The solution takes the record's place, shown from the puzzle's position:
// → steps through it.
void LearningCommands::puzzleFailed() {
    const QString text = puzzle_->statusText();
    // Showing as many moves as the puzzle has opens the solution at its starting position.
    game_.setRecord(puzzle_->solutionGame(), static_cast<int>(puzzle_->puzzle().moves.size()));
    game_.showStatus(text);
}
