// The thinking thread in the live game: the computer answers a human, plays
// itself to the end, and gives up at once on Stop, Clear and Exit. Built also
// with ThreadSanitizer.
#include <QRegularExpression>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

#include "app/computer_player.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

void Serve(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    WaitFor([until] { return std::chrono::steady_clock::now() > until; });
}

QString Memo() {
    return TheMessageWindow->TextBox->toPlainText();
}

int Count(const QString& text, const char* part) {
    return static_cast<int>(text.count(QString::fromUtf8(part)));
}

class CalcThreadTest : public GameWindowTest {
  protected:
    void TearDown() override {
        StopComputerPlayer();
        GameWindowTest::TearDown();
    }

    static void SetLevels(int first, int second) {
        TheMainWindow->FirstLevelBox->setCurrentIndex(first);
        TheMainWindow->SecondLevelBox->setCurrentIndex(second);
    }
};

TEST_F(CalcThreadTest, ComputerAnswersTheHumansStoneWithItsReasoningAndMove) {
    SetLevels(0, 1);
    ClickCentre(21);
    ASSERT_TRUE(WaitFor([] { return CurrentBoard.MoveCount == 2 && ComputerPlayerIdle(); }));

    const QString memo = Memo();
    EXPECT_TRUE(memo.contains(QString::fromUtf8("----- 思考ルーチン開始(2) ------")));
    EXPECT_TRUE(memo.contains(QString::fromUtf8("標準：")));
    const CellCoord c = CoordOf(History[1]);
    const QRegularExpression moveLine(
        QString::fromUtf8("\\(%1,%2,%3\\)に打ちます。考慮時間＝\\d+\\.\\d\\d秒\\s*$")
            .arg(c.x)
            .arg(c.y)
            .arg(c.z));
    EXPECT_TRUE(moveLine.match(memo).hasMatch()) << memo.toStdString();
    EXPECT_EQ(CurrentBoard.Cells[History[1]], 2);
    const PixelPoint centre = CellCentre(History[1]);
    EXPECT_EQ(Pixel(centre.x, centre.y), platform::Blue);
    EXPECT_FALSE(TheComputerPlayer->StopRequested.load());
    EXPECT_TRUE(messages.empty());
}

TEST_F(CalcThreadTest, ComputerAgainstComputerPlaysToTheEndAndSuspends) {
    SetLevels(2, 1);
    TheMainWindow->StartComputer();
    ASSERT_TRUE(WaitFor([] { return CurrentBoard.Result != InPlay && ComputerPlayerIdle(); }));

    Board replay{};  // the spare byte as in the zeroed live board
    InitBoard(replay);
    for (int k = 0; k < HistoryLength; ++k) PlayMove(replay, History[k]);
    EXPECT_EQ(std::memcmp(&replay, &CurrentBoard, sizeof(Board)), 0);
    EXPECT_EQ(HistoryLength, CurrentBoard.MoveCount);
    EXPECT_EQ(Count(Memo(), "に打ちます。"), CurrentBoard.MoveCount);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, platform::DialogType::Information);
}

TEST_F(CalcThreadTest, StopDuringALevelThreeDecisionDropsEverythingAfterIt) {
    SetLevels(3, 3);
    StopOnReport stop(QString::fromUtf8("思考ルーチン開始"));
    TheMainWindow->StartComputer();
    ASSERT_TRUE(WaitFor([&] { return stop.asked && ComputerPlayerIdle(); }));
    Serve(100);

    EXPECT_TRUE(stop.suspendedWhenStopReturned);
    EXPECT_FALSE(TheComputerPlayer->StopRequested.load());
    EXPECT_EQ(CurrentBoard.MoveCount, 0);
    EXPECT_EQ(Memo(), stop.memoAtStop);
    EXPECT_EQ(Count(Memo(), "に打ちます。"), 0);
}

TEST_F(CalcThreadTest, StartWithTwoHumansSuspendsAgainSilently) {
    TheMainWindow->StartComputer();
    ASSERT_TRUE(WaitFor([] { return ComputerPlayerIdle(); }));
    Serve(50);
    EXPECT_TRUE(ComputerPlayerIdle());
    EXPECT_EQ(CurrentBoard.MoveCount, 0);
    EXPECT_TRUE(Memo().isEmpty());
}

TEST_F(CalcThreadTest, StopWithNothingRunningLeavesNoRequestBehind) {
    TheMainWindow->StopComputer();
    EXPECT_FALSE(TheComputerPlayer->StopRequested.load());
    SetLevels(1, 0);
    TheMainWindow->StartComputer();
    ASSERT_TRUE(WaitFor([] { return CurrentBoard.MoveCount == 1 && ComputerPlayerIdle(); }));
    EXPECT_EQ(Count(Memo(), "に打ちます。"), 1);
}

TEST_F(CalcThreadTest, ClearWhileThinkingStopsTheThreadFirst) {
    SetLevels(3, 3);
    TheMainWindow->StartComputer();
    ASSERT_TRUE(WaitFor([] { return CurrentBoard.MoveCount >= 2; }));
    TheMainWindow->NewGame();
    EXPECT_TRUE(ComputerPlayerIdle());
    EXPECT_EQ(CurrentBoard.MoveCount, 0);
    EXPECT_EQ(HistoryLength, 0);
    Serve(100);
    EXPECT_EQ(CurrentBoard.MoveCount, 0);
    EXPECT_TRUE(Memo().isEmpty());
}

TEST_F(CalcThreadTest, RecordCommandsWaitWhileTheComputerThinks) {
    Play({0, 21});
    SetLevels(3, 3);
    TheMainWindow->StartComputer();
    ASSERT_FALSE(ComputerPlayerIdle());
    // Nothing is served in between, so the thread cannot have suspended.
    TheMainWindow->StepBack();
    EXPECT_EQ(HistoryLength, 2);
    EXPECT_GE(CurrentBoard.MoveCount, 2);
    StopComputerPlayer();
}

// Last: the main window goes away.
TEST_F(CalcThreadTest, ExitWhileThinkingJoinsTheThread) {
    SetLevels(3, 3);
    TheMainWindow->StartComputer();
    ASSERT_TRUE(WaitFor([] { return Memo().contains(QString::fromUtf8("思考ルーチン開始")); }));
    TheMainWindow->ExitProgram();
    ASSERT_TRUE(WaitFor([] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return TheMainWindow == nullptr;
    }));
    EXPECT_EQ(TheComputerPlayer, nullptr);
}

}  // namespace
}  // namespace zandrik::test
