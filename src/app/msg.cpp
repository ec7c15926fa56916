/*
 * Builds a commentary window that appends text at the end of its box and announces itself through
 * the global msgForm.
 */
#include "app/msg.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/fonts.h"

namespace zandrik {

// Null until a form is constructed; it does not own the form.
TmsgForm* msgForm = nullptr;

TmsgForm::TmsgForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QString::fromUtf8("メッセージ"));
    setFont(platform::WindowFont());
    move(47, 290);
    resize(294, 368);
    Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), this);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The computer's log is read, selected and copied, never edited.
    Memo1->setReadOnly(true);
    // Must come after setReadOnly, which sets these flags itself.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCentralWidget(Memo1);
    MainMenu1 = menuBar();
    Clear = MainMenu1->addAction(QString::fromUtf8("クリア"), [this] { ClearClick(); });
    msgForm = this;
}

TmsgForm::~TmsgForm() {
    // Only the form currently announced withdraws the pointer, so destroying an older form leaves
    // a newer one reachable.
    if (msgForm == this) msgForm = nullptr;
}

void TmsgForm::Output(const QString& text) {
    QTextCursor cursor = Memo1->textCursor();
    // The plain move collapses a selection, which insertText would otherwise overwrite.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    Memo1->setTextCursor(cursor);
}

void TmsgForm::ClearClick() {
    Memo1->clear();
}

}  // namespace zandrik
