// What the solver says about the game on view: the verdict line of the state
// window, the missed-win line of the message window, and the hint for a
// human to move.
//
// The verdict is worked out by a worker of its own that runs only the solver,
// on copies of positions, with its own tables; it never runs Think and never
// reads the live game, so the computer player stays on the thinking thread
// alone. Positions and answers cross between the two threads under one mutex.
// The hint needs Think at level 3 where the solver settles nothing, so it is
// worked out on the thinking thread while that is idle (see ComputerPlayer).
// What it finds it gives out through its signals.
#pragma once

#include <QObject>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/perfect.h"

class QTimer;

namespace zandrik {

// Solves the positions handed to it in turn, each within SolveBudgetFor;
// when too many wait, the oldest are dropped.
class VerdictWorker {
  public:
    VerdictWorker();
    ~VerdictWorker();
    VerdictWorker(const VerdictWorker&) = delete;
    VerdictWorker& operator=(const VerdictWorker&) = delete;

    // Main thread.
    void Request(std::vector<Board> boards);
    // Main thread: the answers finished since the last call, in order.
    std::vector<std::pair<Board, SolveResult>> TakeAnswers();
    bool Busy();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Board> waiting_;                          // under mutex_
    bool working_ = false;                                // under mutex_
    bool quit_ = false;                                   // under mutex_
    std::vector<std::pair<Board, SolveResult>> answers_;  // under mutex_
    StopFlag cancel_{false};
    Solver solver_;  // the worker's own
    std::thread thread_;
};

class ComputerPlayer;
class GameSession;

class GameAnalysis : public QObject {
    Q_OBJECT
  public:
    // Judges the position of `session` on view; hints are worked out on
    // `computer`'s thread.
    GameAnalysis(const GameSession& session, ComputerPlayer& computer, QObject* parent = nullptr);
    ~GameAnalysis() override;

    // Batch self-play keeps to its games and its log: no verdicts, no hints.
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Main thread, after every redraw of the board: keeps the verdict line
    // for the position on view, and forgets the hint once another position
    // is on view.
    void Refresh();

    // A move of the live game was played from `before`; once both verdicts
    // are known, a win given away is reported.
    void NoteMove(const Board& before, CellIndex cell);

    // The game was cleared: moves played before it are no longer judged.
    void ForgetMoves() { played_.clear(); }

    // 表示 → ヒント.
    void RequestHint();
    // The thinking thread's answer, inside its synchronised call.
    void DeliverHint(const Board& board, const PerfectDecision& decision);
    // Whether the thinking thread, woken for a hint, has not suspended itself
    // again yet (it may be handing the hint over or about to suspend).
    bool HintInFlight() const;
    // The cell the hint marks on the position on view, -1 when none.
    int HintCell() const;

    // 表示 → 形勢表示.
    void SetVerdictShown(bool shown);
    bool VerdictShown() const { return verdictShown_; }
    // The verdict line as the state window shows it.
    std::string VerdictLine() const;
    // Whether the worker has answers still to come.
    bool Pending();

  signals:
    // A line of its own for the message window.
    void lineReady(const QString& line);
    // The same news as one short line for the status line: the hint and its
    // reason, a win given away.
    void noticeReady(const QString& notice);
    // The state window's verdict line, and whether it is shown at all.
    void verdictChanged(bool shown, const QString& line);
    // The hint mark appeared: the picture is drawn again.
    void hintShown();

  private:
    struct PlayedMove {
        Board before, after;
        CellIndex cell;
    };

    bool Enabled() const;
    void Poll();
    void Ask(const Board& board);
    const SolveResult* Known(const Board& board) const;
    void ShowVerdictLine();
    void CheckMissedWin();
    void Output(const std::string& line);

    const GameSession& session_;
    ComputerPlayer& computer_;
    bool enabled_ = true;
    VerdictWorker worker_;
    QTimer* poll_ = nullptr;
    std::map<std::string, SolveResult> known_;
    std::vector<PlayedMove> played_;  // moves whose verdicts are still to come
    std::set<std::string> asked_;     // positions asked for and not answered yet
    std::optional<Board> hintBoard_;  // the position a hint was asked or shown for
    int hintCell_ = -1;
    bool verdictShown_ = true;
};

}  // namespace zandrik
