// The thinking thread in the live game: the computer answers a human, plays
// itself to the end, and gives up at once on Stop, Clear and Exit. Built also
// with ThreadSanitizer.
#include <QRegularExpression>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

#include "app/computer_pace.h"
#include "app/computer_player.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

// Waits out the given time inside WaitFor instead of sleeping, so that a move or message the
// thinking thread sent late still gets handled here and shows up in the checks that follow.
void Serve(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    WaitFor([until] { return std::chrono::steady_clock::now() > until; });
}

QString MessageText() {
    return Messages()->textBox->toPlainText();
}

int Count(const QString& text, const char* part) {
    return static_cast<int>(text.count(QString::fromUtf8(part)));
}

class ComputerPlayerTest : public GameWindowTest {
  protected:
    // Games between two computers at full speed: the pace has tests of its own.
    void SetUp() override {
        GameWindowTest::SetUp();
        TheMainWindow->setPace(0);
    }
    void TearDown() override {
        // The last test closes the window for good.
        if (TheMainWindow) {
            // An ASSERT that fails leaves the test body at once, perhaps with the computer still
            // thinking. Stopping it here, before the base tear-down, keeps that run from reaching
            // into the next test.
            TheMainWindow->stopComputerPlayer();
            TheMainWindow->setPace(ComputerPace::DefaultChoice);
        }
        GameWindowTest::TearDown();
    }

    // Index 0 stands for a human and a higher index for a computer level, so (0, 1) lets a human
    // open against the computer, and (3, 3) needs no human at all.
    static void SetLevels(int first, int second) {
        TheMainWindow->firstLevelBox->setCurrentIndex(first);
        TheMainWindow->secondLevelBox->setCurrentIndex(second);
    }
};

TEST_F(ComputerPlayerTest, ComputerAnswersTheHumansStoneWithItsReasoningAndMove) {
    SetLevels(0, 1);
    ClickCentre(21);
    // The move count alone could turn true while the thread is still at work, so the wait also
    // asks for it to be idle before the log is read.
    ASSERT_TRUE(
        WaitFor([] { return Position().MoveCount == 2 && TheMainWindow->computerPlayerIdle(); }));

    const QString log = MessageText();
    EXPECT_TRUE(log.contains(QString::fromUtf8("----- 思考ルーチン開始(2) ------")));
    EXPECT_TRUE(log.contains(QString::fromUtf8("標準：")));
    const CellCoord c = CoordOf(Record()[1]);
    // Record()[0] is the human's stone, so Record()[1] is the reply whose coordinates go into the
    // pattern. The closing \s*$ requires the move line to be the last text in the log, and the
    // time must have exactly two decimals.
    const QRegularExpression moveLine(
        QString::fromUtf8("\\(%1,%2,%3\\)に打ちます。考慮時間＝\\d+\\.\\d\\d秒\\s*$")
            .arg(c.x)
            .arg(c.y)
            .arg(c.z));
    EXPECT_TRUE(moveLine.match(log).hasMatch()) << log.toStdString();
    EXPECT_EQ(Position().Cells[Record()[1]], 2);
    const PixelPoint centre = View().cellCentre(Record()[1]);
    EXPECT_EQ(Pixel(centre.x, centre.y), platform::Blue);
    EXPECT_FALSE(TheMainWindow->computer()->StopRequested.load());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ComputerPlayerTest, ComputerAgainstComputerPlaysToTheEndAndSuspends) {
    SetLevels(2, 1);
    TheMainWindow->startComputer();
    ASSERT_TRUE(
        WaitFor([] { return Position().Result != InPlay && TheMainWindow->computerPlayerIdle(); }));

    Board replay{};  // the spare byte as in the zeroed live board
    InitBoard(replay);
    for (int k = 0; k < RecordLength(); ++k) PlayMove(replay, Record()[k]);
    // Comparing the bytes checks more than the stones: the result, the counts of threes and the
    // other fields kept up during live play must equal those of a plain replay of the record.
    EXPECT_EQ(std::memcmp(&replay, &Position(), sizeof(Board)), 0);
    EXPECT_EQ(RecordLength(), Position().MoveCount);
    EXPECT_EQ(Count(MessageText(), "に打ちます。"), Position().MoveCount);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, platform::DialogType::Information);
}

