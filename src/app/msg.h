// The message window: the computer player's running commentary.
#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QMenuBar;
class QPlainTextEdit;

namespace zandrik {

class TmsgForm : public QMainWindow {
    Q_OBJECT
  public:
    explicit TmsgForm(QWidget* parent = nullptr);
    ~TmsgForm() override;

    // Appends text after everything already there, whatever is selected.
    // The text brings its own line breaks; without one it continues the
    // current last line.
    void Output(const QString& text);
    void ClearClick();

    QPlainTextEdit* Memo1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Clear = nullptr;
};

extern TmsgForm* msgForm;

}  // namespace zandrik
