#include "platform/thread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zandrik {
namespace {

// A thread whose body the test gives; it exposes the thread-side calls.
class TestThread : public Thread {
  public:
    using Body = std::function<void(TestThread&)>;
    explicit TestThread(Body body, ThreadPriority priority = ThreadPriority::Lower)
        : Thread(priority), body_(std::move(body)) {}
    ~TestThread() override { TerminateAndWait(); }

    using Thread::Suspend;
    using Thread::Synchronize;

  private:
    void Execute() override { body_(*this); }
    Body body_;
};

// The usual shape of a body: one cycle, then suspend, until terminated.
TestThread::Body Cycles(std::function<void(TestThread&)> cycle) {
    return [cycle](TestThread& t) {
        while (!t.Terminated()) {
            cycle(t);
            t.Suspend();
        }
    };
}

TEST(ThreadTest, CreatedSuspendedAndIdleUntilResumed) {
    std::atomic<int> cycles{0};
    TestThread thread(Cycles([&](TestThread&) { ++cycles; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(thread.Suspended());
    EXPECT_FALSE(thread.Finished());
    EXPECT_EQ(cycles.load(), 0);
}

TEST(ThreadTest, ResumeRunsOneCycleUntilTheThreadSuspendsItself) {
    std::atomic<int> cycles{0};
    std::atomic<int> released{0};  // each cycle waits here, so the test sees it running
    TestThread thread(Cycles([&](TestThread&) {
        const int cycle = ++cycles;
        while (released.load() < cycle) std::this_thread::yield();
    }));
    for (int round = 1; round <= 3; ++round) {
        thread.Resume();
        EXPECT_FALSE(thread.Suspended()) << "a resumed thread no longer counts as suspended";
        released = round;
        ASSERT_TRUE(thread.WaitUntilSuspended());
        EXPECT_TRUE(thread.Suspended());
        EXPECT_EQ(cycles.load(), round);
    }
}

TEST(ThreadTest, RunsOneStepBelowNormalPriority) {
    errno = 0;
    const int mainNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    ASSERT_EQ(errno, 0);
    for (auto [priority, expected] : {std::pair{ThreadPriority::Lower, mainNice + 1},
                                      std::pair{ThreadPriority::Normal, mainNice}}) {
        std::atomic<int> nice{-100};
        TestThread thread(Cycles([&](TestThread&) {
                              nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
                          }),
                          priority);
        thread.Resume();
        ASSERT_TRUE(thread.WaitUntilSuspended());
        EXPECT_EQ(nice.load(), expected);
    }
}

TEST(ThreadTest, SynchronizeRunsOnTheMainThreadAndReturnsAfterIt) {
    const auto mainId = std::this_thread::get_id();
    bool ranOnMain = false;  // written on the main thread, read by the thread after the call
    int written = 0;
    int seenAfterCall = -1;
    bool returned = false;
    TestThread thread(Cycles([&](TestThread& t) {
        returned = t.Synchronize([&] {
            ranOnMain = std::this_thread::get_id() == mainId;
            written = 42;
        });
        seenAfterCall = written;
    }));
    thread.Resume();
    ASSERT_TRUE(thread.WaitUntilSuspended());
    EXPECT_TRUE(returned);
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(seenAfterCall, 42);
}

// The game's hand-overs use no lock of their own: text written by the thread
// before a call is read inside it on the main thread, a position written by
// the main thread while the thread is suspended or waiting is read by the
// thread afterwards. Plain variables here, so ThreadSanitizer checks that the
// suspension and the call order them.
TEST(ThreadTest, HandOversOrderPlainData) {
    std::string reportText;  // the thread's, read by the main thread in the call
    std::vector<int> board;  // the main thread's, read by the thread
    std::vector<std::string> shown;
    int sum = 0;
    TestThread thread(Cycles([&](TestThread& t) {
        for (int move = 0; move < 20; ++move) {
            reportText = "move " + std::to_string(board.size());
            t.Synchronize([&] {
                shown.push_back(reportText);
                board.push_back(move);
            });
            sum += board.back();
        }
    }));
    for (int game = 0; game < 5; ++game) {
        board.clear();  // written while the thread is suspended
        thread.Resume();
        ASSERT_TRUE(thread.WaitUntilSuspended());
        EXPECT_EQ(board.size(), 20u);
    }
    ASSERT_EQ(shown.size(), 100u);
    EXPECT_EQ(shown[0], "move 0");
    EXPECT_EQ(shown[99], "move 19");
    EXPECT_EQ(sum, 5 * 190);
}

TEST(ThreadTest, SynchronizeIsServedByTheEventLoop) {
    std::atomic<bool> quitRan{false};
    TestThread thread(Cycles([&](TestThread& t) {
        t.Synchronize([&] {
            quitRan = true;
            QCoreApplication::quit();
        });
    }));
    // A safety net so that a broken hand-over fails instead of hanging.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    QTimer::singleShot(0, [&] { thread.Resume(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(quitRan.load());
}

TEST(ThreadTest, WaitServesEveryCallBeforeTheThreadSuspends) {
    int served = 0;
    TestThread thread(Cycles([&](TestThread& t) {
        for (int i = 0; i < 200; ++i) t.Synchronize([&] { ++served; });
    }));
    thread.Resume();
    ASSERT_TRUE(thread.WaitUntilSuspended());
    EXPECT_EQ(served, 200);
}

TEST(ThreadTest, SynchronizeOnTheMainThreadRunsAtOnce) {
    TestThread thread(Cycles([](TestThread&) {}));
    bool ran = false;
    EXPECT_TRUE(thread.Synchronize([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

// A stop flag polled by a long computation: the main thread sets it and
// waits; reports sent meanwhile still get served, so the thread gets through.
TEST(ThreadTest, StopHandshakeEndsALongComputation) {
    std::atomic<bool> stop{false};
    std::atomic<bool> started{false};
    int reports = 0;
    TestThread thread(Cycles([&](TestThread& t) {
        started = true;
        while (!stop.load()) t.Synchronize([&] { ++reports; });
        stop = false;
    }));
    thread.Resume();
    while (!started.load()) std::this_thread::yield();
    stop = true;
    ASSERT_TRUE(thread.WaitUntilSuspended());
    EXPECT_FALSE(stop.load());
    EXPECT_TRUE(thread.Suspended());
}

TEST(ThreadTest, WaitInsideASynchronisedCallDoesNotWait) {
    bool waitResult = true;
    TestThread* self = nullptr;
    TestThread thread(Cycles(
        [&](TestThread& t) { t.Synchronize([&] { waitResult = self->WaitUntilSuspended(); }); }));
    self = &thread;
    thread.Resume();
    ASSERT_TRUE(thread.WaitUntilSuspended());
    EXPECT_FALSE(waitResult);
}

TEST(ThreadTest, TerminateLeavesASuspendedThreadSuspended) {
    std::atomic<bool> leftLoop{false};
    auto thread = std::make_unique<TestThread>([&](TestThread& t) {
        while (!t.Terminated()) t.Suspend();
        leftLoop = true;
    });
    thread->Resume();
    ASSERT_TRUE(thread->WaitUntilSuspended());
    thread->Terminate();
    EXPECT_TRUE(thread->Terminated());
    EXPECT_TRUE(thread->Suspended());
    EXPECT_FALSE(thread->Finished());
    thread->TerminateAndWait();
    EXPECT_TRUE(thread->Finished());
    EXPECT_TRUE(leftLoop.load());
}

TEST(ThreadTest, TerminateAndWaitEndsARunningThread) {
    std::atomic<bool> running{false};
    std::atomic<long> spins{0};
    TestThread thread([&](TestThread& t) {
        while (!t.Terminated()) {
            running = true;
            ++spins;
        }
    });
    thread.Resume();
    while (!running.load()) std::this_thread::yield();
    thread.TerminateAndWait();
    EXPECT_TRUE(thread.Finished());
    const long after = spins.load();
    EXPECT_GT(after, 0);
    thread.Resume();  // nothing is left to resume
    EXPECT_EQ(spins.load(), after);
}

TEST(ThreadTest, ANeverResumedThreadEndsCleanly) {
    std::atomic<bool> ran{false};
    {
        TestThread thread([&](TestThread&) { ran = true; });
    }
    EXPECT_FALSE(ran.load());
}

// The thread waits in Synchronize while the main thread, without serving its
// events, destroys the object: the thread gives up the call and ends, and the
// call never runs later.
TEST(ThreadTest, DestructionWhileACallIsPendingNeitherHangsNorRunsIt) {
    auto callRan = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> posting{false};
    std::atomic<int> result{-1};
    auto thread = std::make_unique<TestThread>([&, callRan](TestThread& t) {
        posting = true;
        result = t.Synchronize([callRan] { *callRan = true; }) ? 1 : 0;
        while (!t.Terminated()) t.Suspend();
    });
    thread->Resume();
    while (!posting.load()) std::this_thread::yield();
    thread.reset();
    EXPECT_EQ(result.load(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(callRan->load());
}

TEST(ThreadTest, SynchronizeAfterTheEndIsRefused) {
    std::atomic<int> result{-1};
    TestThread thread([&](TestThread& t) {
        t.Suspend();
        result = t.Synchronize([] {}) ? 1 : 0;
    });
    thread.Resume();
    ASSERT_TRUE(thread.WaitUntilSuspended());
    thread.TerminateAndWait();
    EXPECT_EQ(result.load(), 0);
}

}  // namespace
}  // namespace zandrik

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
