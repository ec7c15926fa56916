/*
 * Runs a game review on a worker thread and shows its progress as chart, bar and list. The worker
 * stores its results in mailbox_ under mailboxMutex_ and emits reviewedMovesPosted;
 * takeReviewedMoves then copies them out in the window's thread for showReviewed. The thread's
 * finished signal leads to finishReview. Both routes compare generation numbers, so calls left in
 * the queue by a stopped review do nothing.
 */
#include "app/review_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "app/review_chart.h"

using zandrik::MoveMark;
using zandrik::ReviewedMove;

ReviewWindow::ReviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      chart_(new ReviewChart(this)),
      progress_(new QProgressBar(this)),
      status_(new QLabel(this)),
      list_(new QPlainTextEdit(this)) {
    setWindowTitle(tr("解析"));
    list_->setReadOnly(true);
    list_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chart_, 3);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addWidget(list_, 2);
    connect(chart_, &ReviewChart::positionChosen, this, &ReviewWindow::positionChosen);
    // The signal is emitted on the worker thread, and widgets may be touched only in the window's
    // own, hence the queued connection.
    connect(this, &ReviewWindow::reviewedMovesPosted, this, &ReviewWindow::takeReviewedMoves,
            Qt::QueuedConnection);
    resize(520, 480);
}

// The worker uses members of this window, so it must have ended before they are destroyed.
ReviewWindow::~ReviewWindow() { stopReview(); }

// thread_ stays set after a review ends by itself, so threadDone_ has to tell whether it still
// runs.
bool ReviewWindow::isReviewing() const {
    if (!thread_) return false;
    const std::lock_guard<std::mutex> lock(mailboxMutex_);
    return !threadDone_;
}

void ReviewWindow::stopReview() {
    if (!thread_) return;
    // The flag is lowered again only after wait; lowered earlier, the worker could miss it.
    stop_ = true;
    thread_->wait();
    {
        const std::lock_guard<std::mutex> lock(mailboxMutex_);
        mailbox_.clear();
        threadDone_ = false;
    }
    thread_.reset();
    // Calls posted before the thread ended may still be queued; the new number makes them stale.
    ++generation_;
    stop_ = false;
}

void ReviewWindow::review(const std::vector<zandrik::CellIndex>& moves) {
    stopReview();
    moves_ = moves;
    reviewed_.clear();
    chart_->setReview({}, static_cast<int>(moves.size()));
    chart_->setCurrentPosition(-1);
    // An empty game gets a maximum of 1, because a range of 0 to 0 turns the bar into a busy
    // indicator.
    progress_->setRange(0, std::max<int>(1, static_cast<int>(moves.size())));
    progress_->setValue(0);
    list_->clear();
    const int generation = ++generation_;
    status_->setText(tr("解析しています…"));

    // The thread keeps its own copy of the game and its own solver; what it
    // finds goes into the mailbox, and a signal without data says so.
    thread_.reset(QThread::create([this, moves = moves_, generation] {
        zandrik::Solver solver;
        zandrik::ReviewGame(
            moves, solver,
            [this, generation](const std::vector<ReviewedMove>& done) {
                {
                    const std::lock_guard<std::mutex> lock(mailboxMutex_);
                    // This replaces the whole list, so a slot that runs late simply reads the
                    // newest state.
                    mailbox_ = done;
                    mailboxGeneration_ = generation;
                }
                emit reviewedMovesPosted();
            },
            &stop_);
        // The thread's last word goes through the mailbox's lock, so that
        // whoever takes the lock after waiting for the thread sees all it did.
        const std::lock_guard<std::mutex> lock(mailboxMutex_);
        threadDone_ = true;
    }));
    connect(thread_.get(), &QThread::finished, this, [this, generation] {
        if (generation == generation_) finishReview();
    });
    thread_->start();
}

void ReviewWindow::takeReviewedMoves() {
    std::vector<ReviewedMove> reviewed;
    {
        const std::lock_guard<std::mutex> lock(mailboxMutex_);
        if (mailboxGeneration_ != generation_) return;
        // Copied under the lock but shown after it is released, so that the worker need not wait
        // for the redraw.
        reviewed = mailbox_;
    }
    showReviewed(std::move(reviewed));
}

void ReviewWindow::showReviewed(std::vector<ReviewedMove> reviewed) {
    reviewed_ = std::move(reviewed);
    chart_->setReview(reviewed_, static_cast<int>(moves_.size()));
    progress_->setValue(static_cast<int>(reviewed_.size()));
    QString text;
    for (std::size_t i = 0; i < reviewed_.size(); ++i)
        text += QString::fromStdString(zandrik::ReviewLineText(static_cast<int>(i + 1), reviewed_[i]));
    list_->setPlainText(text);
}

// The worker's posts were queued ahead of its finished signal, so reviewed_ already holds the last
// results. With 12 of 40 moves reviewed the status reports a break after move 12.
void ReviewWindow::finishReview() {
    const auto count = [this](MoveMark mark) {
        return static_cast<int>(std::count_if(reviewed_.begin(), reviewed_.end(),
                                              [mark](const ReviewedMove& m) { return m.mark == mark; }));
    };
    if (reviewed_.size() < moves_.size())
        status_->setText(tr("解析を中断しました（%1手目まで）").arg(reviewed_.size()));
    else
        status_->setText(tr("解析が終わりました：勝ちを逃した %1、敗着 %2")
                             .arg(count(MoveMark::MissedWin))
                             .arg(count(MoveMark::LosingMove)));
    emit reviewFinished();
}

QString ReviewWindow::listText() const { return list_->toPlainText(); }
QString ReviewWindow::statusText() const { return status_->text(); }
