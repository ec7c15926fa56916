// A puzzle being played in the window: the player has the winning side and
// plays on the board; each move goes here, the defender's reply comes back,
// and the attempt ends solved or failed. The defender's search is a few
// milliseconds at most (the check of the whole set takes about two
// seconds), so it runs where the click is handled.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "engine/puzzles.h"

class PuzzlePlay : public QObject {
    Q_OBJECT

  public:
    using State = zandrik::puzzles::PuzzleAttempt::State;

    explicit PuzzlePlay(QObject* parent = nullptr);
    ~PuzzlePlay() override;

    void start(const zandrik::puzzles::Puzzle& puzzle);
    // Leaves the puzzle: moves go to the game again.
    void leave();
    bool isPlaying() const;
    bool isActive() const { return attempt_ != nullptr; }
    const zandrik::puzzles::Puzzle& puzzle() const { return puzzle_; }
    State state() const;
    // The puzzle's board as it stands; only while active.
    const zandrik::Board& position() const { return attempt_->Position(); }

    // The player's move: the defender's reply when the puzzle goes on, -1
    // otherwise (and for a cell that is taken or a move after the end).
    int play(zandrik::CellIndex cell);

    // The whole game to show the solution: the puzzle's moves, then its
    // solution.
    std::vector<zandrik::CellIndex> solutionGame() const;
    // "問題（3手で勝ち）：先手（赤）の番です。あと3手" and the like.
    QString statusText() const;

  signals:
    void solved();
    void failed();

  private:
    zandrik::puzzles::Puzzle puzzle_;
    std::unique_ptr<zandrik::puzzles::PuzzleAttempt> attempt_;
};
