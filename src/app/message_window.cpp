/*
 * Builds the commentary window and appends text to its read-only box. OutputLine decides whether a
 * break is needed first and hands the joined text to Output, and the menu action leads to
 * ClearText.
 */
#include "app/message_window.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/fonts.h"

namespace zandrik {

MessageWindow::MessageWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(tr("メッセージ"));
    setFont(platform::WindowFont());
    move(47, 290);
    resize(294, 368);
    textBox = new QPlainTextEdit(QStringLiteral("TextBox"), this);
    textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The computer's log is read, selected and copied, never edited.
    textBox->setReadOnly(true);
    // setReadOnly resets the interaction flags, so this call has to follow it to keep keyboard
    // selection.
    textBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCentralWidget(textBox);
    mainMenu = menuBar();
    clearAction = mainMenu->addAction(tr("クリア"), [this] { ClearText(); });
}

MessageWindow::~MessageWindow() = default;

// Moving to the end without keeping the anchor drops any selection, so insertText adds text and
// replaces nothing.
void MessageWindow::Output(const QString& text) {
    QTextCursor cursor = textBox->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    textBox->setTextCursor(cursor);
}

void MessageWindow::OutputLine(const QString& line) {
    // The line stands on its own, also when the computer's commentary has a
    // line open.
    const QString memo = textBox->toPlainText();
    // toPlainText gives breaks as '\n', even those inserted as "\r\n". After "ab", adding "cd"
    // yields "ab", a break, "cd" and a break.
    const bool open = !memo.isEmpty() && !memo.endsWith(QLatin1Char('\n'));
    Output((open ? QStringLiteral("\r\n") : QString()) + line + QStringLiteral("\r\n"));
}

void MessageWindow::ClearText() {
    textBox->clear();
}

}  // namespace zandrik
