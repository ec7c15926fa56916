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
    void ClearText();

    QPlainTextEdit* TextBox = nullptr;
    QMenuBar* MainMenu = nullptr;
    QAction* Clear = nullptr;
};

extern MessageWindow* TheMessageWindow;

}  // namespace zandrik
