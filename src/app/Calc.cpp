/*
 * Runs the computer's decisions on a worker thread and hands text, moves and hints to the main
 * thread through Synchronize. Each pass of Execute serves a pending hint, then decides one move if
 * a computer is to move in a game still in play. StopRequested ties the two sides together: the
 * search receives it, and it is tested again before results are used.
 */
#include "app/Calc.h"

#include <chrono>
#include <thread>

#include <QString>

#include "app/Unit1.h"
#include "app/analysis.h"
#include "app/msg.h"
#include "engine/perfect.h"

namespace zandrik {

std::string ReportText;
TCalc* Calc = nullptr;

namespace {

std::uint64_t ClockSeed() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

TCalc::TCalc() : Thread(ThreadPriority::Lower) {}

TCalc::~TCalc() {
    // Execute reads our members; a thinking pass gives up on the stop flag.
    StopRequested.store(true);
    TerminateAndWait();
}

void TCalc::Report(const std::string& text, bool lineBreak) {
    ReportText = lineBreak ? text + "\r\n" : text;
    Synchronize([this] { ShowReport(); });
}

void TCalc::ShowReport() {
    // Tested on the main thread, so a stop made after the text was handed over still drops it.
    if (StopRequested.load()) return;
    if (msgForm) msgForm->Output(QString::fromStdString(ReportText));
}

void TCalc::RunOneDecision(int level) {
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

void TCalc::RequestHint(const Board& board) {
    // Stored before Resume, because the woken thread looks for it at the top of its loop.
    hintBoard_ = board;
    hintActive_.store(true);
    Resume();
}

void TCalc::RunHint() {
    // Copied, then cleared, so one request is answered once.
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

void TCalc::Execute() {
    random_.Seed(ClockSeed());
    while (!Terminated()) {
        if (hintBoard_) RunHint();
        const int level = CurrentLevel();
        if (level > 0 && CurrentBoard.Result == InPlay) RunOneDecision(level);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // After a hint at level 0 this holds at once, so the thread suspends after a single pass;
        // between two computer sides it stays false and the next decision follows.
        if (CurrentLevel() == 0 || CurrentBoard.Result != InPlay || StopRequested.load()) {
            // Cleared before suspending, or the next search after Resume would start with the stop
            // already set.
            StopRequested.store(false);
            hintActive_.store(false);
            Suspend();
        }
    }
}

}  // namespace zandrik
