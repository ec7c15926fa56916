// A worker thread in the style the game's thinking thread expects: created
// suspended, resumed by the main thread, suspending itself, with a terminate
// request and a synchronised call that runs a function on the main thread and
// waits for it.
//
// The thread is a QThread. The synchronised call is ours rather than a
// blocking queued connection because it must be given up when the program
// ends: a main thread joining the worker cannot serve a call the worker waits
// on, so a call still pending then is abandoned, and the worker's Synchronize
// returns false instead of deadlocking. Its hand-over runs under our own
// mutex, which the race detector sees.
//
// The object must be created and destroyed on the main thread, which runs a
// Qt event loop (QCoreApplication or QApplication); Synchronize is served by
// that loop.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QThread>

class QEvent;
class QObject;

namespace zandrik {

enum class ThreadPriority {
    Normal,
    Lower,  // one step below normal
};

class Thread {
  public:
    explicit Thread(ThreadPriority priority = ThreadPriority::Lower);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    // Stops and joins the thread. A subclass whose Execute uses its own
    // members must call TerminateAndWait in its own destructor: by the time
    // this one runs, those members are gone.
    virtual ~Thread();

    // Main thread. The first call starts the thread; later ones wake it when
    // it is suspended. Resuming a running thread does nothing, and neither
    // does resuming after TerminateAndWait: a resume given while the thread is
    // on its way to Suspend is lost, so whatever hands the thread new work
    // should do so only while Suspended() is true.
    void Resume();

    // Whether the thread is suspended: true from creation until the first
    // Resume and while it waits inside Suspend.
    bool Suspended() const { return suspended_.load(); }
    // Whether Execute has returned.
    bool Finished() const { return finished_.load(); }

    // The terminate request. It does not wake a suspended thread; Execute
    // sees it when it next tests Terminated.
    void Terminate() { terminated_.store(true); }
    bool Terminated() const { return terminated_.load(); }

    // Main thread: sets the terminate request, wakes the thread out of
    // Suspend or Synchronize, and joins it. A long computation inside Execute
    // must be asked to stop by its own flag first, or this waits for it.
    void TerminateAndWait();

    // Main thread: waits until the thread is suspended (or finished), serving
    // the event loop meanwhile, so that windows keep answering and the
    // thread's pending synchronised calls can complete. Called from inside a
    // synchronised call, whose thread cannot suspend before the call
    // returns, it does not wait and returns false.
    bool WaitUntilSuspended();

  protected:
    // The thread body. It should test Terminated at the top of its loop.
    virtual void Execute() = 0;

    // The thread itself: marks it suspended and blocks until Resume, or until
    // TerminateAndWait wants the thread to end.
    void Suspend();

    // Runs `call` on the main thread and waits until it has returned. Returns
    // false without running it (or without waiting for it to finish) when the
    // thread is being ended by TerminateAndWait, so that a main thread that
    // waits for the join can never deadlock with it. Called on the main
    // thread itself, it runs `call` at once.
    bool Synchronize(std::function<void()> call);

  private:
    struct PendingCall;

    void Run();
    // Main thread: runs the synchronised call the thread waits on, if any.
    void ServePendingCall();
    void RefillRequestEvent();
    bool Ending() const { return ending_.load(); }

    const ThreadPriority priority_;
    std::unique_ptr<QThread> worker_;
    QThread* const mainThread_;
    std::unique_ptr<QObject> receiver_;  // lives on the main thread

    mutable std::mutex mutex_;
    std::condition_variable wake_;          // the thread's: resume, end, a finished call
    std::condition_variable mainWake_;      // the main thread's: suspended, finished, a call
    std::shared_ptr<PendingCall> pending_;  // under mutex_
    std::unique_ptr<QEvent> requestEvent_;  // under mutex_: the next call's request
    int serving_ = 0;                       // main thread only: synchronised calls running
    std::atomic<bool> started_{false};      // written on the main thread only
    std::atomic<bool> suspended_{true};
    std::atomic<bool> finished_{false};
    std::atomic<bool> terminated_{false};
    std::atomic<bool> ending_{false};
};

}  // namespace zandrik
