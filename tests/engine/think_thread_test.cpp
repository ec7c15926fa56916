// Think as the game runs it: on a thread of its own, stopped from another.
// Built with ThreadSanitizer by `make test-tsan`.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "engine/calc.h"
#include "test_util.h"

namespace zandrik {
namespace {

TEST(ThinkThreadTest, StopFromAnotherThreadEndsTheDecision) {
    const Board board = test::Position({0, 1, 42, 21});
    StopFlag stop{false};
    std::atomic<bool> searching{false};
    std::string text;
    Random random(1);
    ThinkContext context;
    context.board = &board;
    context.stop = &stop;
    context.random = &random;
    // The first candidate of the standard search holds the thread until the
    // stop is set, so the decision is stopped at a known point.
    context.report = [&](const std::string& t, bool) {
        text += t;
        if (t != "*" || searching) return;
        searching = true;
        while (!stop) std::this_thread::yield();
    };
    ChosenMove = 55;
    bool decided = true;
    std::thread worker([&] { decided = Think(context, 3); });
    while (!searching) std::this_thread::yield();
    stop = true;
    worker.join();
    EXPECT_FALSE(decided);
    EXPECT_EQ(ChosenMove, 55);
    EXPECT_EQ(std::count(text.begin(), text.end(), '*'), 1);
}

}  // namespace
}  // namespace zandrik
