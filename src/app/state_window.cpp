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
    Empty = MakeLabel(this, 56, 16, "空白：76");
    InActive = MakeLabel(this, 112, 16, "無効：0");
    FirstThreesLabel = MakeLabel(this, 32, 40, "先手３：0");
    SecondThreesLabel = MakeLabel(this, 120, 40, "後手３：0");
    FirstTwosLabel = MakeLabel(this, 32, 56, "先手２：0");
    SecondTwosLabel = MakeLabel(this, 120, 56, "後手２：0");
    FirstOnesLabel = MakeLabel(this, 32, 72, "先手１：0");
    SecondOnesLabel = MakeLabel(this, 120, 72, "後手１：0");
    TotalLabel = MakeLabel(this, 72, 96, "合計：76");
    Verdict = MakeLabel(this, 16, 124, "形勢：読んでいます");
}

StateWindow::~StateWindow() = default;

void StateWindow::ShowPosition(const Board& board) {
    ShowCount(Empty, "空白:%1", board.EmptyLines);
    ShowCount(InActive, "無効:%1", board.DeadLines);
    ShowCount(FirstThreesLabel, "先手３:%1", board.FirstThrees);
    ShowCount(FirstTwosLabel, "先手２:%1", board.FirstTwos);
    ShowCount(FirstOnesLabel, "先手１:%1", board.FirstOnes);
    ShowCount(SecondThreesLabel, "後手３:%1", board.SecondThrees);
    ShowCount(SecondTwosLabel, "後手２:%1", board.SecondTwos);
    ShowCount(SecondOnesLabel, "後手１:%1", board.SecondOnes);
}

void StateWindow::ShowVerdict(bool shown, const QString& line) {
    Verdict->setVisible(shown);
    if (!shown) return;
    Verdict->setText(line);
    Verdict->adjustSize();
}

}  // namespace zandrik
