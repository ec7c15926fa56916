// The state window: the line counters of the live position.
#pragma once

#include <QWidget>

#include "engine/board.h"

class QLabel;

namespace zandrik {

class StateWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StateWindow(QWidget* parent = nullptr);
    ~StateWindow() override;

    QLabel* Empty = nullptr;
    QLabel* InActive = nullptr;
    QLabel* FirstThreesLabel = nullptr;
    QLabel* SecondThreesLabel = nullptr;
    QLabel* FirstTwosLabel = nullptr;
    QLabel* SecondTwosLabel = nullptr;
    QLabel* FirstOnesLabel = nullptr;
    QLabel* SecondOnesLabel = nullptr;
    QLabel* TotalLabel = nullptr;
    QLabel* Verdict = nullptr;  // the solver's verdict on the position on view
};

extern StateWindow* TheStateWindow;

// Shows the board's counters; the Black labels are the first player's.
void UpdateStateWindow(const Board& board);

}  // namespace zandrik
