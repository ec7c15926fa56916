// Mouse and keyboard on the main window: picking a cell under a click, and
// turning the view with the digit keys or by dragging the picture.
#include <algorithm>

#include "app/analysis.h"
#include "app/game_session.h"
#include "app/learning_commands.h"
#include "app/main_window.h"
#include "platform/client_area.h"

namespace zandrik {

namespace {

inline constexpr double TiltStep = 2;
inline constexpr double MinTilt = 10;
inline constexpr double MaxTilt = 30;
inline constexpr double TurnStep = 5;
inline constexpr double MaxTurn = 90;

// Pixels of drag for one step of the view, at the picture's first size; the
// step grows and shrinks with the picture.
inline constexpr double DragStep = 12;

// A quarter turn of every layer about its middle.
struct Symmetry {
    AxisSelector s1, s2, s3;
};
inline constexpr Symmetry TurnForward{2, 1, 4};   // (x, y, z) -> (y, 3 - x, z)
inline constexpr Symmetry TurnBackward{3, 0, 4};  // (x, y, z) -> (3 - y, x, z)

}  // namespace

void MainWindow::clickBoard(platform::MouseButton, int x, int y) {
    if (currentLevel() > 0) return;
    // A hint still being worked out on the thinking thread is of no use once
    // the human plays; it gives way to the click.
    if (analysis_->HintInFlight()) stopComputerPlayer();
    // A side switched to human while the thread still thinks on this
    // position, or a thread about to suspend itself: the click waits.
    if (!computerPlayerIdle()) return;
    if (session_->position().Result != InPlay) return;
    const QRect picture = pictureRect();
    const int bx = ScaleToBitmap(x - picture.left(), picture.width(), view_.bitmap().Width());
    const int by = ScaleToBitmap(y - picture.top(), picture.height(), view_.bitmap().Height());
    const int cell = view_.pickCell(bx, by);
    if (cell >= 0 && learning != nullptr && learning->takeClick(static_cast<CellIndex>(cell)))
        return;
    if (cell >= 0 && session_->canPlay(static_cast<CellIndex>(cell)))
        playAt(static_cast<CellIndex>(cell));
    if (currentLevel() > 0) resumeComputerPlayer();
}

// The picture follows the pointer: dragging right brings the near side of the
// cube to the right (key 4), dragging down tips its top towards the viewer
// (key 2). Each step is the key's own, relabelling past a quarter turn
// included, and like a key it does nothing while the computer thinks.
void MainWindow::dragView(int dx, int dy, bool first) {
    if (first) {
        dragTurnSteps_ = 0;
        dragTiltSteps_ = 0;
    }
    const double step =
        std::max(1.0, DragStep * pictureRect().width() / std::max(1, view_.bitmap().Width()));
    const int turnSteps = static_cast<int>(dx / step);
    const int tiltSteps = static_cast<int>(dy / step);
    const auto press = [this](char16_t key) { pressViewKey(key); };
    for (; dragTurnSteps_ < turnSteps; ++dragTurnSteps_) press(u'4');
    for (; dragTurnSteps_ > turnSteps; --dragTurnSteps_) press(u'6');
    for (; dragTiltSteps_ < tiltSteps; ++dragTiltSteps_) press(u'2');
    for (; dragTiltSteps_ > tiltSteps; --dragTiltSteps_) press(u'8');
}

void MainWindow::pressViewKey(char16_t& key) {
    const bool turnsView = key == u'2' || key == u'4' || key == u'6' || key == u'8';
    if (turnsView && analysis_->HintInFlight()) stopComputerPlayer();
    if (!computerPlayerIdle()) return;
    turnView(key);
    drawBoard();
    presentPicture();
    key = 0;
}

void MainWindow::turnView(char16_t key) {
    double tilt = view_.tilt();
    double turn = view_.turn();
    if (tilt < MaxTilt && key == u'2') tilt += TiltStep;
    if (tilt > MinTilt && key == u'8') tilt -= TiltStep;
    // The game itself turned a quarter, so that the view angle can jump back
    // by 90 degrees and the picture stays where it was.
    if (key == u'6') {
        if (turn >= MaxTurn) {
            turn = TurnStep;
            session_->relabel(TurnForward.s1, TurnForward.s2, TurnForward.s3);
        } else {
            turn += TurnStep;
        }
    }
    if (key == u'4') {
        if (turn > 0) {
            turn -= TurnStep;
        } else {
            turn = MaxTurn - TurnStep;
            session_->relabel(TurnBackward.s1, TurnBackward.s2, TurnBackward.s3);
        }
    }
    view_.setAngles(tilt, turn);
}

}  // namespace zandrik
