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

QString U(const char* text) {
    return QString::fromUtf8(text);
}

class CommandTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        TheMainWindow->statusBar()->clearMessage();
        TheMainWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(TheMainWindow));
    }
    void TearDown() override {
        TheMainWindow->StopComputerPlayer();
        GameWindowTest::TearDown();
    }

    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(TheMainWindow, static_cast<Qt::Key>(key), modifiers);
    }

    // The arrows and the record menu, as (back, forward) pairs that must agree.
    static void ExpectArrows(bool back, bool forward) {
        EXPECT_EQ(TheMainWindow->PrevBtn->isEnabled(), back);
        EXPECT_EQ(TheMainWindow->Back->isEnabled(), back);
        EXPECT_EQ(TheMainWindow->ToStart->isEnabled(), back);
        EXPECT_EQ(TheMainWindow->NextBtn->isEnabled(), forward);
        EXPECT_EQ(TheMainWindow->Forward->isEnabled(), forward);
        EXPECT_EQ(TheMainWindow->ToEnd->isEnabled(), forward);
    }

    std::string WriteRecord(const char* name, const char* text) {
        const std::string path = QDir(dir.path()).filePath(QString::fromUtf8(name)).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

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
    EXPECT_EQ(Position().Cells[10], 2);
    ExpectArrows(true, false);
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Position().MoveCount, 5);
    EXPECT_EQ(StateWin()->Empty->text(), U("空白:%1").arg(Position().EmptyLines));
    EXPECT_EQ(RecordLength(), 6);
}

TEST_F(CommandTest, TheDigitKeysStillTurnTheView) {
    Key(Qt::Key_6);
    EXPECT_EQ(View().turn(), InitialTurnAngle + 5);
    Key(Qt::Key_2);
    EXPECT_EQ(View().tilt(), InitialTiltAngle + 2);
}

