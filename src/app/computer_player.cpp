/*
 * Works in passes: serve a pending hint, fetch a turn, decide on that copy, hand the move back.
 * Whatever touches the game goes through Synchronize, so the callbacks run on the main thread
 * while this one waits. A pass that ends with a stop request or without a turn clears the flags
 * and suspends the thread; Resume starts the next.
 */
#include "app/computer_player.h"

#include <chrono>
#include <thread>
#include <utility>

namespace zandrik {

namespace {

std::uint64_t ClockSeed() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

ComputerPlayer::ComputerPlayer(Game game) : Thread(ThreadPriority::Lower), game_(std::move(game)) {}

ComputerPlayer::~ComputerPlayer() {
    // Execute reads our members; a thinking pass gives up on the stop flag.
    StopRequested.store(true);
    TerminateAndWait();
}

void ComputerPlayer::Report(const std::string& text, bool lineBreak) {
    const std::string shown = lineBreak ? text + "\r\n" : text;
    // The stop flag is read inside the call, on the main thread, so a stop raised there while the
    // text was waiting still drops it.
    Synchronize([this, &shown] {
        if (!StopRequested.load()) game_.report(shown);
    });
}

std::optional<ComputerPlayer::Turn> ComputerPlayer::FetchTurn() {
    std::optional<Turn> turn;
    Synchronize([this, &turn] { turn = game_.nextTurn(); });
    return turn;
}

void ComputerPlayer::RunOneDecision(const Turn& turn) {
    ThinkContext context;
    context.board = &turn.board;
    context.report = [this](const std::string& text, bool lineBreak) { Report(text, lineBreak); };
    context.stop = &StopRequested;
    context.debugTrace = debugTrace_;
    context.random = &random_;

    // A steady clock: the thinking time is never negative, also across
    // midnight or a change of the system time.
    const auto started = std::chrono::steady_clock::now();
    const Decision decision = ThinkAtLevel(context, turn.level, solver_);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    Report(MoveText(decision.move), false);
    Report(ThinkingTimeText(elapsed.count()), true);
    if (!decision.decided || StopRequested.load()) return;
    const CellIndex move = decision.move;
    Synchronize([this, move] { game_.play(move); });
}

void ComputerPlayer::RequestHint(const Board& board) {
    hintBoard_ = board;
    hintActive_.store(true);
    Resume();
}

void ComputerPlayer::RunHint() {
    // Taken over and cleared before thinking, so a request is served once even when the search
    // gives up.
    const Board board = *hintBoard_;
    hintBoard_.reset();
    ThinkContext context;
    context.board = &board;
    context.stop = &StopRequested;
    context.random = &random_;
    PerfectDecision decision;
    if (!ThinkPerfect(context, solver_, &decision).decided) return;
    Synchronize([&board, &decision, this] {
        if (!StopRequested.load()) game_.hint(board, decision);
    });
}

void ComputerPlayer::Execute() {
    random_.Seed(ClockSeed());
    while (!Terminated()) {
        if (hintBoard_) RunHint();
        if (const std::optional<Turn> turn = FetchTurn()) RunOneDecision(*turn);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Fetched afresh, since the move just played passes the turn: another computer keeps the
        // loop going, a human ends it.
        if (StopRequested.load() || !FetchTurn()) {
            // Cleared before suspending: left up, it would keep the next decision from being
            // played.
            StopRequested.store(false);
            hintActive_.store(false);
            Suspend();
        }
    }
}

}  // namespace zandrik
