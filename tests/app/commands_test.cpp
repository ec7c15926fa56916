// The commands as a player meets them: keys that walk the record, taking a
// move back against the computer, the word that says the computer waits,
// the arrows after every load, save and clear, and the read-only message
// window.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QStatusBar>
#include <QTemporaryDir>

#include <fstream>

#include "app/computer_player.h"
#include "app/how_to_play_window.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

// Checks the window's commands by sending keys, clicks and menu actions to the live main window
// and reading back the position, the record length, the labels and the enabled actions. The tests
// share one window, so the fixture resets it first, empties the status bar and waits until the
// window is active, since shortcuts reach an active window. Two counts run through the checks: the
// move count of the position on view and the length of the record, which stays put while the
// position steps back and forth. Record files are written to a temporary folder and loaded by
// path.
class CommandTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        TheMainWindow->statusBar()->clearMessage();
        TheMainWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(TheMainWindow));
    }
    // The computer is stopped before the base class removes the message sink, so a decision still
    // running does not outlast the test that began it.
    void TearDown() override {
        TheMainWindow->stopComputerPlayer();
        GameWindowTest::TearDown();
    }

    // Sends the key to the main window itself, not to the board area, so shortcuts and the
    // window's own key handling are what is exercised.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(TheMainWindow, static_cast<Qt::Key>(key), modifiers);
    }

    // The arrows and the record menu, as (back, forward) pairs that must agree.
    static void ExpectArrows(bool back, bool forward) {
        EXPECT_EQ(TheMainWindow->backButton->isEnabled(), back);
        EXPECT_EQ(TheMainWindow->backAction->isEnabled(), back);
        EXPECT_EQ(TheMainWindow->toStartAction->isEnabled(), back);
        EXPECT_EQ(TheMainWindow->forwardButton->isEnabled(), forward);
        EXPECT_EQ(TheMainWindow->forwardAction->isEnabled(), forward);
        EXPECT_EQ(TheMainWindow->toEndAction->isEnabled(), forward);
    }

    // The stream is a temporary destroyed at the end of its statement, so the file is flushed and
    // closed before the path is returned. The text is a move count followed by that many cells: "2
    // 0 21" is a game of two moves, "0" an empty one.
    std::string WriteRecord(const char* name, const char* text) {
        const std::string path = QDir(dir.path()).filePath(QString::fromUtf8(name)).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Made anew for each test and removed with the fixture, so file names may repeat between
    // tests.
    QTemporaryDir dir;
};

TEST_F(CommandTest, HomeAndEndJumpToTheEndsOfTheRecordAndAltArrowsStep) {
    Play({0, 21, 42, 5, 63, 10});
    Key(Qt::Key_Home);
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_EQ(Stones(), 0);
    ExpectArrows(false, true);
    Key(Qt::Key_Right, Qt::AltModifier);
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Position().MoveCount, 2);
    Key(Qt::Key_End);
    EXPECT_EQ(Position().MoveCount, 6);
    // Cell 10 was the sixth move, and even moves belong to the second player, hence owner 2.
    EXPECT_EQ(Position().Cells[10], 2);
    ExpectArrows(true, false);
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Position().MoveCount, 5);
    EXPECT_EQ(StateWin()->emptyLabel->text(), U("空白:%1").arg(Position().EmptyLines));
    // Stepping back to move 5 leaves all six moves in the record, which is why the forward arrows
    // have somewhere to go.
    EXPECT_EQ(RecordLength(), 6);
}

TEST_F(CommandTest, TheDigitKeysStillTurnTheView) {
    Key(Qt::Key_6);
    EXPECT_EQ(View().turn(), InitialTurnAngle + 5);
    Key(Qt::Key_2);
    EXPECT_EQ(View().tilt(), InitialTiltAngle + 2);
}

