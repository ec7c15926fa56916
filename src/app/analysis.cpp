/*
 * Solves positions on a separate thread and turns the verdicts into a status line, missed-win
 * notices and hints. GameAnalysis puts boards in VerdictWorker's queue, and a timer runs Poll to
 * collect the answers into known_, from which the verdict line, the missed-win check and quick
 * hints are read. The worker's queue and answers are shared under a mutex; known_, asked_ and
 * played_ have no lock and belong to the thread that runs the timer. A hint that needs level 3's
 * thinking is requested from the computer player instead.
 */
#include "app/analysis.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstring>

#include "app/computer_player.h"
#include "app/game_session.h"
#include "app/status_notice.h"

namespace zandrik {

namespace {

// Requests beyond this many still waiting drop the oldest: the newest
// positions are the ones on view.
constexpr std::size_t kMaxWaiting = 16;
// Going past this empties the whole cache, not just its oldest part: with 4090 known, 7 new
// answers clear it and 6 do not.
constexpr std::size_t kMaxKnown = 4096;
constexpr int kPollMilliseconds = 10;

// Only the cells make up the key, so boards with equal cells share one verdict whatever their
// other fields hold.
std::string Key(const Board& board) {
    return std::string(reinterpret_cast<const char*>(board.Cells), kCells);
}

bool SamePosition(const Board& a, const Board& b) {
    return std::memcmp(a.Cells, b.Cells, kCells) == 0;
}

// Empty for an unknown verdict, so that HintReason can put it in front of its own sentence without
// a check.
std::string Settled(const SolveResult& solved) {
    if (solved.verdict == SolveVerdict::Unknown) return {};
    return QCoreApplication::translate("GameAnalysis", "%1です。").arg(QString::fromStdString(ExactVerdictText(solved))).toStdString();
}

std::string HintReason(const PerfectDecision& d) {
    switch (d.step) {
        case PerfectStep::FirstProof:
            return Settled(d.solved) + QCoreApplication::translate("GameAnalysis", "先手必勝の手順の手です。").toStdString();
        case PerfectStep::Win:
            return Settled(d.solved) + QCoreApplication::translate("GameAnalysis", "勝ちになる手です。").toStdString();
        case PerfectStep::Resist:
            return Settled(d.solved) + QCoreApplication::translate("GameAnalysis", "最も長くねばる手です。").toStdString();
        case PerfectStep::KeepDraw:
            return Settled(d.solved) + QCoreApplication::translate("GameAnalysis", "引き分けを守る手です。").toStdString();
        default:
            if (d.solved.verdict != SolveVerdict::Unknown)
                return Settled(d.solved) +
                       QCoreApplication::translate("GameAnalysis", "レベル３の選択です。").toStdString();
            return QCoreApplication::translate("GameAnalysis", "未解決です。レベル３の選択です。").toStdString();
    }
}

// The hint's reason in a few words for the status line.
std::string HintStep(const PerfectDecision& d) {
    // Carries its own separator and stays empty when nothing is settled, so appending it leaves no
    // stray mark.
    const std::string verdict =
        d.solved.verdict == SolveVerdict::Unknown
            ? std::string()
            : QCoreApplication::translate("GameAnalysis", "・%1").arg(QString::fromStdString(ExactVerdictText(d.solved))).toStdString();
    switch (d.step) {
        case PerfectStep::FirstProof:
            return QCoreApplication::translate("GameAnalysis", "必勝手順の手").toStdString() + verdict;
        case PerfectStep::Win:
            return QCoreApplication::translate("GameAnalysis", "勝ちになる手").toStdString() + verdict;
        case PerfectStep::Resist:
            return QCoreApplication::translate("GameAnalysis", "最も長くねばる手").toStdString() + verdict;
        case PerfectStep::KeepDraw:
            return QCoreApplication::translate("GameAnalysis", "引き分けを守る手").toStdString() + verdict;
        default:
            if (d.solved.verdict != SolveVerdict::Unknown)
                return QCoreApplication::translate("GameAnalysis", "レベル３の選択").toStdString() + verdict;
            return QCoreApplication::translate("GameAnalysis", "未解決・レベル３の選択").toStdString();
    }
}

// The level-4 step that a settled verdict stands for, for the hint taken
// straight from a verdict already known.
PerfectDecision FromVerdict(const Board& board, const SolveResult& solved) {
    PerfectDecision d;
    d.solved = solved;
    d.move = solved.move;
    d.step = SolvedStep(board, solved);
    return d;
}

}  // namespace

// The thread may enter Run at once, so the members Run uses have to be declared before thread_ and
// thus be constructed earlier.
VerdictWorker::VerdictWorker() : thread_([this] { Run(); }) {}

VerdictWorker::~VerdictWorker() {
    {
        // quit_ changes under the lock so that Run cannot miss it between testing its condition
        // and falling asleep; cancel_ is for a Solve already running, which does not hold the
        // lock.
        std::lock_guard lock(mutex_);
        quit_ = true;
        cancel_.store(true);
    }
    wake_.notify_all();
    thread_.join();
}

void VerdictWorker::Request(std::vector<Board> boards) {
    {
        std::lock_guard lock(mutex_);
        for (const Board& board : boards) waiting_.push_back(board);
        // The oldest are at the front: with 18 waiting, the first 2 go. They get no answer, which
        // Poll allows for by clearing asked_.
        if (waiting_.size() > kMaxWaiting)
            waiting_.erase(waiting_.begin(), waiting_.end() - kMaxWaiting);
    }
    wake_.notify_all();
}

std::vector<std::pair<Board, SolveResult>> VerdictWorker::TakeAnswers() {
    std::lock_guard lock(mutex_);
    return std::exchange(answers_, {});
}

// Answers not yet collected count as work too, or Poll could stop its timer with a verdict still
// lying here.
bool VerdictWorker::Busy() {
    std::lock_guard lock(mutex_);
    return working_ || !waiting_.empty() || !answers_.empty();
}

void VerdictWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
        if (quit_) return;
        const Board board = waiting_.front();
        waiting_.erase(waiting_.begin());
        // Set before the lock is released, so that Busy does not find an empty queue and report
        // idle during a solve. Solve runs unlocked to keep Request and TakeAnswers from waiting on
        // it.
        working_ = true;
        lock.unlock();
        const SolveResult result = solver_.Solve(board, SolveBudgetFor(board), &cancel_);
        lock.lock();
        working_ = false;
        // A cancelled solve may have broken off early, so its result is not passed on.
        if (!cancel_.load()) answers_.emplace_back(board, result);
    }
}

