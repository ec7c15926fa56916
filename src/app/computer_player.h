// The thinking thread: plays computer moves one after another while the side
// to move is a computer and the game is in play, and suspends itself
// otherwise. It works on copies of the position; what it needs from the game
// and what it gives back (its commentary, its move, a hint) cross over only
// in synchronised calls, run on the main thread while it waits.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "engine/perfect.h"
#include "engine/player.h"
#include "engine/solver.h"
#include "platform/thread.h"

namespace zandrik {

class ComputerPlayer : public Thread {
  public:
    // A computer's turn: the position to decide on and the level to play.
    struct Turn {
        Board board;
        int level = 0;
    };
    // What the thread asks of the game and hands back to it, each called on
    // the main thread inside a synchronised call.
    struct Game {
        // The computer's turn in the live game, none when a human is to move
        // or the game is over.
        std::function<std::optional<Turn>()> nextTurn;
        std::function<void(const std::string& text)> report;
        std::function<void(CellIndex cell)> play;
        std::function<void(const Board& board, const PerfectDecision& decision)> hint;
    };

    explicit ComputerPlayer(Game game);
    ~ComputerPlayer() override;

    // The verbose trace of every decision; set before the first Resume.
    void SetDebugTrace(bool on) { debugTrace_ = on; }

    // Set by Stop, cleared only by the thread when it suspends itself.
    StopFlag StopRequested{false};

    // Thread: hands text (and a line break when asked) to the message window
    // and waits until it is shown. Dropped while a stop is requested.
    void Report(const std::string& text, bool lineBreak);

    // Main thread, while the thread is suspended: works out the move level 4
    // would play on `board`, silently, and hands it to the game through the
    // synchronised call. A stop request drops it.
    void RequestHint(const Board& board);
    // From RequestHint until the thread next suspends itself.
    bool HintActive() const { return hintActive_.load(); }

  protected:
    void Execute() override;

  private:
    void RunOneDecision(const Turn& turn);
    void RunHint();
    // The live game's turn, asked for in a synchronised call; none while the
    // thread is being ended.
    std::optional<Turn> FetchTurn();

    const Game game_;
    bool debugTrace_ = false;
    Random random_;
    Solver solver_;  // level 4's and the hint's; its tables are kept between decisions
    // Written by the main thread only while the thread is suspended, before
    // it resumes it; taken by the thread.
    std::optional<Board> hintBoard_;
    std::atomic<bool> hintActive_{false};
};

}  // namespace zandrik
