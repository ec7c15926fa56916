// The live game under load, for ThreadSanitizer: the computer plays itself
// while real mouse, key and menu events arrive on the main thread, with Stop,
// Start, Clear, the record steps, saving and loading in between. Any race
// between the two threads in our code is reported; the suppressions of the
// sanitizer run (tests/tsan/qt.supp) name only frames inside Qt and the
// system libraries. The test itself checks that the game stays consistent.
#include <QTimer>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/computer_player.h"
#include "app/computer_pace.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

void Serve(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The board is always the position of the first MoveCount moves of the record.
bool BoardMatchesRecord() {
    Board replay;
    InitBoard(replay);
    for (int k = 0; k < Position().MoveCount; ++k) PlayMove(replay, Record()[k]);
    // The position, not every byte: a view rotation turns the line
    // bookkeeping in its own order.
    return std::memcmp(replay.Cells, Position().Cells, sizeof replay.Cells) == 0 &&
           replay.SideToMove == Position().SideToMove && replay.Result == Position().Result &&
           Position().MoveCount <= RecordLength();
}

class LiveGameTsanTest : public GameWindowTest {
  protected:
    // The computers play each other at full speed: the thread is to think
    // while the events arrive, not wait for a watcher.
    void SetUp() override {
        GameWindowTest::SetUp();
        TheMainWindow->setPace(0);
    }
    void TearDown() override {
        TheMainWindow->setPace(ComputerPace::DefaultChoice);
        TheMainWindow->stopComputerPlayer();
        GameWindowTest::TearDown();
    }
};

TEST_F(LiveGameTsanTest, ComputerThinksWhileEventsAndCommandsArrive) {
    const std::string record = (std::filesystem::temp_directory_path() /
                                ("zandrik_live_" + std::to_string(::getpid()) + ".zdk"))
                                   .string();
    TheMainWindow->firstLevelBox->setCurrentIndex(2);
    TheMainWindow->secondLevelBox->setCurrentIndex(1);
    Messages()->show();
    StateWin()->show();
    TheMainWindow->startAction->trigger();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int round = 0;
    int games = 0;
    while (std::chrono::steady_clock::now() < deadline && games < 3) {
        ++round;
        // While the computer thinks: keys, clicks, the check mark and the
        // level boxes, all as real events through the event loop.
        for (char key : {'2', '4', '6', '8'}) PressKey(key);
        ClickCentre(static_cast<CellIndex>(round % kCells));
        TheMainWindow->threeWarningAction->trigger();
        QTest::mouseClick(TheMainWindow->backButton, Qt::LeftButton);
        QTest::mouseClick(TheMainWindow->forwardButton, Qt::LeftButton);
        Serve(30);

        // Stop, look, step and save, then go on.
        TheMainWindow->stopAction->trigger();
        EXPECT_TRUE(TheMainWindow->computerPlayerIdle());
        EXPECT_TRUE(BoardMatchesRecord());
        if (Position().MoveCount > 0) QTest::mouseClick(TheMainWindow->backButton, Qt::LeftButton);
        PressKey('6');
        EXPECT_TRUE(BoardMatchesRecord());
        EXPECT_TRUE(TheMainWindow->saveRecordTo(record));
        if (round % 4 == 0) {
            EXPECT_TRUE(TheMainWindow->loadRecordFrom(record));
        }
        while (Position().MoveCount < RecordLength())
            QTest::mouseClick(TheMainWindow->forwardButton, Qt::LeftButton);
        if (Position().Result != InPlay) {
            ++games;
            TheMainWindow->clearAction->trigger();
        }
        TheMainWindow->startAction->trigger();
        Serve(30);
    }
    TheMainWindow->stopAction->trigger();
    std::filesystem::remove(record);
    EXPECT_GE(round, 5) << "the events did not get through";
    EXPECT_TRUE(BoardMatchesRecord());
}

}  // namespace
}  // namespace zandrik::test
