// The pace of a game between two computer levels in the window: after each
// computer move the next decision waits a while, so that the player can
// follow the game (表示 → 速さ). Games with a human side, and batch
// self-play, run at full speed.
#pragma once

#include <QObject>
#include <QtGlobal>

#include <array>
#include <functional>

class QTimer;

namespace zandrik {

class ComputerPace : public QObject {
    Q_OBJECT
  public:
    struct Choice {
        const char* caption;  // the menu item, with its access key
        int milliseconds;     // the wait after each move
    };
    static constexpr std::array<Choice, 4> Choices{{
        {QT_TRANSLATE_NOOP("zandrik::MainWindow", "最速(&0)"), 0},
        {QT_TRANSLATE_NOOP("zandrik::MainWindow", "速い(&1)"), 300},
        {QT_TRANSLATE_NOOP("zandrik::MainWindow", "ふつう(&2)"), 1000},
        {QT_TRANSLATE_NOOP("zandrik::MainWindow", "ゆっくり(&3)"), 2000},
    }};
    static constexpr int DefaultChoice = 2;

    // `idle` says whether the thinking thread has suspended itself; `resume`
    // wakes it for the next move once the wait is over.
    ComputerPace(std::function<bool()> idle, std::function<void()> resume, QObject* parent);

    int choice() const { return choice_; }
    void setChoice(int index);
    int milliseconds() const { return Choices[static_cast<std::size_t>(choice_)].milliseconds; }

    // A computer move was played in a game between two computers: the next
    // one waits for the chosen time.
    void moveShown();
    // Between two moves, waiting.
    bool waiting() const;
    // Stop, a step, a new game: no move follows the wait.
    void cancel();

  signals:
    // The wait is over and the thread was woken (or the wait was cancelled).
    void changed();

  private:
    void WaitOver();

    std::function<bool()> idle_;
    std::function<void()> resume_;
    int choice_ = DefaultChoice;
    QTimer* timer_ = nullptr;
};

}  // namespace zandrik