GameAnalysis::GameAnalysis(const GameSession& session, ComputerPlayer& computer, QObject* parent)
    : QObject(parent), session_(session), computer_(computer) {
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMilliseconds);
    connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
    // The first verdict once the event loop runs: the state window is made
    // after the main window, and batch self-play is known only then.
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

GameAnalysis::~GameAnalysis() = default;

bool GameAnalysis::Enabled() const {
    return enabled_;
}

// Null means no answer is stored, which is not the same as a stored Unknown. Poll may clear
// known_, so the pointer must not be kept across calls to it.
const SolveResult* GameAnalysis::Known(const Board& board) const {
    const auto found = known_.find(Key(board));
    return found == known_.end() ? nullptr : &found->second;
}

// Queues without looking for duplicates; callers check known_ and asked_ first.
void GameAnalysis::Ask(const Board& board) {
    asked_.insert(Key(board));
    worker_.Request({board});
    poll_->start();
}

bool GameAnalysis::Pending() {
    return worker_.Busy();
}

void GameAnalysis::Refresh() {
    if (hintBoard_ && !SamePosition(*hintBoard_, session_.position())) {
        hintBoard_.reset();
        hintCell_ = -1;
    }
    if (Enabled() && verdictShown_ && session_.position().Result == InPlay &&
        Known(session_.position()) == nullptr && !asked_.contains(Key(session_.position())))
        Ask(session_.position());
    ShowVerdictLine();
}

// The session must already hold the position after the move, since that is what gets recorded as
// the other half of the pair. Both positions need a verdict before the move can be judged; if both
// are known already, the check at the end settles it at once.
void GameAnalysis::NoteMove(const Board& before, CellIndex cell) {
    if (!Enabled() || !verdictShown_) return;
    played_.push_back({before, session_.position(), cell});
    if (played_.size() > kMaxWaiting) played_.erase(played_.begin());
    for (const Board* board : {&before, static_cast<const Board*>(&session_.position())}) {
        if (Known(*board) == nullptr && !asked_.contains(Key(*board))) Ask(*board);
    }
    CheckMissedWin();
}

void GameAnalysis::Poll() {
    auto answers = worker_.TakeAnswers();
    if (known_.size() + answers.size() > kMaxKnown) known_.clear();
    for (const auto& [board, result] : answers) {
        known_[Key(board)] = result;
        asked_.erase(Key(board));
    }
    // A solve that ends after TakeAnswers leaves its answer with the worker, so Busy is still true
    // and the timer runs on to fetch it.
    if (!worker_.Busy()) {
        poll_->stop();
        // Whatever was asked and never answered was dropped by newer requests.
        asked_.clear();
    }
    if (answers.empty()) return;
    ShowVerdictLine();
    CheckMissedWin();
}