TEST_F(CommandTest, ShortcutsOfTheFileMenu) {
    EXPECT_EQ(TheMainWindow->saveAction->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(TheMainWindow->loadAction->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(TheMainWindow->exitAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(TheMainWindow->takeBackAction->shortcut(), QKeySequence(QKeySequence::Undo));
    Play({0, 21});
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(RecordLength(), 0) << "Ctrl+N clears";
    // A shortcut on a bare digit would take the key before the window could turn the view with it.
    // The search covers every action below the main window, and each of its shortcuts, but a digit
    // with a modifier would still pass.
    for (const QAction* action : TheMainWindow->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            for (int digit : {Qt::Key_2, Qt::Key_4, Qt::Key_6, Qt::Key_8})
                EXPECT_NE(key, QKeySequence(digit)) << qPrintable(action->text());
        }
    }
}

// One starting situation for take back: the moves on the board, then the level of each side, where
// 0 is a human and a higher number a computer.
struct TakeBackCase {
    const char* name;
    int level1, level2;
    std::vector<int> moves;
    int target;  // the move count take back returns to; -1: nothing to take back
};

class TakeBackTest : public CommandTest, public ::testing::WithParamInterface<TakeBackCase> {};

// The moves are played while both sides are still human, as the fixture leaves them, and the
// levels are set afterwards. Choosing a level does not start the computer, so the move count stays
// as played until Ctrl+Z.
TEST_P(TakeBackTest, ReturnsToTheHumansLastTurn) {
    const TakeBackCase& c = GetParam();
    for (int cell : c.moves) TheMainWindow->playAt(static_cast<CellIndex>(cell));
    TheMainWindow->firstLevelBox->setCurrentIndex(c.level1);
    TheMainWindow->secondLevelBox->setCurrentIndex(c.level2);
    const int played = Position().MoveCount;
    EXPECT_EQ(TheMainWindow->takeBackAction->isEnabled(), c.target >= 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Position().MoveCount, c.target >= 0 ? c.target : played);
    EXPECT_EQ(RecordLength(), played) << "the moves taken back stay for →";
    if (c.target >= 0) {
        EXPECT_LE(TheMainWindow->currentLevel(), 0) << "a human is to move";
    }
}

// The target is the count at which a human last had the move. With a human first, {0, 21} goes
// back two moves to 0, undoing the computer's answer too, while {0, 21, 42} goes back one to 2.
// With the computer first, {0, 21, 42} returns to 1, just before the human's 21.
INSTANTIATE_TEST_SUITE_P(
    Sides, TakeBackTest,
    ::testing::Values(TakeBackCase{"HumanFirstAfterTheComputersAnswer", 0, 2, {0, 21}, 0},
                      TakeBackCase{"HumanFirstComputerStillToAnswer", 0, 2, {0, 21, 42}, 2},
                      TakeBackCase{"ComputerFirstAfterItsAnswer", 1, 0, {0, 21, 42}, 1},
                      TakeBackCase{"ComputerFirstBeforeTheHumanMoved", 1, 0, {0}, -1},
                      TakeBackCase{"TwoHumansOneMove", 0, 0, {0, 21, 42}, 2},
                      TakeBackCase{"TwoComputersNothing", 3, 1, {0, 21, 42, 5}, -1},
                      TakeBackCase{"EmptyBoard", 0, 1, {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTest, TakeBackAfterTheComputerAnsweredARealClick) {
    TheMainWindow->secondLevelBox->setCurrentIndex(1);
    ClickCentre(21);
    QTRY_COMPARE_WITH_TIMEOUT(RecordLength(), 2, 10000);
    // The second move being in the record does not show that the thinking thread has come to rest,
    // so that is awaited separately before taking back.
    QTRY_VERIFY(TheMainWindow->computerPlayerIdle());
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), U("次は先手（赤）の番"));
    TheMainWindow->takeBackAction->trigger();
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_EQ(Stones(), 0);
    ExpectArrows(false, true);
    EXPECT_FALSE(TheMainWindow->takeBackAction->isEnabled());
}

TEST_F(CommandTest, TheComputerWaitingForStartSaysSo) {
    // The computer moves first: nothing happens until Start.
    TheMainWindow->firstLevelBox->setCurrentIndex(1);
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), U(WaitingWord));
    // A click on the board in that state says so too and plays nothing.
    ClickCentre(0);
    EXPECT_EQ(RecordLength(), 0);
    EXPECT_EQ(TheMainWindow->statusBar()->currentMessage(), U(WaitingClickWord));

    TheMainWindow->firstLevelBox->setCurrentIndex(0);
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), U("次は先手（赤）の番"));
    Play({0, 21});
    // Switching the side to move to a computer level.
    TheMainWindow->firstLevelBox->setCurrentIndex(2);
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), U(WaitingWord));
    // After Alt+←, the computer waits on its own earlier turn.
    TheMainWindow->firstLevelBox->setCurrentIndex(0);
    TheMainWindow->secondLevelBox->setCurrentIndex(1);
    // Steps from two moves to one, where the second player, now a computer, is to move.
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(TheMainWindow->currentLevel(), 1);
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), U(WaitingWord));
    // After a load, at move 0 with the computer first.
    TheMainWindow->secondLevelBox->setCurrentIndex(0);
    TheMainWindow->firstLevelBox->setCurrentIndex(1);
    ASSERT_TRUE(TheMainWindow->loadRecordFrom(WriteRecord("g.zdk", "2 0 21")));
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), U(WaitingWord));
    // Start: the computer plays, then waits for the human.
    TheMainWindow->secondLevelBox->setCurrentIndex(0);
    TheMainWindow->startAction->trigger();
    // The move count is watched because the loaded record already has two moves, while its
    // position starts at 0.
    QTRY_COMPARE_WITH_TIMEOUT(Position().MoveCount, 1, 20000);
    QTRY_VERIFY(TheMainWindow->computerPlayerIdle());
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), U("次は後手（青）の番"));
}

