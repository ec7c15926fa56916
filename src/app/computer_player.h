// The thinking thread: plays computer moves one after another while the side
// to move is a computer and the game is in play, and suspends itself
// otherwise. Its commentary and its move reach the main thread only through
// synchronised calls, during which it waits.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "engine/player.h"
#include "engine/solver.h"
#include "platform/thread.h"

namespace zandrik {

class ComputerPlayer : public Thread {
  public:
    ComputerPlayer();
    ~ComputerPlayer() override;

    // Set by Stop, cleared only by the thread when it suspends itself.
    StopFlag StopRequested{false};

    // Thread: hands text (and a line break when asked) to the message window
    // and waits until it is shown. Dropped while a stop is requested.
    void Report(const std::string& text, bool lineBreak);

    // Main thread, while the thread is suspended: works out the move level 4
    // would play on `board`, silently, and hands it to the game analysis
    // through the synchronised call. A stop request drops it.
    void RequestHint(const Board& board);
    // From RequestHint until the thread next suspends itself.
    bool HintActive() const { return hintActive_.load(); }

  protected:
    void Execute() override;

  private:
    void RunOneDecision(int level);
    void RunHint();
    // Main thread, inside a synchronised call.
    void ShowReport();

    Random random_;
    Solver solver_;  // level 4's and the hint's; its tables are kept between decisions
    // Written by the main thread only while the thread is suspended, before
    // it resumes it; taken by the thread.
    std::optional<Board> hintBoard_;
    std::atomic<bool> hintActive_{false};
};

// The text of the report being handed over; written by the thread, read by
// the main thread only while the thread waits for that call.
extern std::string ReportText;

// The single thinking thread, created suspended with the main window.
extern ComputerPlayer* TheComputerPlayer;

}  // namespace zandrik
