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

    QLabel* emptyLabel = nullptr;
    QLabel* deadLabel = nullptr;
    QLabel* firstThreesLabel = nullptr;
    QLabel* secondThreesLabel = nullptr;
    QLabel* firstTwosLabel = nullptr;
    QLabel* secondTwosLabel = nullptr;
    QLabel* firstOnesLabel = nullptr;
    QLabel* secondOnesLabel = nullptr;
    QLabel* totalLabel = nullptr;
    QLabel* verdictLabel = nullptr;  // the solver's verdict on the position on view

    // Shows the board's counters.
    void ShowPosition(const Board& board);
    // The verdict line, or none.
    void ShowVerdict(bool shown, const QString& line);
};

}  // namespace zandrik
