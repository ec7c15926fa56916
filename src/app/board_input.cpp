// Mouse and keyboard on the main window: picking a cell under a click or
// under the keyboard's cursor, and turning the view with the digit keys or
// by dragging the picture.
#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStatusBar>

#include <QAccessible>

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
    const QRect picture = pictureRect();
    const int bx = ScaleToBitmap(x - picture.left(), picture.width(), view_.bitmap().Width());
    const int by = ScaleToBitmap(y - picture.top(), picture.height(), view_.bitmap().Height());
    const int cell = view_.pickCell(bx, by);
    // The mouse is in use: the keyboard's cursor goes, and comes back on the
    // clicked cell.
    if (cursor_.shown()) {
        cursor_.hide();
        clientArea->update();
    }
    if (cell >= 0) cursor_.place(static_cast<CellIndex>(cell));
    if (cell >= 0) playByHand(static_cast<CellIndex>(cell));
}

void MainWindow::playByHand(CellIndex cell) {
    if (currentLevel() > 0) return;
    // A hint still being worked out on the thinking thread is of no use once
    // the human plays; it gives way to the move.
    if (analysis_->HintInFlight()) stopComputerPlayer();
    // A side switched to human while the thread still thinks on this
    // position, or a thread about to suspend itself: the move waits.
    if (!computerPlayerIdle()) return;
    if (session_->position().Result != InPlay) return;
    if (learning != nullptr && learning->takeClick(cell)) return;
    if (session_->canPlay(cell)) playAt(cell);
    if (currentLevel() > 0) resumeComputerPlayer();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (pressBoardKey(*event)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::pressBoardKey(const QKeyEvent& event) {
    // The keypad's digits and arrows count as the main ones; any other
    // modifier makes the key another one.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    switch (event.key()) {
        case Qt::Key_Left:
            moveCursor(CursorStep::Left);
            return true;
        case Qt::Key_Right:
            moveCursor(CursorStep::Right);
            return true;
        case Qt::Key_Up:
            moveCursor(CursorStep::Up);
            return true;
        case Qt::Key_Down:
            moveCursor(CursorStep::Down);
            return true;
        case Qt::Key_PageUp:
            moveCursor(CursorStep::LayerUp);
            return true;
        case Qt::Key_PageDown:
            moveCursor(CursorStep::LayerDown);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            playCursorCell();
            return true;
        default:
            break;
    }
    const QString text = event.text();
    if (text.size() != 1) return false;
    char16_t key = text.at(0).unicode();
    if (key != u'2' && key != u'4' && key != u'6' && key != u'8') return false;
    pressViewKey(key);
    return true;
}

void MainWindow::moveCursor(CursorStep step) {
    if (cursor_.shown())
        cursor_.move(step, view_.projection());
    else
        cursor_.show();
    clientArea->update();
    announceCursor();
}

void MainWindow::pressCell(CellIndex cell) {
    cursor_.place(cell);
    cursor_.show();
    clientArea->update();
    playCursorCell();
}

void MainWindow::announceBoard() {
    const Board& board = session_->position();
    for (int cell = 0; cell < kCells; ++cell) {
        if (board.Cells[cell] == announcedCells_[static_cast<std::size_t>(cell)]) continue;
        announcedCells_[static_cast<std::size_t>(cell)] = board.Cells[cell];
        // Only to a listener: the event would make the board's interface.
        if (!QAccessible::isActive()) continue;
        QAccessibleEvent event(clientArea, QAccessible::NameChanged);
        event.setChild(cell);
        QAccessible::updateAccessibility(&event);
    }
}

void MainWindow::announceCursor() {
    if (!cursor_.shown() || !clientArea->hasFocus() || !QAccessible::isActive()) return;
    QAccessibleEvent event(clientArea, QAccessible::Focus);
    event.setChild(cursor_.cell());
    QAccessible::updateAccessibility(&event);
}

void MainWindow::playCursorCell() {
    // A cell the player cannot see is never played: the first key shows it.
    if (!cursor_.shown()) {
        cursor_.show();
        clientArea->update();
        return;
    }
    explainRefusedMove();
    const CellIndex cell = cursor_.cell();
    if (currentLevel() <= 0 && session_->position().Result == InPlay && !session_->canPlay(cell))
        statusBar()->showMessage(tr(OccupiedCellWord), 4000);
    playByHand(cell);
}

namespace {

// The cursor: a violet outline round the cell on a white edge, so that it
// shows on the cell's black outline and beside any stone.
inline constexpr QColor CursorColor{150, 0, 210};
inline constexpr double CursorWidth = 3;
inline constexpr double CursorEdgeWidth = 6;

}  // namespace

void MainWindow::paintCursor() {
    if (!cursor_.shown()) return;
    QPolygonF outline;
    for (const PixelPoint& corner : CellOutline(view_, cursor_.cell()))
        outline << QPointF(corner.x, corner.y);
    clientArea->DrawOverPicture(pictureRect(),
                                QSize(view_.bitmap().Width(), view_.bitmap().Height()),
                                [&outline](QPainter& painter) {
                                    painter.setBrush(Qt::NoBrush);
                                    painter.setPen(QPen(Qt::white, CursorEdgeWidth, Qt::SolidLine,
                                                        Qt::RoundCap, Qt::RoundJoin));
                                    painter.drawPolygon(outline);
                                    painter.setPen(QPen(CursorColor, CursorWidth, Qt::SolidLine,
                                                        Qt::RoundCap, Qt::RoundJoin));
                                    painter.drawPolygon(outline);
                                });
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
            cursor_.relabel(TurnForward.s1, TurnForward.s2, TurnForward.s3);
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
            cursor_.relabel(TurnBackward.s1, TurnBackward.s2, TurnBackward.s3);
        }
    }
    view_.setAngles(tilt, turn);
}

}  // namespace zandrik
