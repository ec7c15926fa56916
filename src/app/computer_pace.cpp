#include "app/computer_pace.h"

#include <QTimer>

namespace zandrik {

namespace {

// A thread that has not suspended itself yet is looked at again this soon.
constexpr int kRetryMilliseconds = 10;

}  // namespace

ComputerPace::ComputerPace(std::function<bool()> idle, std::function<void()> resume, QObject* parent)
    : QObject(parent), idle_(std::move(idle)), resume_(std::move(resume)) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { WaitOver(); });
}

void ComputerPace::setChoice(int index) {
    if (index >= 0 && index < static_cast<int>(Choices.size())) choice_ = index;
}

void ComputerPace::moveShown() {
    if (milliseconds() > 0) timer_->start(milliseconds());
}

bool ComputerPace::waiting() const {
    return timer_->isActive();
}

void ComputerPace::cancel() {
    if (!timer_->isActive()) return;
    timer_->stop();
    emit changed();
}

void ComputerPace::WaitOver() {
    // The thread finds no turn while the wait lasts and suspends itself; a
    // wake before that would be lost.
    if (!idle_()) {
        timer_->start(kRetryMilliseconds);
        return;
    }
    resume_();
    emit changed();
}

}  // namespace zandrik
