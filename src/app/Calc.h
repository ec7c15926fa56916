// The thinking thread: plays computer moves one after another while the side
// to move is a computer and the game is in play, and suspends itself
// otherwise. Its commentary and its move reach the main thread only through
// synchronised calls, during which it waits.
#pragma once

#include <atomic>
#include <string>

#include "engine/calc.h"
#include "platform/thread.h"

namespace zandrik {

class TCalc : public Thread {
  public:
    TCalc();
    ~TCalc() override;

    // Set by Stop, cleared only by the thread when it suspends itself.
    StopFlag StopRequested{false};

    // Thread: hands text (and a line break when asked) to the message window
    // and waits until it is shown. Dropped while a stop is requested.
    void Report(const std::string& text, bool lineBreak);

  protected:
    void Execute() override;

  private:
    void RunOneDecision(int level);
    // Main thread, inside a synchronised call.
    void ShowReport();
    void ApplyChosenMove();

    Random random_;
};

// The text of the report being handed over; written by the thread, read by
// the main thread only while the thread waits for that call.
extern std::string ReportText;

// The single thinking thread, created suspended with the main window.
extern TCalc* Calc;

}  // namespace zandrik
