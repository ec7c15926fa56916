// ヘルプ → 遊び方: the rules, the mouse, the keys and the command-line options,
// in a window of read-only text that can stay open beside the game.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace zandrik {

class HowToPlayWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HowToPlayWindow(QWidget* parent = nullptr);

    QPlainTextEdit* textView = nullptr;
    QPushButton* closeButton = nullptr;
};

// The text shown in the dialog.
QString HowToPlayText();

}  // namespace zandrik