TEST_F(CommandTest, ClicksOnAFinishedGameSaySo) {
    // The first player holds 0, 1, 2 and 3, a full line, after the seventh move. Cell 63 is still
    // empty, so the click below is refused because the game is over, not because the cell is
    // taken.
    Play({0, 16, 1, 17, 2, 18, 3});
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), U(FinishedWord));
    ClickCentre(63);
    EXPECT_EQ(TheMainWindow->statusBar()->currentMessage(), U(FinishedClickWord));
    EXPECT_EQ(RecordLength(), 7);
}

// After stepBack the position is move 3 of 4, so both directions are open, and saving must not
// disturb that. A load shows move 0 of the new record, leaving only forward, or neither direction
// when the record is empty. Clearing must drop the record as well as the stones, or forward would
// stay enabled.
TEST_F(CommandTest, ArrowsAfterLoadSaveAndClear) {
    Play({0, 21, 42, 5});
    TheMainWindow->stepBack();
    ExpectArrows(true, true);
    ASSERT_TRUE(TheMainWindow->saveRecordTo(WriteRecord("s.zdk", "")));
    ExpectArrows(true, true);
    ASSERT_TRUE(TheMainWindow->loadRecordFrom(WriteRecord("five.zdk", "5 0 1 2 3 4")));
    ExpectArrows(false, true);
    EXPECT_FALSE(TheMainWindow->takeBackAction->isEnabled());
    Key(Qt::Key_End);
    ExpectArrows(true, false);
    ASSERT_TRUE(TheMainWindow->loadRecordFrom(WriteRecord("empty.zdk", "0")));
    ExpectArrows(false, false);
    Play({7});
    TheMainWindow->clearAction->trigger();
    ExpectArrows(false, false);
    EXPECT_FALSE(TheMainWindow->takeBackAction->isEnabled());
}

TEST_F(CommandTest, MessageWindowIsReadOnlyButSelectableAndCopyable) {
    Messages()->show();
    Messages()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Messages()));
    Messages()->Output(U("先手の番です\r\n"));
    Messages()->textBox->setFocus();
    QTest::keyClicks(Messages()->textBox, "abc");
    QTest::keyClick(Messages()->textBox, Qt::Key_Backspace);
    QTest::keyClick(Messages()->textBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Messages()->textBox->toPlainText(), U("先手の番です\n"));
    QTest::keyClick(Messages()->textBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Messages()->textBox, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), U("先手の番です\n"));
    // The whole text is still selected from Ctrl+A, so this also shows that new output is appended
    // and does not replace the selection.
    Messages()->Output(U("続き"));
    EXPECT_EQ(Messages()->textBox->toPlainText(), U("先手の番です\n続き"));
    Messages()->hide();
}

TEST_F(CommandTest, HowToPlayOpensWithF1AndCannotBeEdited) {
    Key(Qt::Key_F1);
    // The dialog is looked up as a child of the main window, and it must outlive its close button,
    // as it is asked for its visibility afterwards.
    auto* dialog = TheMainWindow->findChild<HowToPlayWindow*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal()) << "it can stay open beside the game";
    const QString text = dialog->textView->toPlainText();
    for (const char* part :
         {"ルール", "マウス", "キー", "起動オプション", "Home", "Ctrl+Z", "-rep="})
        EXPECT_TRUE(text.contains(U(part))) << part;
    dialog->textView->setFocus();
    QTest::keyClicks(dialog->textView, "xyz");
    EXPECT_EQ(dialog->textView->toPlainText(), text);
    dialog->closeButton->click();
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace zandrik::test
