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

#include "app/Calc.h"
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
    for (int k = 0; k < CurrentBoard.MoveCount; ++k) PlayMove(replay, History[k]);
    // The position, not every byte: a view rotation turns the line
    // bookkeeping in its own order.
    return std::memcmp(replay.Cells, CurrentBoard.Cells, sizeof replay.Cells) == 0 &&
           replay.SideToMove == CurrentBoard.SideToMove && replay.Result == CurrentBoard.Result &&
           CurrentBoard.MoveCount <= HistoryLength;
}

class LiveGameTsanTest : public GameWindowTest {
  protected:
    void TearDown() override {
        StopCalc();
        GameWindowTest::TearDown();
    }
};

TEST_F(LiveGameTsanTest, ComputerThinksWhileEventsAndCommandsArrive) {
    const std::string record = (std::filesystem::temp_directory_path() /
                                ("zandrik_live_" + std::to_string(::getpid()) + ".zdk"))
                                   .string();
    Form1->Level1->setCurrentIndex(2);
    Form1->Level2->setCurrentIndex(1);
    msgForm->show();
    Form2->show();
    Form1->Start->trigger();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int round = 0;
    int games = 0;
    while (std::chrono::steady_clock::now() < deadline && games < 3) {
        ++round;
        // While the computer thinks: keys, clicks, the check mark and the
        // level boxes, all as real events through the event loop.
        for (char key : {'2', '4', '6', '8'}) PressKey(key);
        ClickCentre(static_cast<CellIndex>(round % kCells));
        Form1->Warn3->trigger();
        QTest::mouseClick(Form1->PrevBtn, Qt::LeftButton);
        QTest::mouseClick(Form1->NextBtn, Qt::LeftButton);
        Serve(30);

        // Stop, look, step and save, then go on.
        Form1->N1->trigger();
        EXPECT_TRUE(CalcSuspended());
        EXPECT_TRUE(BoardMatchesRecord());
        if (CurrentBoard.MoveCount > 0) QTest::mouseClick(Form1->PrevBtn, Qt::LeftButton);
        PressKey('6');
        EXPECT_TRUE(BoardMatchesRecord());
        EXPECT_TRUE(SaveRecordTo(record));
        if (round % 4 == 0) {
            EXPECT_TRUE(LoadRecordFrom(record));
        }
        while (CurrentBoard.MoveCount < HistoryLength)
            QTest::mouseClick(Form1->NextBtn, Qt::LeftButton);
        if (CurrentBoard.Result != InPlay) {
            ++games;
            Form1->Clear->trigger();
        }
        Form1->Start->trigger();
        Serve(30);
    }
    Form1->N1->trigger();
    std::filesystem::remove(record);
    EXPECT_GE(round, 5) << "the events did not get through";
    EXPECT_TRUE(BoardMatchesRecord());
}

}  // namespace
}  // namespace zandrik::test
