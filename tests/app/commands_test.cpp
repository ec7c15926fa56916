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

#include "app/Calc.h"
#include "app/howto.h"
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
        Form1->statusBar()->clearMessage();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    void TearDown() override {
        StopCalc();
        GameWindowTest::TearDown();
    }

    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Form1, static_cast<Qt::Key>(key), modifiers);
    }

    // The arrows and the record menu, as (back, forward) pairs that must agree.
    static void ExpectArrows(bool back, bool forward) {
        EXPECT_EQ(Form1->PrevBtn->isEnabled(), back);
        EXPECT_EQ(Form1->Back->isEnabled(), back);
        EXPECT_EQ(Form1->ToStart->isEnabled(), back);
        EXPECT_EQ(Form1->NextBtn->isEnabled(), forward);
        EXPECT_EQ(Form1->Forward->isEnabled(), forward);
        EXPECT_EQ(Form1->ToEnd->isEnabled(), forward);
    }

    std::string WriteRecord(const char* name, const char* text) {
        const std::string path = QDir(dir.path()).filePath(QString::fromUtf8(name)).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(CommandTest, HomeAndEndJumpToTheEndsOfTheRecordAndTheArrowKeysStep) {
    Play({0, 21, 42, 5, 63, 10});
    Key(Qt::Key_Home);
    EXPECT_EQ(CurrentBoard.MoveCount, 0);
    EXPECT_EQ(Stones(), 0);
    ExpectArrows(false, true);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(CurrentBoard.MoveCount, 2);
    Key(Qt::Key_End);
    EXPECT_EQ(CurrentBoard.MoveCount, 6);
    EXPECT_EQ(CurrentBoard.Cells[10], 2);
    ExpectArrows(true, false);
    Key(Qt::Key_Left);
    EXPECT_EQ(CurrentBoard.MoveCount, 5);
    EXPECT_EQ(Form2->Empty->text(), U("空白:%1").arg(CurrentBoard.EmptyLines));
    EXPECT_EQ(HistoryLength, 6);
}

TEST_F(CommandTest, TheDigitKeysStillTurnTheView) {
    Key(Qt::Key_6);
    EXPECT_EQ(TurnAngle, InitialTurnAngle + 5);
    Key(Qt::Key_2);
    EXPECT_EQ(TiltAngle, InitialTiltAngle + 2);
}

TEST_F(CommandTest, ShortcutsOfTheFileMenu) {
    EXPECT_EQ(Form1->save->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(Form1->Load->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(Form1->Exit1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(Form1->TakeBack->shortcut(), QKeySequence(QKeySequence::Undo));
    Play({0, 21});
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(HistoryLength, 0) << "Ctrl+N clears";
    for (const QAction* action : Form1->findChildren<QAction*>()) {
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
    for (int cell : c.moves) PlayAt(static_cast<CellIndex>(cell));
    Form1->Level1->setCurrentIndex(c.level1);
    Form1->Level2->setCurrentIndex(c.level2);
    const int played = CurrentBoard.MoveCount;
    EXPECT_EQ(Form1->TakeBack->isEnabled(), c.target >= 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CurrentBoard.MoveCount, c.target >= 0 ? c.target : played);
    EXPECT_EQ(HistoryLength, played) << "the moves taken back stay for →";
    if (c.target >= 0) {
        EXPECT_LE(CurrentLevel(), 0) << "a human is to move";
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
    Form1->Level2->setCurrentIndex(1);
    ClickCentre(21);
    QTRY_COMPARE_WITH_TIMEOUT(HistoryLength, 2, 10000);
    QTRY_VERIFY(CalcSuspended());
    EXPECT_EQ(Form1->TurnStatus->text(), U("次は先手（赤）の番"));
    Form1->TakeBack->trigger();
    EXPECT_EQ(CurrentBoard.MoveCount, 0);
    EXPECT_EQ(Stones(), 0);
    ExpectArrows(false, true);
    EXPECT_FALSE(Form1->TakeBack->isEnabled());
}

TEST_F(CommandTest, TheComputerWaitingForStartSaysSo) {
    // The computer moves first: nothing happens until Start.
    Form1->Level1->setCurrentIndex(1);
    EXPECT_EQ(Form1->TurnStatus->text(), U(WaitingWord));
    // A click on the board in that state says so too and plays nothing.
    ClickCentre(0);
    EXPECT_EQ(HistoryLength, 0);
    EXPECT_EQ(Form1->statusBar()->currentMessage(), U(WaitingClickWord));

    Form1->Level1->setCurrentIndex(0);
    EXPECT_EQ(Form1->TurnStatus->text(), U("次は先手（赤）の番"));
    Play({0, 21});
    // Switching the side to move to a computer level.
    Form1->Level1->setCurrentIndex(2);
    EXPECT_EQ(Form1->TurnStatus->text(), U(WaitingWord));
    // After ←, the computer waits on its own earlier turn.
    Form1->Level1->setCurrentIndex(0);
    Form1->Level2->setCurrentIndex(1);
    Key(Qt::Key_Left);
    EXPECT_EQ(CurrentLevel(), 1);
    EXPECT_EQ(Form1->TurnStatus->text(), U(WaitingWord));
    // After a load, at move 0 with the computer first.
    Form1->Level2->setCurrentIndex(0);
    Form1->Level1->setCurrentIndex(1);
    ASSERT_TRUE(LoadRecordFrom(WriteRecord("g.zdk", "2 0 21")));
    EXPECT_EQ(Form1->TurnStatus->text(), U(WaitingWord));
    // Start: the computer plays, then waits for the human.
    Form1->Level2->setCurrentIndex(0);
    Form1->Start->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(CurrentBoard.MoveCount, 1, 20000);
    QTRY_VERIFY(CalcSuspended());
    EXPECT_EQ(Form1->TurnStatus->text(), U("次は後手（青）の番"));
}

TEST_F(CommandTest, ClicksOnAFinishedGameSaySo) {
    Play({0, 16, 1, 17, 2, 18, 3});
    EXPECT_EQ(Form1->TurnStatus->text(), U(FinishedWord));
    ClickCentre(63);
    EXPECT_EQ(Form1->statusBar()->currentMessage(), U(FinishedClickWord));
    EXPECT_EQ(HistoryLength, 7);
}

TEST_F(CommandTest, ArrowsAfterLoadSaveAndClear) {
    Play({0, 21, 42, 5});
    Form1->PrevBtnClick();
    ExpectArrows(true, true);
    ASSERT_TRUE(SaveRecordTo(WriteRecord("s.zdk", "")));
    ExpectArrows(true, true);
    ASSERT_TRUE(LoadRecordFrom(WriteRecord("five.zdk", "5 0 1 2 3 4")));
    ExpectArrows(false, true);
    EXPECT_FALSE(Form1->TakeBack->isEnabled());
    Key(Qt::Key_End);
    ExpectArrows(true, false);
    ASSERT_TRUE(LoadRecordFrom(WriteRecord("empty.zdk", "0")));
    ExpectArrows(false, false);
    Play({7});
    Form1->Clear->trigger();
    ExpectArrows(false, false);
    EXPECT_FALSE(Form1->TakeBack->isEnabled());
}

TEST_F(CommandTest, MessageWindowIsReadOnlyButSelectableAndCopyable) {
    msgForm->show();
    msgForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(msgForm));
    msgForm->Output(U("先手の番です\r\n"));
    msgForm->Memo1->setFocus();
    QTest::keyClicks(msgForm->Memo1, "abc");
    QTest::keyClick(msgForm->Memo1, Qt::Key_Backspace);
    QTest::keyClick(msgForm->Memo1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(msgForm->Memo1->toPlainText(), U("先手の番です\n"));
    QTest::keyClick(msgForm->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(msgForm->Memo1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), U("先手の番です\n"));
    msgForm->Output(U("続き"));
    EXPECT_EQ(msgForm->Memo1->toPlainText(), U("先手の番です\n続き"));
    msgForm->hide();
}

TEST_F(CommandTest, HowToPlayOpensWithF1AndCannotBeEdited) {
    Key(Qt::Key_F1);
    auto* dialog = Form1->findChild<HowToPlayDialog*>();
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
