#include "platform/thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <chrono>

namespace zandrik {

struct Thread::PendingCall {
    std::function<void()> call;
    bool done = false;       // under the owner's mutex_
    bool abandoned = false;  // under the owner's mutex_: the thread stopped waiting
};

namespace {

const QEvent::Type kServeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// How long the main thread's wait may sleep before it serves its events again
// even when nothing woke it.
constexpr auto kWaitSlice = std::chrono::milliseconds(5);

// Linux keeps a nice value per thread; one step up is one step below normal.
void LowerOwnPriority() {
    const pid_t self = ::gettid();
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(self));
    if (errno != 0) return;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(self), nice + 1);
}

}  // namespace

// Receives the thread's requests to run a synchronised call. Its event handler
// takes the owner's mutex before it looks at the event: the thread posts under
// that mutex, so the event's hand-over is ordered by a lock our tools can see,
// not only by Qt's own.
class ThreadCallReceiver : public QObject {
  public:
    explicit ThreadCallReceiver(std::function<bool(QEvent*)> serve) : serve_(std::move(serve)) {}
    bool event(QEvent* e) override { return serve_(e) || QObject::event(e); }

  private:
    std::function<bool(QEvent*)> serve_;
};

Thread::Thread(ThreadPriority priority)
    : priority_(priority), mainThread_(QThread::currentThread()) {
    receiver_ = std::make_unique<ThreadCallReceiver>([this](QEvent* e) {
        if (e->type() != kServeEvent) return false;
        ServePendingCall();
        return true;
    });
    RefillRequestEvent();
}

// The event that asks the main thread to serve a call is made here, on the
// main thread, and handed to the thread under our mutex. Made on the thread,
// it would travel to the main thread's event filters through Qt's own locks
// alone, which the race detector cannot see.
void Thread::RefillRequestEvent() {
    std::lock_guard lock(mutex_);
    if (!requestEvent_) requestEvent_ = std::make_unique<QEvent>(kServeEvent);
}

void Thread::ServePendingCall() {
    RefillRequestEvent();
    std::unique_lock lock(mutex_);
    std::shared_ptr<PendingCall> pending = std::move(pending_);
    if (!pending || pending->abandoned) return;
    lock.unlock();
    ++serving_;
    pending->call();
    --serving_;
    lock.lock();
    pending->done = true;
    wake_.notify_all();
}

Thread::~Thread() {
    TerminateAndWait();
}

void Thread::Resume() {
    if (Ending()) return;
    if (!started_.load()) {
        started_.store(true);
        suspended_.store(false);
        worker_.reset(QThread::create([this] { Run(); }));
        worker_->start();
        return;
    }
    std::lock_guard lock(mutex_);
    suspended_.store(false);
    wake_.notify_all();
}

void Thread::Run() {
    if (priority_ == ThreadPriority::Lower) LowerOwnPriority();
    Execute();
    std::lock_guard lock(mutex_);
    finished_.store(true);
    mainWake_.notify_all();
}

void Thread::Suspend() {
    std::unique_lock lock(mutex_);
    suspended_.store(true);
    mainWake_.notify_all();
    wake_.wait(lock, [this] { return !suspended_.load() || ending_.load(); });
}

bool Thread::Synchronize(std::function<void()> call) {
    if (QThread::currentThread() == mainThread_) {
        call();
        return true;
    }
    auto pending = std::make_shared<PendingCall>();
    pending->call = std::move(call);
    std::unique_lock lock(mutex_);
    if (ending_.load()) return false;
    pending_ = pending;
    QEvent* request = requestEvent_ ? requestEvent_.release() : new QEvent(kServeEvent);
    QCoreApplication::postEvent(receiver_.get(), request);
    mainWake_.notify_all();
    wake_.wait(lock, [&] { return pending->done || ending_.load(); });
    if (pending->done) return true;
    pending->abandoned = true;
    pending_.reset();
    return false;
}

void Thread::TerminateAndWait() {
    Terminate();
    {
        std::lock_guard lock(mutex_);
        ending_.store(true);
    }
    wake_.notify_all();
    if (!worker_) return;
    worker_->wait();
    // Run's last step is under our mutex: taking it here orders everything
    // the thread did before the caller goes on to free what it used, in a way
    // the race detector sees (QThread's own wait it cannot).
    std::lock_guard lock(mutex_);
}

bool Thread::WaitUntilSuspended() {
    if (serving_ > 0) return Suspended() || Finished();
    while (!Suspended() && !Finished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Events posted while the main thread is already inside the delivery
        // of a posted event (a stop given from a queued call) wait for the
        // outer loop, which is waiting here: the call is served directly.
        ServePendingCall();
        std::unique_lock lock(mutex_);
        mainWake_.wait_for(lock, kWaitSlice, [this] {
            return suspended_.load() || finished_.load() || pending_ != nullptr;
        });
    }
    return true;
}

}  // namespace zandrik
