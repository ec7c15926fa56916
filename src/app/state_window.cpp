/*
 * Shows a Board's line counters as a column of labels, with a verdict line underneath. The
 * constructor places every label at fixed coordinates with the texts of an empty board; after that
 * ShowPosition and ShowVerdict only replace texts, independently of each other. No layout manages
 * the labels, so each change of text has to be followed by a resize of its label.
 */
#include "app/state_window.h"

#include <QLabel>

#include "platform/fonts.h"

namespace zandrik {

namespace {

// The parent owns the label and deletes it.
QLabel* MakeLabel(QWidget* parent, int left, int top, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Without adjustSize() the label would keep its old width, and a count going from 9 to 10 could be
// cut off.
void ShowCount(QLabel* label, const QString& format, unsigned count) {
    label->setText(format.arg(count));
    label->adjustSize();
}

}  // namespace

// Qt::Window makes this a window of its own even with a parent, which still deletes it.
StateWindow::StateWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("状態の詳細"));
    // Set before the labels are made, because MakeLabel sizes each one by the font it inherits at
    // that moment.
    setFont(platform::WindowFont());
    // Above the message window, its title bar clear of that window's title.
    setGeometry(131, 80, 210, 176);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    emptyLabel = MakeLabel(this, 56, 16, tr("空白：76"));
    deadLabel = MakeLabel(this, 112, 16, tr("無効：0"));
    firstThreesLabel = MakeLabel(this, 32, 40, tr("先手３：0"));
    secondThreesLabel = MakeLabel(this, 120, 40, tr("後手３：0"));
    firstTwosLabel = MakeLabel(this, 32, 56, tr("先手２：0"));
    secondTwosLabel = MakeLabel(this, 120, 56, tr("後手２：0"));
    firstOnesLabel = MakeLabel(this, 32, 72, tr("先手１：0"));
    secondOnesLabel = MakeLabel(this, 120, 72, tr("後手１：0"));
    // ShowPosition leaves this text alone: the board has 76 lines in any position, 48 along the
    // axes, 24 face diagonals and 4 space diagonals.
    totalLabel = MakeLabel(this, 72, 96, tr("合計：76"));
    verdictLabel = MakeLabel(this, 16, 124, tr("形勢：読んでいます"));
}

StateWindow::~StateWindow() = default;

// Copies the counters as they stand; nothing is recounted from the cells.
void StateWindow::ShowPosition(const Board& board) {
    ShowCount(emptyLabel, tr("空白:%1"), board.EmptyLines);
    ShowCount(deadLabel, tr("無効:%1"), board.DeadLines);
    ShowCount(firstThreesLabel, tr("先手３:%1"), board.FirstThrees);
    ShowCount(firstTwosLabel, tr("先手２:%1"), board.FirstTwos);
    ShowCount(firstOnesLabel, tr("先手１:%1"), board.FirstOnes);
    ShowCount(secondThreesLabel, tr("後手３:%1"), board.SecondThrees);
    ShowCount(secondTwosLabel, tr("後手２:%1"), board.SecondTwos);
    ShowCount(secondOnesLabel, tr("後手１:%1"), board.SecondOnes);
}

void StateWindow::ShowVerdict(bool shown, const QString& line) {
    verdictLabel->setVisible(shown);
    // When hidden, `line` is ignored and the old text stays in the label until the next shown
    // verdict replaces it.
    if (!shown) return;
    verdictLabel->setText(line);
    verdictLabel->adjustSize();
}

}  // namespace zandrik
