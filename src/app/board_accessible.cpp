/*
 * Presents the board widget to Qt's accessibility layer as a group of 64 buttons that have no
 * QObject behind them. The factory makes a BoardAccessible for the main window's client area,
 * which creates each CellAccessible when it is first asked for and keeps its id. Cells store no
 * game state: every query goes through the board interface to the window, so answers follow the
 * position and cursor of that moment. A press travels the other way, into MainWindow::pressCell.
 */
#include "app/board_accessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPolygon>
#include <QWidget>

#include <algorithm>
#include <array>

#include "app/board_cursor.h"
#include "app/game_session.h"
#include "app/main_window.h"
#include "platform/client_area.h"

namespace zandrik {

QString CellAccessibleName(const Board& board, CellIndex cell) {
    const CellCoord c = CoordOf(cell);
    // QT_TRANSLATE_NOOP only marks the words for extraction; the lookup happens in translate below
    // on each call, so both must use the same context. Empty cell 5 reads "(1,1,0) 空き" when
    // untranslated.
    const char* holder = board.Cells[cell] == 1   ? QT_TRANSLATE_NOOP("BoardAccessible", "先手")
                         : board.Cells[cell] == 2 ? QT_TRANSLATE_NOOP("BoardAccessible", "後手")
                                                  : QT_TRANSLATE_NOOP("BoardAccessible", "空き");
    return QStringLiteral("(%1,%2,%3) ").arg(c.x).arg(c.y).arg(c.z) +
           QCoreApplication::translate("BoardAccessible", holder);
}

namespace {

class BoardAccessible;

// One cell: no object of its own, it asks the board's window.
class CellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    CellAccessible(BoardAccessible* board, CellIndex cell) : board_(board), cell_(cell) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    // The cast matters: the action interface is the second base, so its address differs from that
    // of the object itself, and a void pointer would lose the adjustment.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // Not owned. The board deletes its cells in its destructor, so this pointer outlives every use
    // by a registered cell.
    BoardAccessible* board_;
    const CellIndex cell_;
};

// The board's widget, with the 64 cells as its children.
class BoardAccessible : public QAccessibleWidget {
  public:
    explicit BoardAccessible(QWidget* area)
        : QAccessibleWidget(area, QAccessible::Grouping,
                            QCoreApplication::translate("BoardAccessible", "盤面")) {}
    // Registered interfaces belong to Qt's cache, so they are removed by id rather than deleted
    // directly. An id of 0 marks a cell that was never asked for.
    ~BoardAccessible() override {
        for (QAccessible::Id id : cells_)
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return kCells; }
    // Registers the cell on the first request and returns the same interface afterwards, so
    // clients can compare and keep it. An index outside 0 to 63 gives null.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= kCells) return nullptr;
        QAccessible::Id& id = cells_[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new CellAccessible(
                const_cast<BoardAccessible*>(this), static_cast<CellIndex>(index)));
        return QAccessible::accessibleInterface(id);
    }
    // Looks only at cells already created; one that was never handed out cannot be the child in
    // question.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < kCells; ++i)
            if (cells_[static_cast<std::size_t>(i)] != 0 &&
                QAccessible::accessibleInterface(cells_[static_cast<std::size_t>(i)]) == child)
                return i;
        return -1;
    }
    // Tests the slanted outlines, as the bounding rectangles of neighbouring cells can overlap.
    // The point is in screen coordinates, and the first match in cell order wins.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < kCells; ++i)
            if (CellPolygon(static_cast<CellIndex>(i)).containsPoint(QPoint(x, y), Qt::OddEvenFill))
                return child(i);
        return nullptr;
    }

    // The window whose game the board shows; none while the window is being
    // taken down (the type check, unlike a cast, is safe then).
    MainWindow* game() const { return qobject_cast<MainWindow*>(widget()->window()); }
    QWidget* area() const { return widget(); }

    // The cell's outline on the screen.
    QPolygon CellPolygon(CellIndex cell) const {
        QPolygon polygon;
        MainWindow* window = game();
        if (window == nullptr) return polygon;
        const QRect picture = window->pictureRect();
        const BoardView& view = window->view();
        const int width = std::max(1, view.bitmap().Width());
        const int height = std::max(1, view.bitmap().Height());
        for (const PixelPoint& corner : CellOutline(view, cell)) {
            const QPoint local(picture.left() + corner.x * picture.width() / width,
                               picture.top() + corner.y * picture.height() / height);
            polygon << widget()->mapToGlobal(local);
        }
        return polygon;
    }

  private:
    // Indexed by cell number; mutable because the const child() fills it.
    mutable std::array<QAccessible::Id, kCells> cells_{};
};

bool CellAccessible::isValid() const {
    return board_->isValid();
}

QWindow* CellAccessible::window() const {
    return board_->window();
}

QAccessibleInterface* CellAccessible::parent() const {
    return board_;
}

QString CellAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || board_->game() == nullptr) return {};
    return CellAccessibleName(board_->game()->session().position(), cell_);
}

QRect CellAccessible::rect() const {
    return board_->CellPolygon(cell_).boundingRect();
}

QAccessible::State CellAccessible::state() const {
    QAccessible::State state;
    state.focusable = true;
    MainWindow* game = board_->game();
    if (game == nullptr) return state;
    const Board& board = game->session().position();
    // Occupied cells, and all cells once the game is over, are disabled.
    state.disabled = board.Cells[cell_] != 0 || board.Result != InPlay;
    // Needs the widget's focus as well as a visible cursor, the same conditions under which
    // announceCursor reports a focus change.
    state.focused =
        board_->area()->hasFocus() && game->cursor().shown() && game->cursor().cell() == cell_;
    return state;
}

void CellAccessible::doAction(const QString& name) {
    // pressCell shows the cursor before playing, so one press is enough, unlike a first Enter,
    // which only reveals it.
    if (name == pressAction() && board_->game() != nullptr) board_->game()->pressCell(cell_);
}

}  // namespace

// Null leaves the object to Qt's other factories, so client areas in other windows keep their
// usual interface.
QAccessibleInterface* BoardAccessibleFactory(const QString&, QObject* object) {
    auto* area = qobject_cast<platform::ClientArea*>(object);
    if (area == nullptr) return nullptr;
    if (qobject_cast<MainWindow*>(area->window()) == nullptr) return nullptr;
    return new BoardAccessible(area);
}

}  // namespace zandrik