// A move gave a win away when the position before it was won for the mover
// and the one after it is settled and is not.
void GameAnalysis::CheckMissedWin() {
    for (auto it = played_.begin(); it != played_.end();) {
        const SolveResult* before = Known(it->before);
        const SolveResult* after = Known(it->after);
        // The two verdicts can arrive in different polls; the move waits in played_ until both are
        // in.
        if (before == nullptr || after == nullptr) {
            ++it;
            continue;
        }
        const Side mover = it->before.SideToMove;
        // A won position followed by a draw is reported; one followed by Unknown is not, as
        // nothing proves the win is gone. Playable guards the move named in the message.
        if (verdictShown_ && WinsFor(*before, mover) && after->verdict != SolveVerdict::Unknown &&
            !WinsFor(*after, mover) && Playable(it->before, before->move)) {
            Output(MissedWinText(mover, it->cell, static_cast<CellIndex>(before->move)));
            emit noticeReady(MissedWinNotice(mover, CellText(static_cast<CellIndex>(before->move))));
        }
        // Judged once, reported or not, so a later poll does not repeat the notice.
        it = played_.erase(it);
    }
}

void GameAnalysis::Output(const std::string& line) {
    emit lineReady(QString::fromStdString(line));
}

// A finished game is described from its result alone; the solver's answer matters only while play
// goes on.
std::string GameAnalysis::VerdictLine() const {
    switch (session_.position().Result) {
        case FirstWon:
            return tr("形勢：先手の勝").toStdString();
        case SecondWon:
            return tr("形勢：後手の勝").toStdString();
        case Draw:
            return tr("形勢：引き分け").toStdString();
        default:
            break;
    }
    const SolveResult* known = Known(session_.position());
    if (known == nullptr) return tr("形勢：読んでいます").toStdString();
    return tr("形勢：%1").arg(QString::fromStdString(ExactVerdictText(*known))).toStdString();
}

void GameAnalysis::ShowVerdictLine() {
    const bool shown = verdictShown_ && Enabled();
    emit verdictChanged(shown, shown ? QString::fromStdString(VerdictLine()) : QString());
}

// Hiding forgets the moves awaiting judgement but keeps known_, so showing the line again can use
// stored verdicts at once.
void GameAnalysis::SetVerdictShown(bool shown) {
    verdictShown_ = shown;
    if (!shown) played_.clear();
    Refresh();
}

void GameAnalysis::RequestHint() {
    if (session_.position().Result != InPlay) {
        Output(tr("ヒント：対局は終わっています。").toStdString());
        emit noticeReady(tr("ヒント：対局は終わっています"));
        return;
    }
    if (session_.levelToMove() != 0) {
        Output(tr("ヒント：いまはコンピュータの番です。").toStdString());
        emit noticeReady(tr("ヒント：いまはコンピュータの番です"));
        return;
    }
    // Asking again for the same position does nothing while its hint is on view or being worked
    // out. If that work ended without a hint, hintCell_ is still -1 and a new request goes
    // through.
    if (hintBoard_ && SamePosition(*hintBoard_, session_.position()) && (hintCell_ >= 0 || HintInFlight()))
        return;
    // A verdict known already gives the hint at once, unless level 3's
    // thinking chooses the move (a lost position with several replies).
    const SolveResult* known = Known(session_.position());
    if (known != nullptr && SolvedStep(session_.position(), *known) != PerfectStep::Level3) {
        hintBoard_ = session_.position();
        DeliverHint(session_.position(), FromVerdict(session_.position(), *known));
        return;
    }
    // The thread suspends itself within a cycle once a human is to move.
    if (!computer_.WaitUntilSuspended() || !computer_.Suspended()) return;
    // The board with cell -1 marks a hint as awaited, which the repeat check above relies on.
    hintBoard_ = session_.position();
    hintCell_ = -1;
    computer_.RequestHint(session_.position());
}

void GameAnalysis::DeliverHint(const Board& board, const PerfectDecision& decision) {
    // An answer for a position no longer on view is of no use.
    if (!SamePosition(board, session_.position()) || !Playable(board, decision.move)) return;
    // Stored before hintShown goes out, so that a slot calling HintCell gets the new cell.
    hintBoard_ = board;
    hintCell_ = decision.move;
    emit hintShown();
    Output(tr("ヒント：%1。%2")
               .arg(QString::fromStdString(CellText(static_cast<CellIndex>(decision.move))),
                    QString::fromStdString(HintReason(decision)))
               .toStdString());
    emit noticeReady(HintNotice(CellText(static_cast<CellIndex>(decision.move)), HintStep(decision)));
}

bool GameAnalysis::HintInFlight() const {
    return computer_.HintActive() && !computer_.Suspended();
}

// Compares positions again, so a hint for an earlier position gives -1 even before Refresh has
// dropped it.
int GameAnalysis::HintCell() const {
    return hintBoard_ && SamePosition(*hintBoard_, session_.position()) ? hintCell_ : -1;
}

}  // namespace zandrik
