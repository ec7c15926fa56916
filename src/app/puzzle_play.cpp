/*
 * Carries one puzzle attempt from start to leave, passing moves to the engine and turning its
 * state into signals and status text. Whether attempt_ is set decides if a puzzle is active;
 * puzzle_ outlasts leave, so the solution can still be shown.
 */
#include "app/puzzle_play.h"

#include "engine/player.h"

using zandrik::CellIndex;
using zandrik::puzzles::PuzzleAttempt;

PuzzlePlay::PuzzlePlay(QObject* parent) : QObject(parent) {}
PuzzlePlay::~PuzzlePlay() = default;

void PuzzlePlay::start(const zandrik::puzzles::Puzzle& puzzle) {
    puzzle_ = puzzle;
    attempt_ = std::make_unique<PuzzleAttempt>(puzzle_);
}

void PuzzlePlay::leave() { attempt_.reset(); }

bool PuzzlePlay::isPlaying() const { return attempt_ && attempt_->Progress() == State::PlayerToMove; }

// Also gives Failed when there is no attempt; isActive tells the two apart.
PuzzlePlay::State PuzzlePlay::state() const {
    return attempt_ ? attempt_->Progress() : State::Failed;
}

int PuzzlePlay::play(CellIndex cell) {
    // isPlaying comes first because it guards the access to attempt_. The cell must be a valid
    // index, as only its occupancy is tested.
    if (!isPlaying() || attempt_->Position().Cells[cell] != 0) return -1;
    switch (attempt_->Play(cell)) {
        case State::Solved:
            emit solved();
            return -1;
        case State::Failed:
            emit failed();
            return -1;
        case State::PlayerToMove:
            break;
    }
    return attempt_->LastReply();
}

std::vector<CellIndex> PuzzlePlay::solutionGame() const {
    std::vector<CellIndex> game = puzzle_.moves;
    game.insert(game.end(), puzzle_.solution.begin(), puzzle_.solution.end());
    return game;
}

QString PuzzlePlay::statusText() const {
    if (!attempt_) return {};
    const QString title = tr("問題（%1手で勝ち）").arg(puzzle_.grade);
    switch (attempt_->Progress()) {
        case State::Solved:
            return tr("%1：正解です").arg(title);
        case State::Failed:
            return tr("%1：不正解です。正解は%2（Alt+→で手順を見られます）")
                .arg(title, QString::fromStdString(zandrik::CellText(puzzle_.Answer())));
        case State::PlayerToMove:
            break;
    }
    // The side to move follows from the opening's length: 6 moves give the first player, 7 the
    // second.
    const QString side = puzzle_.moves.size() % 2 == 0 ? tr("先手（赤）") : tr("後手（青）");
    return tr("%1：%2の番です。あと%3手で四を作ってください")
        .arg(title, side)
        .arg(attempt_->MovesLeft());
}
