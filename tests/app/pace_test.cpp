// Watching the computer: a game between two computer levels in the window
// waits the chosen time after each move, Esc stops it between two moves, and
// games with a human side and batch self-play never wait.
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include "app/computer_pace.h"
#include "app/settings.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

using Clock = std::chrono::steady_clock;

class PaceTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        TheMainWindow->setPace(ComputerPace::DefaultChoice);
    }
    void TearDown() override {
        TheMainWindow->stopComputer();
        TheMainWindow->setBatchPlay({});
        TheMainWindow->setPace(ComputerPace::DefaultChoice);
        GameWindowTest::TearDown();
    }

    // The times at which the next `count` moves arrive.
    static std::vector<Clock::time_point> MoveTimes(int count) {
        std::vector<Clock::time_point> times;
        int seen = Position().MoveCount;
        while (static_cast<int>(times.size()) < count) {
            if (!WaitFor([seen] { return Position().MoveCount != seen || Position().Result != InPlay; }, 30))
                break;
            if (Position().MoveCount == seen) break;
            seen = Position().MoveCount;
            times.push_back(Clock::now());
        }
        return times;
    }
};

TEST_F(PaceTest, AtTheDefaultPaceAGameBetweenComputersCanBeFollowed) {
    ASSERT_EQ(TheMainWindow->computerPace->milliseconds(), 1000);
    TheMainWindow->firstLevelBox->setCurrentIndex(1);
    TheMainWindow->secondLevelBox->setCurrentIndex(1);
    TheMainWindow->startAction->trigger();
    const std::vector<Clock::time_point> times = MoveTimes(4);
    ASSERT_EQ(times.size(), 4u);
    for (std::size_t k = 1; k < times.size(); ++k) {
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(times[k] - times[k - 1]).count();
        std::printf("move %zu after %lld ms\n", k + 1, static_cast<long long>(gap));
        // The timer may fire a little early (Qt's coarse timers, 5 %).
        EXPECT_GE(gap, 900) << "move " << k + 1;
    }
    // Between two moves the line says the computer is at work, not that it
    // waits for Start.
    ASSERT_TRUE(WaitFor([] { return TheMainWindow->computerPace->waiting(); }, 10));
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), QString::fromUtf8(ThinkingWord));
}

TEST_F(PaceTest, EscStopsAWatchedGameBetweenTwoMoves) {
    TheMainWindow->firstLevelBox->setCurrentIndex(1);
    TheMainWindow->secondLevelBox->setCurrentIndex(1);
    TheMainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TheMainWindow));
    TheMainWindow->startAction->trigger();
    ASSERT_TRUE(WaitFor([] { return TheMainWindow->computerPace->waiting(); }, 10));
    const int moves = Position().MoveCount;
    QTest::keyClick(TheMainWindow->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(TheMainWindow->computerPace->waiting());
    QTest::qWait(1500);
    EXPECT_EQ(Position().MoveCount, moves) << "no move after Esc";
    EXPECT_TRUE(TheMainWindow->computerPlayerIdle());
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), QString::fromUtf8(WaitingWord));
    // F5 goes on.
    QTest::keyClick(TheMainWindow->windowHandle(), Qt::Key_F5);
    EXPECT_TRUE(WaitFor([moves] { return Position().MoveCount > moves; }, 10));
}

// Who waits after a move: only two computers in the window at a pace that
// waits at all.
TEST_F(PaceTest, OnlyAGameBetweenComputersInTheWindowWaits) {
    struct Case {
        const char* name;
        int first, second;
        bool batch;
        int pace;
        bool waits;
    };
    const Case cases[] = {
        {"TwoComputers", 1, 2, false, ComputerPace::DefaultChoice, true},
        {"Fast", 1, 2, false, 1, true},
        {"FullSpeed", 1, 2, false, 0, false},
        {"HumanFirst", 0, 2, false, ComputerPace::DefaultChoice, false},
        {"HumanSecond", 3, 0, false, ComputerPace::DefaultChoice, false},
        {"Batch", 1, 2, true, ComputerPace::DefaultChoice, false},
    };
    for (const Case& c : cases) {
        TheMainWindow->resetGame();
        TheMainWindow->setPace(c.pace);
        TheMainWindow->setBatchPlay({c.batch, 1, false});
        // Set after the levels would wake nothing: the thread stays
        // suspended, and the move is handed in as the thread hands its own.
        TheMainWindow->firstLevelBox->setCurrentIndex(c.first);
        TheMainWindow->secondLevelBox->setCurrentIndex(c.second);
        TheMainWindow->playAt(21);
        EXPECT_EQ(TheMainWindow->computerPace->waiting(), c.waits) << c.name;
        TheMainWindow->stopComputer();
    }
}

TEST_F(PaceTest, ThePaceIsChosenInTheViewMenuAndRemembered) {
    QMenu* menu = TheMainWindow->paceMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->menuAction()->text(), QString::fromUtf8("速さ(&P)"));
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(ComputerPace::Choices.size()));
    EXPECT_TRUE(items[ComputerPace::DefaultChoice]->isChecked());
    items[3]->trigger();
    EXPECT_EQ(TheMainWindow->computerPace->milliseconds(), 2000);
    for (int k = 0; k < items.size(); ++k) EXPECT_EQ(items[k]->isChecked(), k == 3);

    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat);
    SaveSettings(store, *TheMainWindow);
    TheMainWindow->setPace(0);
    RestoreSettings(store, *TheMainWindow);
    EXPECT_EQ(TheMainWindow->computerPace->choice(), 3);
    EXPECT_TRUE(items[3]->isChecked());
    // A value no item has leaves the pace as it is.
    store.setValue("view/pace", 9);
    RestoreSettings(store, *TheMainWindow);
    EXPECT_EQ(TheMainWindow->computerPace->choice(), 3);
}

}  // namespace
}  // namespace zandrik::test
