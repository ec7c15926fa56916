// The state window: the line counters of the live position.
#pragma once

#include <QWidget>

#include "engine/board.h"

class QLabel;

namespace zandrik {

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QLabel* Empty = nullptr;
    QLabel* InActive = nullptr;
    QLabel* Black3 = nullptr;
    QLabel* White3 = nullptr;
    QLabel* Black2 = nullptr;
    QLabel* White2 = nullptr;
    QLabel* Black1 = nullptr;
    QLabel* White1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Verdict = nullptr;  // the solver's verdict on the position on view
};

extern TForm2* Form2;

// Shows the board's counters; the Black labels are the first player's.
void UpdateStateWindow(const Board& board);

}  // namespace zandrik
