// The message window: the computer player's running commentary.
#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QMenuBar;
class QPlainTextEdit;

namespace zandrik {

class MessageWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MessageWindow(QWidget* parent = nullptr);
    ~MessageWindow() override;

    // Appends text after everything already there, whatever is selected.
    // The text brings its own line breaks; without one it continues the
    // current last line.
    void Output(const QString& text);
    // Appends a line of its own, beginning a new line first when the last
    // one is still open.
    void OutputLine(const QString& line);
    void ClearText();

    QPlainTextEdit* textBox = nullptr;
    QMenuBar* mainMenu = nullptr;
    QAction* clearAction = nullptr;
};

}  // namespace zandrik
