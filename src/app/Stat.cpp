/*
 * Builds the small window of line counters and refreshes it from a board. The constructor lays out
 * the labels with starting texts and publishes the window through Form2, which UpdateStateWindow
 * uses to reach them. Label1 and Verdict are created here but left alone by UpdateStateWindow.
 */
#include "app/Stat.h"

#include <QLabel>

#include "platform/fonts.h"

namespace zandrik {

TForm2* Form2 = nullptr;

namespace {

QLabel* MakeLabel(QWidget* parent, int left, int top, const char* caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void ShowCount(QLabel* label, const char* format, unsigned count) {
    label->setText(QString::fromUtf8(format).arg(count));
    // The new text may be wider than the old, as when 9 becomes 10, and the label does not grow by
    // itself.
    label->adjustSize();
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QString::fromUtf8("状態の詳細"));
    setFont(platform::WindowFont());
    setGeometry(131, 135, 210, 176);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    Empty = MakeLabel(this, 56, 16, "空白：76");
    InActive = MakeLabel(this, 112, 16, "無効：0");
    Black3 = MakeLabel(this, 32, 40, "先手３：0");
    White3 = MakeLabel(this, 120, 40, "後手３：0");
    Black2 = MakeLabel(this, 32, 56, "先手２：0");
    White2 = MakeLabel(this, 120, 56, "後手２：0");
    Black1 = MakeLabel(this, 32, 72, "先手１：0");
    White1 = MakeLabel(this, 120, 72, "後手１：0");
    Label1 = MakeLabel(this, 72, 96, "合計：76");
    Verdict = MakeLabel(this, 16, 124, "形勢：読んでいます");
    Form2 = this;
}

TForm2::~TForm2() {
    // A newer window may have taken over Form2, and that pointer must survive this one's end.
    if (Form2 == this) Form2 = nullptr;
}

// Form2 is used unchecked, so the window must exist when this is called.
void UpdateStateWindow(const Board& board) {
    ShowCount(Form2->Empty, "空白:%1", board.EmptyLines);
    ShowCount(Form2->InActive, "無効:%1", board.DeadLines);
    ShowCount(Form2->Black3, "先手３:%1", board.FirstThrees);
    ShowCount(Form2->Black2, "先手２:%1", board.FirstTwos);
    ShowCount(Form2->Black1, "先手１:%1", board.FirstOnes);
    ShowCount(Form2->White3, "後手３:%1", board.SecondThrees);
    ShowCount(Form2->White2, "後手２:%1", board.SecondTwos);
    ShowCount(Form2->White1, "後手１:%1", board.SecondOnes);
}

}  // namespace zandrik
