#include "app/computer_player.h"

#include <chrono>
#include <thread>

#include <QString>

#include "app/analysis.h"
#include "app/main_window.h"
#include "app/message_window.h"
#include "engine/perfect.h"

namespace zandrik {

std::string ReportText;
ComputerPlayer* TheComputerPlayer = nullptr;

namespace {

std::uint64_t ClockSeed() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

ComputerPlayer::ComputerPlayer() : Thread(ThreadPriority::Lower) {}

ComputerPlayer::~ComputerPlayer() {
    // Execute reads our members; a thinking pass gives up on the stop flag.
    StopRequested.store(true);
    TerminateAndWait();
}

void ComputerPlayer::Report(const std::string& text, bool lineBreak) {
    ReportText = lineBreak ? text + "\r\n" : text;
    Synchronize([this] { ShowReport(); });
}

void ComputerPlayer::ShowReport() {
    if (StopRequested.load()) return;
    if (TheMessageWindow) TheMessageWindow->Output(QString::fromStdString(ReportText));
}

void ComputerPlayer::RunOneDecision(int level) {
    ThinkContext context;
    context.board = &CurrentBoard;
    context.report = [this](const std::string& text, bool lineBreak) { Report(text, lineBreak); };
    context.stop = &StopRequested;
    context.debugTrace = DebugTrace;
    context.random = &random_;

    // A steady clock: the thinking time is never negative, also across
    // midnight or a change of the system time.
    const auto started = std::chrono::steady_clock::now();
    const Decision decision = ThinkAtLevel(context, level, solver_);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    Report(MoveText(decision.move), false);
    Report(ThinkingTimeText(elapsed.count()), true);
    if (!decision.decided || StopRequested.load()) return;
    const CellIndex move = decision.move;
    Synchronize([move] { PlayAt(move); });
}

void ComputerPlayer::RequestHint(const Board& board) {
    hintBoard_ = board;
    hintActive_.store(true);
    Resume();
}

void ComputerPlayer::RunHint() {
    const Board board = *hintBoard_;
    hintBoard_.reset();
    ThinkContext context;
    context.board = &board;
    context.stop = &StopRequested;
    context.random = &random_;
    PerfectDecision decision;
    if (!ThinkPerfect(context, solver_, &decision).decided) return;
    Synchronize([&board, &decision, this] {
        if (!StopRequested.load() && Analysis != nullptr) Analysis->DeliverHint(board, decision);
    });
}

void ComputerPlayer::Execute() {
    random_.Seed(ClockSeed());
    while (!Terminated()) {
        if (hintBoard_) RunHint();
        const int level = CurrentLevel();
        if (level > 0 && CurrentBoard.Result == InPlay) RunOneDecision(level);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (CurrentLevel() == 0 || CurrentBoard.Result != InPlay || StopRequested.load()) {
            StopRequested.store(false);
            hintActive_.store(false);
            Suspend();
        }
    }
}

}  // namespace zandrik
