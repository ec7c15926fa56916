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
    list_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chart_, 3);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addWidget(list_, 2);
    connect(chart_, &ReviewChart::positionChosen, this, &ReviewWindow::positionChosen);
    resize(520, 480);
}

ReviewWindow::~ReviewWindow() { stopReview(); }

bool ReviewWindow::isReviewing() const { return thread_ && thread_->isRunning(); }

void ReviewWindow::stopReview() {
    if (!thread_) return;
    stop_ = true;
    thread_->wait();
    thread_.reset();
    ++generation_;
    stop_ = false;
}

void ReviewWindow::review(const std::vector<zandrik::CellIndex>& moves) {
    stopReview();
    moves_ = moves;
    reviewed_.clear();
    chart_->setReview({}, static_cast<int>(moves.size()));
    chart_->setCurrentPosition(-1);
    progress_->setRange(0, std::max<int>(1, static_cast<int>(moves.size())));
    progress_->setValue(0);
    list_->clear();
    const int generation = ++generation_;
    status_->setText(tr("解析しています…"));

    // The thread keeps its own copy of the game and its own solver; what it
    // finds comes back as a copy through the window's event queue.
    thread_.reset(QThread::create([this, moves = moves_, generation] {
        zandrik::Solver solver;
        zandrik::ReviewGame(
            moves, solver,
            [this, generation](const std::vector<ReviewedMove>& done) {
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, done] {
                        if (generation == generation_) showReviewed(done);
                    },
                    Qt::QueuedConnection);
            },
            &stop_);
    }));
    connect(thread_.get(), &QThread::finished, this, [this, generation] {
        if (generation == generation_) finishReview();
    });
    thread_->start();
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
