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

    // Shows the board's counters.
    void ShowPosition(const Board& board);
    // The verdict line, or none.
    void ShowVerdict(bool shown, const QString& line);
};


}  // namespace zandrik
