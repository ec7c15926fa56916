// Think as the game runs it: on a thread of its own, stopped from another.
// Built with ThreadSanitizer by `make test-tsan`.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "engine/player.h"
#include "oracle/think_harness.h"
#include "test_util.h"

namespace zandrik {
namespace {

// Each thread that thinks keeps its own chase and series tables, so a
// decision on a fresh thread reports and decides exactly as on this one.
TEST(ThinkThreadTest, DecidesOnAnotherThreadAsOnThisOne) {
    const Board board = test::Position({22, 57, 38, 54, 60, 3, 26, 30, 21, 20, 42, 0, 41});
    const oracle::ThinkRun here = oracle::RunThink(board, 3);
    ASSERT_TRUE(here.decided);
    oracle::ThinkRun there;
    std::thread thinker([&] { there = oracle::RunThink(board, 3); });
    thinker.join();
    EXPECT_TRUE(there.decided);
    EXPECT_EQ(there.Text(), here.Text());
    EXPECT_EQ(there.move, here.move);
    EXPECT_EQ(there.outcome.ties, here.outcome.ties);
}

TEST(ThinkThreadTest, StopFromAnotherThreadEndsTheDecision) {
    const Board board = test::Position({0, 1, 42, 21});
    StopFlag stop{false};
    std::atomic<bool> searching{false};
    oracle::ThinkSetup setup;
    setup.stop = &stop;
    // The first candidate of the standard search holds the thread until the
    // stop is set, so the decision is stopped at a known point.
    setup.onReport = [&](const std::string& text) {
        if (text != "*" || searching) return;
        searching = true;
        while (!stop) std::this_thread::yield();
    };
    oracle::ThinkRun run;
    std::thread worker([&] { run = oracle::RunThink(board, 3, setup); });
    while (!searching) std::this_thread::yield();
    stop = true;
    worker.join();
    EXPECT_FALSE(run.decided);
    const std::string text = run.Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '*'), 1);
}

}  // namespace
}  // namespace zandrik
