#include "app/message_window.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/fonts.h"

namespace zandrik {

MessageWindow* TheMessageWindow = nullptr;

MessageWindow::MessageWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QString::fromUtf8("メッセージ"));
    setFont(platform::WindowFont());
    move(47, 290);
    resize(294, 368);
    TextBox = new QPlainTextEdit(QStringLiteral("TextBox"), this);
    TextBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The computer's log is read, selected and copied, never edited.
    TextBox->setReadOnly(true);
    TextBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCentralWidget(TextBox);
    MainMenu = menuBar();
    Clear = MainMenu->addAction(QString::fromUtf8("クリア"), [this] { ClearText(); });
    TheMessageWindow = this;
}

MessageWindow::~MessageWindow() {
    if (TheMessageWindow == this) TheMessageWindow = nullptr;
}

void MessageWindow::Output(const QString& text) {
    QTextCursor cursor = TextBox->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    TextBox->setTextCursor(cursor);
}

void MessageWindow::ClearText() {
    TextBox->clear();
}

}  // namespace zandrik
