// Mouse and keyboard on the main window: picking a cell under a click, and
// turning the view with the digit keys or by dragging the picture.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/main_window.h"
#include "app/analysis.h"
#include "app/learning_commands.h"
#include "app/rounding.h"
#include "platform/client_area.h"

namespace zandrik {

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

inline constexpr int CellSpan = 40;  // pixels along a cell edge before projection

inline constexpr double TiltStep = 2;
inline constexpr double MinTilt = 10;
inline constexpr double MaxTilt = 30;
inline constexpr double TurnStep = 5;
inline constexpr double MaxTurn = 90;

// Pixels of drag for one step of the view, at the picture's first size; the
// step grows and shrinks with the picture.
inline constexpr double DragStep = 12;

// The steps the drag in progress has taken so far, across (keys 4 and 6) and
// down (keys 2 and 8).
int dragTurnSteps = 0;
int dragTiltSteps = 0;

// A quarter turn of every layer about its middle.
struct Symmetry {
    AxisSelector s1, s2, s3;
};
inline constexpr Symmetry TurnForward{2, 1, 4};   // (x, y, z) -> (y, 3 - x, z)
inline constexpr Symmetry TurnBackward{3, 0, 4};  // (x, y, z) -> (3 - y, x, z)

// The game itself turned a quarter, so that the view angle can jump back by
// 90 degrees and the picture stays where it was.
void Relabel(Symmetry s) {
    Board turned;
    TransformBoard(CurrentBoard, s.s1, s.s2, s.s3, turned);
    CurrentBoard = turned;
    TransformHistory(s.s1, s.s2, s.s3);
    CurrentBoard.LastMove = TransformCell(CurrentBoard.LastMove, s.s1, s.s2, s.s3);
}

}  // namespace

int ScaleToBitmap(int clientPos, int clientSize, int bitmapSize) {
    if (clientSize == bitmapSize || clientSize <= 0) return clientPos;
    return RoundHalfEven(static_cast<double>(bitmapSize * clientPos) / clientSize);
}

// Inverts the projection layer by layer from the top; u and v are the
// point's position along the layer's x and y axes in fortieths of a cell.
int PickCell(int bitmapX, int bitmapY) {
    const double tilt = Radians(TiltAngle);
    const double turn = Radians(TurnAngle);
    const int dx = bitmapX - OriginX;
    const int dy = bitmapY - OriginY;
    for (int layer = 0; layer < 4; ++layer) {
        const int e = RoundHalfEven((dy - layer * LayerStep) / std::sin(tilt));
        const int u = RoundHalfEven(dx * std::cos(turn) + e * std::sin(turn));
        const int v = RoundHalfEven(dx * std::sin(turn) - e * std::cos(turn));
        if (u <= 0 || v <= 0) continue;
        const int x = u / CellSpan;
        const int y = v / CellSpan;
        if (x >= 4 || y >= 4) continue;
        return CellOf(x, y, layer);
    }
    return -1;
}

void MainWindow::ClickBoard(platform::MouseButton, int x, int y) {
    if (CurrentLevel() > 0) return;
    // A hint still being worked out on the thinking thread is of no use once
    // the human plays; it gives way to the click.
    if (Analysis != nullptr && Analysis->HintInFlight()) StopComputerPlayer();
    // A side switched to human while the thread still thinks on this
    // position, or a thread about to suspend itself: the click waits.
    if (!ComputerPlayerIdle()) return;
    if (CurrentBoard.Result != InPlay) return;
    const QRect picture = PictureRect();
    const int bx = ScaleToBitmap(x - picture.left(), picture.width(), BoardBitmap.Width());
    const int by = ScaleToBitmap(y - picture.top(), picture.height(), BoardBitmap.Height());
    const int cell = PickCell(bx, by);
    if (cell >= 0 && Learning != nullptr && Learning->takeClick(static_cast<CellIndex>(cell))) return;
    if (cell >= 0 && CurrentBoard.Cells[cell] == 0) PlayAt(static_cast<CellIndex>(cell));
    if (CurrentLevel() > 0) ResumeComputerPlayer();
}

// The picture follows the pointer: dragging right brings the near side of the
// cube to the right (key 4), dragging down tips its top towards the viewer
// (key 2). Each step is the key's own, relabelling past a quarter turn
// included, and like a key it does nothing while the computer thinks.
void MainWindow::DragView(int dx, int dy, bool first) {
    if (first) {
        dragTurnSteps = 0;
        dragTiltSteps = 0;
    }
    const double step =
        std::max(1.0, DragStep * PictureRect().width() / std::max(1, BoardBitmap.Width()));
    const int turnSteps = static_cast<int>(dx / step);
    const int tiltSteps = static_cast<int>(dy / step);
    const auto press = [this](char16_t key) { PressViewKey(key); };
    for (; dragTurnSteps < turnSteps; ++dragTurnSteps) press(u'4');
    for (; dragTurnSteps > turnSteps; --dragTurnSteps) press(u'6');
    for (; dragTiltSteps < tiltSteps; ++dragTiltSteps) press(u'2');
    for (; dragTiltSteps > tiltSteps; --dragTiltSteps) press(u'8');
}

void TransformHistory(AxisSelector s1, AxisSelector s2, AxisSelector s3) {
    for (int k = 0; k < HistoryLength; ++k) History[k] = TransformCell(History[k], s1, s2, s3);
}

void MainWindow::PressViewKey(char16_t& key) {
    const bool turnsView = key == u'2' || key == u'4' || key == u'6' || key == u'8';
    if (turnsView && Analysis != nullptr && Analysis->HintInFlight()) StopComputerPlayer();
    if (!ComputerPlayerIdle()) return;
    if (TiltAngle < MaxTilt && key == u'2') TiltAngle += TiltStep;
    if (TiltAngle > MinTilt && key == u'8') TiltAngle -= TiltStep;
    if (key == u'6') {
        if (TurnAngle >= MaxTurn) {
            TurnAngle = TurnStep;
            Relabel(TurnForward);
        } else {
            TurnAngle += TurnStep;
        }
    }
    if (key == u'4') {
        if (TurnAngle > 0) {
            TurnAngle -= TurnStep;
        } else {
            TurnAngle = MaxTurn - TurnStep;
            Relabel(TurnBackward);
        }
    }
    ComputeProjection();
    DrawBoard();
    PresentPicture();
    key = 0;
}

}  // namespace zandrik