TEST_F(CommandTest, ShortcutsOfTheFileMenu) {
    EXPECT_EQ(TheMainWindow->save->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(TheMainWindow->Load->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(TheMainWindow->ExitAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(TheMainWindow->TakeBack->shortcut(), QKeySequence(QKeySequence::Undo));
    Play({0, 21});
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(RecordLength(), 0) << "Ctrl+N clears";
    for (const QAction* action : TheMainWindow->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            for (int digit : {Qt::Key_2, Qt::Key_4, Qt::Key_6, Qt::Key_8})
                EXPECT_NE(key, QKeySequence(digit)) << qPrintable(action->text());
        }
    }
}

struct TakeBackCase {
    const char* name;
    int level1, level2;
    std::vector<int> moves;
    int target;  // the move count take back returns to; -1: nothing to take back
};

class TakeBackTest : public CommandTest, public ::testing::WithParamInterface<TakeBackCase> {};

TEST_P(TakeBackTest, ReturnsToTheHumansLastTurn) {
    const TakeBackCase& c = GetParam();
    for (int cell : c.moves) TheMainWindow->PlayAt(static_cast<CellIndex>(cell));
    TheMainWindow->FirstLevelBox->setCurrentIndex(c.level1);
    TheMainWindow->SecondLevelBox->setCurrentIndex(c.level2);
    const int played = Position().MoveCount;
    EXPECT_EQ(TheMainWindow->TakeBack->isEnabled(), c.target >= 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Position().MoveCount, c.target >= 0 ? c.target : played);
    EXPECT_EQ(RecordLength(), played) << "the moves taken back stay for →";
    if (c.target >= 0) {
        EXPECT_LE(TheMainWindow->CurrentLevel(), 0) << "a human is to move";
    }
}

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
    TheMainWindow->SecondLevelBox->setCurrentIndex(1);
    ClickCentre(21);
    QTRY_COMPARE_WITH_TIMEOUT(RecordLength(), 2, 10000);
    QTRY_VERIFY(TheMainWindow->ComputerPlayerIdle());
    EXPECT_EQ(TheMainWindow->TurnStatus->text(), U("次は先手（赤）の番"));
    TheMainWindow->TakeBack->trigger();
    EXPECT_EQ(Position().MoveCount, 0);
    EXPECT_EQ(Stones(), 0);
    ExpectArrows(false, true);
    EXPECT_FALSE(TheMainWindow->TakeBack->isEnabled());
}

TEST_F(CommandTest, TheComputerWaitingForStartSaysSo) {
    // The computer moves first: nothing happens until Start.
    TheMainWindow->FirstLevelBox->setCurrentIndex(1);
    EXPECT_EQ(TheMainWindow->TurnStatus->text(), U(WaitingWord));
    // A click on the board in that state says so too and plays nothing.
    ClickCentre(0);
    EXPECT_EQ(RecordLength(), 0);
    EXPECT_EQ(TheMainWindow->statusBar()->currentMessage(), U(WaitingClickWord));

    TheMainWindow->FirstLevelBox->setCurrentIndex(0);
    EXPECT_EQ(TheMainWindow->TurnStatus->text(), U("次は先手（赤）の番"));
    Play({0, 21});
    // Switching the side to move to a computer level.
    TheMainWindow->FirstLevelBox->setCurrentIndex(2);
    EXPECT_EQ(TheMainWindow->TurnStatus->text(), U(WaitingWord));
    // After Alt+←, the computer waits on its own earlier turn.
    TheMainWindow->FirstLevelBox->setCurrentIndex(0);
    TheMainWindow->SecondLevelBox->setCurrentIndex(1);
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(TheMainWindow->CurrentLevel(), 1);
    EXPECT_EQ(TheMainWindow->TurnStatus->text(), U(WaitingWord));
    // After a load, at move 0 with the computer first.
    TheMainWindow->SecondLevelBox->setCurrentIndex(0);
    TheMainWindow->FirstLevelBox->setCurrentIndex(1);
    ASSERT_TRUE(TheMainWindow->LoadRecordFrom(WriteRecord("g.zdk", "2 0 21")));
    EXPECT_EQ(TheMainWindow->TurnStatus->text(), U(WaitingWord));
    // Start: the computer plays, then waits for the human.
    TheMainWindow->SecondLevelBox->setCurrentIndex(0);
    TheMainWindow->Start->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(Position().MoveCount, 1, 20000);
    QTRY_VERIFY(TheMainWindow->ComputerPlayerIdle());
    EXPECT_EQ(TheMainWindow->TurnStatus->text(), U("次は後手（青）の番"));
}

TEST_F(CommandTest, ClicksOnAFinishedGameSaySo) {
    Play({0, 16, 1, 17, 2, 18, 3});
    EXPECT_EQ(TheMainWindow->TurnStatus->text(), U(FinishedWord));
    ClickCentre(63);
    EXPECT_EQ(TheMainWindow->statusBar()->currentMessage(), U(FinishedClickWord));
    EXPECT_EQ(RecordLength(), 7);
}

TEST_F(CommandTest, ArrowsAfterLoadSaveAndClear) {
    Play({0, 21, 42, 5});
    TheMainWindow->StepBack();
    ExpectArrows(true, true);
    ASSERT_TRUE(TheMainWindow->SaveRecordTo(WriteRecord("s.zdk", "")));
    ExpectArrows(true, true);
    ASSERT_TRUE(TheMainWindow->LoadRecordFrom(WriteRecord("five.zdk", "5 0 1 2 3 4")));
    ExpectArrows(false, true);
    EXPECT_FALSE(TheMainWindow->TakeBack->isEnabled());
    Key(Qt::Key_End);
    ExpectArrows(true, false);
    ASSERT_TRUE(TheMainWindow->LoadRecordFrom(WriteRecord("empty.zdk", "0")));
    ExpectArrows(false, false);
    Play({7});
    TheMainWindow->Clear->trigger();
    ExpectArrows(false, false);
    EXPECT_FALSE(TheMainWindow->TakeBack->isEnabled());
}

TEST_F(CommandTest, MessageWindowIsReadOnlyButSelectableAndCopyable) {
    Messages()->show();
    Messages()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Messages()));
    Messages()->Output(U("先手の番です\r\n"));
    Messages()->TextBox->setFocus();
    QTest::keyClicks(Messages()->TextBox, "abc");
    QTest::keyClick(Messages()->TextBox, Qt::Key_Backspace);
    QTest::keyClick(Messages()->TextBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Messages()->TextBox->toPlainText(), U("先手の番です\n"));
    QTest::keyClick(Messages()->TextBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Messages()->TextBox, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), U("先手の番です\n"));
    Messages()->Output(U("続き"));
    EXPECT_EQ(Messages()->TextBox->toPlainText(), U("先手の番です\n続き"));
    Messages()->hide();
}

TEST_F(CommandTest, HowToPlayOpensWithF1AndCannotBeEdited) {
    Key(Qt::Key_F1);
    auto* dialog = TheMainWindow->findChild<HowToPlayWindow*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal()) << "it can stay open beside the game";
    const QString text = dialog->Text->toPlainText();
    for (const char* part :
         {"ルール", "マウス", "キー", "起動オプション", "Home", "Ctrl+Z", "-rep="})
        EXPECT_TRUE(text.contains(U(part))) << part;
    dialog->Text->setFocus();
    QTest::keyClicks(dialog->Text, "xyz");
    EXPECT_EQ(dialog->Text->toPlainText(), text);
    dialog->CloseBtn->click();
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace zandrik::test
