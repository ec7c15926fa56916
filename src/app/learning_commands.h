// What a player learns from: 棋譜 → 解析, the review of the game in play, and
// the 問題 menu, puzzles played on the board. The commands reach the live
// game only through the GameAccess the main window hands in, so they hold no
// game state of their own beyond the puzzle being played.
#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "app/puzzle_chooser.h"
#include "app/puzzle_play.h"
#include "app/review_window.h"
#include "engine/board.h"

class QAction;
class QMainWindow;
class QMenu;

// The live game as these commands use it.
struct GameAccess {
    // The whole record, moves stepped back over included.
    std::function<std::vector<zandrik::CellIndex>()> record;
    std::function<const zandrik::Board&()> position;
    // Shows the position after the record's first `moves` moves; false when
    // the game cannot step now (the computer is thinking).
    std::function<bool(int moves)> stepTo;
    // Replaces the record by `moves` with a human on each side and shows the
    // position after the first `shown`; false when the game cannot take it now.
    std::function<bool(const std::vector<zandrik::CellIndex>& moves, int shown)> setRecord;
    // Plays a move of the game as a click would.
    std::function<void(zandrik::CellIndex cell)> play;
    // A line in the status bar that stays until the next one.
    std::function<void(const QString& text)> showStatus;
};

class LearningCommands : public QObject {
    Q_OBJECT

  public:
    // Adds 解析 to `recordMenu` and the 問題 menu to the window's menu bar,
    // before `before` (the help menu's action).
    LearningCommands(QMainWindow* window, QMenu* recordMenu, QAction* before, GameAccess game);
    ~LearningCommands() override;

    // A click on the board while a puzzle is played: the player's move and
    // the defender's reply. False when no puzzle is being played (or the
    // board has left it, stepped or cleared), and the click is the game's.
    bool takeClick(zandrik::CellIndex cell);

    const SolvedPuzzles& solvedPuzzles() const { return solved_; }
    void setSolvedPuzzles(SolvedPuzzles solved) { solved_ = std::move(solved); }
    // The day the day's puzzle is chosen for; today unless set.
    void setToday(QDate day) { today_ = day; }

    ReviewWindow* reviewWindow() const { return review_; }
    PuzzlePlay* puzzlePlay() const { return puzzle_; }

    QAction* reviewAction() const { return reviewAction_; }
    QAction* choosePuzzleAction() const { return choosePuzzleAction_; }
    QAction* todaysPuzzleAction() const { return todaysPuzzleAction_; }

    void reviewGame();
    void choosePuzzle();
    void openTodaysPuzzle();
    void startPuzzle(int index);

  private:
    void showReviewedPosition(int moves);
    void puzzleSolved();
    void puzzleFailed();

    QMainWindow* window_;
    GameAccess game_;
    QPointer<ReviewWindow> review_;  // a window of its own, owned by the main window
    std::vector<zandrik::CellIndex> reviewedGame_;
    PuzzlePlay* puzzle_;
    SolvedPuzzles solved_;
    QDate today_;
    QAction* reviewAction_;
    QAction* choosePuzzleAction_;
    QAction* todaysPuzzleAction_;
};
