#include "app/state_window.h"

#include <QLabel>

#include "platform/fonts.h"

namespace zandrik {

namespace {

QLabel* MakeLabel(QWidget* parent, int left, int top, const char* caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void ShowCount(QLabel* label, const char* format, unsigned count) {
    label->setText(QString::fromUtf8(format).arg(count));
    label->adjustSize();
}

}  // namespace

StateWindow::StateWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QString::fromUtf8("状態の詳細"));
    setFont(platform::WindowFont());
    // Above the message window, its title bar clear of that window's title.
    setGeometry(131, 80, 210, 176);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    emptyLabel = MakeLabel(this, 56, 16, "空白：76");
    deadLabel = MakeLabel(this, 112, 16, "無効：0");
    firstThreesLabel = MakeLabel(this, 32, 40, "先手３：0");
    secondThreesLabel = MakeLabel(this, 120, 40, "後手３：0");
    firstTwosLabel = MakeLabel(this, 32, 56, "先手２：0");
    secondTwosLabel = MakeLabel(this, 120, 56, "後手２：0");
    firstOnesLabel = MakeLabel(this, 32, 72, "先手１：0");
    secondOnesLabel = MakeLabel(this, 120, 72, "後手１：0");
    totalLabel = MakeLabel(this, 72, 96, "合計：76");
    verdictLabel = MakeLabel(this, 16, 124, "形勢：読んでいます");
}

StateWindow::~StateWindow() = default;

void StateWindow::ShowPosition(const Board& board) {
    ShowCount(emptyLabel, "空白:%1", board.EmptyLines);
    ShowCount(deadLabel, "無効:%1", board.DeadLines);
    ShowCount(firstThreesLabel, "先手３:%1", board.FirstThrees);
    ShowCount(firstTwosLabel, "先手２:%1", board.FirstTwos);
    ShowCount(firstOnesLabel, "先手１:%1", board.FirstOnes);
    ShowCount(secondThreesLabel, "後手３:%1", board.SecondThrees);
    ShowCount(secondTwosLabel, "後手２:%1", board.SecondTwos);
    ShowCount(secondOnesLabel, "後手１:%1", board.SecondOnes);
}

void StateWindow::ShowVerdict(bool shown, const QString& line) {
    verdictLabel->setVisible(shown);
    if (!shown) return;
    verdictLabel->setText(line);
    verdictLabel->adjustSize();
}

}  // namespace zandrik
