// The review as the window runs it: on a thread of its own with its own
// solver, each move handed over as it is reviewed, stopped from another
// thread. Built with ThreadSanitizer by `make test-tsan`.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/review.h"

namespace zandrik {
namespace {

// The 11 moves of a game the second player had won and threw away, and a
// budget that settles its last moves and keeps the sanitized build quick.
const std::vector<CellIndex> kGame{1, 48, 2, 51, 4, 60, 8, 63, 0, 3, 12};
constexpr std::uint64_t kBudget = 2000;

bool Same(const SolveResult& a, const SolveResult& b) {
    return a.verdict == b.verdict && a.move == b.move && a.plies == b.plies;
}

TEST(ReviewThreadTest, ReviewsOnAnotherThreadAsOnThisOne) {
    Solver solver;
    const std::vector<ReviewedMove> here = ReviewGame(kGame, solver, {}, nullptr, kBudget);
    std::mutex handed;
    std::vector<ReviewedMove> shown;  // under `handed`, as the window would keep it
    std::thread reviewer([&] {
        Solver own;
        ReviewGame(
            kGame, own,
            [&](const std::vector<ReviewedMove>& done) {
                std::lock_guard lock(handed);
                shown = done;
            },
            nullptr, kBudget);
    });
    reviewer.join();
    ASSERT_EQ(shown.size(), here.size());
    for (std::size_t i = 0; i < here.size(); ++i) {
        EXPECT_TRUE(Same(shown[i].before, here[i].before)) << i;
        EXPECT_TRUE(Same(shown[i].after, here[i].after)) << i;
        EXPECT_EQ(shown[i].mark, here[i].mark) << i;
    }
}

TEST(ReviewThreadTest, StopFromAnotherThreadEndsTheReview) {
    StopFlag stop{false};
    std::atomic<bool> reported{false};
    std::vector<ReviewedMove> result;
    std::thread reviewer([&] {
        Solver own;
        // The first move's report holds the thread until the stop is set, so
        // the review is stopped at a known point.
        result = ReviewGame(
            kGame, own,
            [&](const std::vector<ReviewedMove>&) {
                reported = true;
                while (!stop) std::this_thread::yield();
            },
            &stop);
    });
    while (!reported) std::this_thread::yield();
    stop = true;
    reviewer.join();
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result.front().cell, kGame.front());
}

}  // namespace
}  // namespace zandrik