TEST_F(ComputerPlayerTest, StopDuringALevelThreeDecisionDropsEverythingAfterIt) {
    SetLevels(3, 3);
    StopOnReport stop(QString::fromUtf8("思考ルーチン開始"));
    TheMainWindow->startComputer();
    ASSERT_TRUE(WaitFor([&] { return stop.asked && TheMainWindow->computerPlayerIdle(); }));
    // The thread is idle by now. The extra time lets a move or text that was already on its way
    // arrive, which would then differ from the text noted at the stop.
    Serve(100);

    EXPECT_TRUE(stop.suspendedWhenStopReturned);
    EXPECT_FALSE(TheMainWindow->computer()->StopRequested.load());
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_EQ(MessageText(), stop.messageTextAtStop);
    EXPECT_EQ(Count(MessageText(), "に打ちます。"), 0);
}

TEST_F(ComputerPlayerTest, StartWithTwoHumansSuspendsAgainSilently) {
    TheMainWindow->startComputer();
    ASSERT_TRUE(WaitFor([] { return TheMainWindow->computerPlayerIdle(); }));
    Serve(50);
    EXPECT_TRUE(TheMainWindow->computerPlayerIdle());
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_TRUE(MessageText().isEmpty());
}

// A request left set by an idle stop would make the next start give up at once. Levels 1 and 0
// show that it does not: the computer opens with one move and then waits for the human.
TEST_F(ComputerPlayerTest, StopWithNothingRunningLeavesNoRequestBehind) {
    TheMainWindow->stopComputer();
    EXPECT_FALSE(TheMainWindow->computer()->StopRequested.load());
    SetLevels(1, 0);
    TheMainWindow->startComputer();
    ASSERT_TRUE(
        WaitFor([] { return Position().MoveCount == 1 && TheMainWindow->computerPlayerIdle(); }));
    EXPECT_EQ(Count(MessageText(), "に打ちます。"), 1);
}

TEST_F(ComputerPlayerTest, ClearWhileThinkingStopsTheThreadFirst) {
    SetLevels(3, 3);
    TheMainWindow->startComputer();
    ASSERT_TRUE(WaitFor([] { return Position().MoveCount >= 2; }));
    TheMainWindow->newGame();
    // Checked before any further events are served, so newGame itself must have brought the thread
    // to rest, not some later event.
    EXPECT_TRUE(TheMainWindow->computerPlayerIdle());
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_EQ(RecordLength(), 0);
    Serve(100);
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_TRUE(MessageText().isEmpty());
}

TEST_F(ComputerPlayerTest, RecordCommandsWaitWhileTheComputerThinks) {
    Play({0, 21});
    SetLevels(3, 3);
    TheMainWindow->startComputer();
    ASSERT_FALSE(TheMainWindow->computerPlayerIdle());
    // Nothing is served in between, so the thread cannot have suspended.
    TheMainWindow->stepBack();
    EXPECT_EQ(RecordLength(), 2);
    // Stepping back keeps the record at its length, so the length cannot tell whether the command
    // was obeyed. The move count can: it would have dropped from 2 to 1.
    EXPECT_GE(Position().MoveCount, 2);
    TheMainWindow->stopComputerPlayer();
}

// Last: the main window goes away.
TEST_F(ComputerPlayerTest, ExitWhileThinkingJoinsTheThread) {
    SetLevels(3, 3);
    TheMainWindow->startComputer();
    ASSERT_TRUE(
        WaitFor([] { return MessageText().contains(QString::fromUtf8("思考ルーチン開始")); }));
    TheMainWindow->exitProgram();
    ASSERT_TRUE(WaitFor([] {
        // Qt destroys an object given to deleteLater only when its DeferredDelete event is
        // delivered, and processing events by hand leaves those out. They are therefore sent
        // explicitly on each try.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return TheMainWindow == nullptr;
    })) << "the window, and with it the thinking thread, is gone";
}

}  // namespace
}  // namespace zandrik::test
