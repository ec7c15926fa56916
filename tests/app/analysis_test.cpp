// Level 4 and the solver in the window: the level boxes, the verdict line and
// its toggle, the missed-win line, the hint through its shortcut, Stop during
// a level-4 decision, and the window serving events while a hint is worked
// out. Built also with ThreadSanitizer.
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

#include "app/analysis.h"
#include "app/computer_player.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

QString MessageText() {
    return Messages()->textBox->toPlainText();
}


constexpr platform::Color HintOrange{255, 140, 0};

// Six cells left, the first player to move; with best play nobody completes
// a line.
const std::initializer_list<int> kDrawn = {
    3,  0,  51, 60, 63, 15, 48, 12, 28, 35, 20, 43, 22, 41, 30, 33, 38, 21, 42, 26,
    37, 25, 14, 32, 34, 46, 10, 2,  9,  49, 1,  59, 11, 8,  4,  36, 44, 53, 31, 29,
    17, 54, 7,  52, 55, 5,  27, 23, 57, 24, 47, 13, 40, 58, 61, 62, 50, 6};
// Threes for both sides, the first player to move: (3,0,0) wins, anything
// else but (3,0,1) lets the second player win.
const std::initializer_list<int> kBothThrees = {0, 16, 1, 17, 2, 18};
// Two threes of the second player against the first, who is to move.
const std::initializer_list<int> kTwoThreesAgainst = {0, 16, 3, 17, 12, 18, 15, 32, 60, 33, 63, 34};

class AnalysisTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        TheMainWindow->verdictAction->setChecked(true);
        Analysis()->SetVerdictShown(true);
        TheMainWindow->activateWindow();
    }
    void TearDown() override {
        TheMainWindow->stopComputerPlayer();
        WaitFor([] { return !Analysis()->Pending(); });
        GameWindowTest::TearDown();
    }

    static QString VerdictShownNow() {
        EXPECT_TRUE(WaitFor([] {
            return !Analysis()->Pending() &&
                   !StateWin()->verdictLabel->text().contains(U("読んでいます"));
        }));
        return StateWin()->verdictLabel->text();
    }

    static void PressHintShortcut() {
        QTest::keyClick(TheMainWindow, Qt::Key_H, Qt::ControlModifier);
    }
};

TEST_F(AnalysisTest, LevelBoxesOfferLevelFour) {
    for (QComboBox* box : {TheMainWindow->firstLevelBox, TheMainWindow->secondLevelBox}) {
        ASSERT_EQ(box->count(), 5);
        EXPECT_EQ(box->itemText(4), U("レベル４"));
    }
    TheMainWindow->secondLevelBox->setCurrentIndex(4);
    EXPECT_EQ(Session().level(2), 4);
}

TEST_F(AnalysisTest, VerdictLineFollowsMovesStepsAndTheToggle) {
    Play({0, 16, 1, 17, 2, 32});
    EXPECT_EQ(VerdictShownNow(), U("形勢：先手必勝（あと1手）"));
    EXPECT_TRUE(StateWin()->verdictLabel->isVisibleTo(StateWin()));

    TheMainWindow->resetGame();
    Play(kTwoThreesAgainst);
    EXPECT_TRUE(VerdictShownNow().startsWith(U("形勢：後手必勝（あと")))
        << VerdictShownNow().toStdString();

    TheMainWindow->resetGame();
    Play(kDrawn);
    EXPECT_EQ(VerdictShownNow(), U("形勢：引き分け"));
    TheMainWindow->resetGame();
    Play({0, 16, 1, 17, 2, 32, 3});
    EXPECT_EQ(VerdictShownNow(), U("形勢：先手の勝"));
    // Stepping over the record: the line is the verdict of the position on view.
    TheMainWindow->stepBack();
    EXPECT_EQ(VerdictShownNow(), U("形勢：先手必勝（あと1手）"));
    TheMainWindow->stepForward();
    EXPECT_EQ(VerdictShownNow(), U("形勢：先手の勝"));

    TheMainWindow->verdictAction->trigger();
    EXPECT_FALSE(TheMainWindow->verdictAction->isChecked());
    EXPECT_FALSE(StateWin()->verdictLabel->isVisibleTo(StateWin()));
    TheMainWindow->verdictAction->trigger();
    EXPECT_TRUE(StateWin()->verdictLabel->isVisibleTo(StateWin()));
}

TEST_F(AnalysisTest, AMoveThatGivesTheWinAwayIsNamedWithTheWinningMove) {
    Play(kBothThrees);
    VerdictShownNow();
    ClickCentre(10);  // (2,2,0): the second player now completes (3,0,1)
    ASSERT_EQ(Position().MoveCount, 7);
    ASSERT_TRUE(WaitFor([] { return MessageText().contains(U("勝ちを逃しました")); }))
        << MessageText().toStdString();
    EXPECT_TRUE(
        MessageText().contains(U("先手は(2,2,0)で勝ちを逃しました。(3,0,0)なら勝ちでした。\n")))
        << MessageText().toStdString();
    EXPECT_EQ(MessageText().count(U("勝ちを逃しました")), 1);
}

TEST_F(AnalysisTest, NoMissedWinLineWhileTheVerdictIsHidden) {
    TheMainWindow->verdictAction->trigger();
    Play(kBothThrees);
    ClickCentre(10);
    ASSERT_EQ(Position().MoveCount, 7);
    WaitFor([] { return !Analysis()->Pending(); });
    QTest::qWait(50);
    EXPECT_FALSE(MessageText().contains(U("勝ちを逃しました")));
    TheMainWindow->verdictAction->trigger();
}

TEST_F(AnalysisTest, HintMarksTheWinningCellUntilTheNextMove) {
    Play(kBothThrees);
    const PixelPoint win = View().cellCentre(3);
    EXPECT_NE(Pixel(win.x, win.y), HintOrange);
    PressHintShortcut();
    ASSERT_TRUE(WaitFor([] {
        return MessageText().contains(U("ヒント：")) && TheMainWindow->computerPlayerIdle();
    })) << MessageText().toStdString();
    EXPECT_TRUE(MessageText().contains(U("ヒント：(3,0,0)。先手必勝（あと1手）です。")))
        << MessageText().toStdString();
    EXPECT_EQ(Analysis()->HintCell(), 3);
    EXPECT_EQ(Pixel(win.x, win.y), HintOrange);

    ClickCentre(3);
    EXPECT_EQ(Position().Cells[3], 1);
    EXPECT_EQ(Analysis()->HintCell(), -1);
    EXPECT_EQ(CountColor(HintOrange), 0);
}

TEST_F(AnalysisTest, HintForTheLosingSideResistsAndAStepTakesTheMarkAway) {
    Play(kTwoThreesAgainst);
    PressHintShortcut();
    ASSERT_TRUE(WaitFor([] {
        return Analysis()->HintCell() >= 0 && TheMainWindow->computerPlayerIdle();
    })) << MessageText().toStdString();
    EXPECT_TRUE(Analysis()->HintCell() == 19 || Analysis()->HintCell() == 35)
        << Analysis()->HintCell();
    EXPECT_TRUE(MessageText().contains(U("最も長くねばる手です。"))) << MessageText().toStdString();
    EXPECT_GT(CountColor(HintOrange), 0);
    TheMainWindow->stepBack();
    EXPECT_EQ(Analysis()->HintCell(), -1);
    EXPECT_EQ(CountColor(HintOrange), 0);
}

// Lost with no three to block, level 4 leaves the move to level 3; the hint
// is level 4's move, and says so with the verdict, not "resists longest".
TEST_F(AnalysisTest, HintForALostSideWithSeveralRepliesIsLevelThreesChoice) {
    Play({0});
    PressHintShortcut();
    ASSERT_TRUE(WaitFor([] {
        return Analysis()->HintCell() >= 0 && TheMainWindow->computerPlayerIdle();
    })) << MessageText().toStdString();
    EXPECT_TRUE(MessageText().contains(U("先手必勝（あと58手以内）です。レベル３の選択です。")))
        << MessageText().toStdString();
    EXPECT_FALSE(MessageText().contains(U("最も長くねばる"))) << MessageText().toStdString();
    EXPECT_EQ(Position().Cells[Analysis()->HintCell()], 0);
}

TEST_F(AnalysisTest, HintOnlyForAHumanToMove) {
    TheMainWindow->firstLevelBox->setCurrentIndex(4);
    PressHintShortcut();
    EXPECT_TRUE(MessageText().contains(U("ヒント：いまはコンピュータの番です。")))
        << MessageText().toStdString();
    EXPECT_EQ(Analysis()->HintCell(), -1);
}

// An open middle game that the solver does not settle within its budget, so
// the hint goes to level 3 on the thinking thread.
const std::initializer_list<int> kOpenGame = {21, 42, 0, 63, 5, 9, 60, 3};

TEST_F(AnalysisTest, TheWindowServesEventsWhileAHintIsWorkedOut) {
    Play(kOpenGame);
    int timerRuns = 0;
    bool inFlightDuringTimer = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++timerRuns;
        inFlightDuringTimer = inFlightDuringTimer || Analysis()->HintInFlight();
    });
    ticker.start(1);
    PressHintShortcut();
    ASSERT_TRUE(WaitFor([] {
        return Analysis()->HintCell() >= 0 && TheMainWindow->computerPlayerIdle();
    })) << MessageText().toStdString();
    ticker.stop();
    EXPECT_GT(timerRuns, 0);
    EXPECT_TRUE(MessageText().contains(U("ヒント：("))) << MessageText().toStdString();
    EXPECT_EQ(Position().Cells[Analysis()->HintCell()], 0);
    // The shortcut's handler returned at once: the timer ran while the hint
    // was still being worked out, unless the solver answered first.
    if (MessageText().contains(U("レベル３の選択です。"))) {
        EXPECT_TRUE(inFlightDuringTimer);
    }
}

TEST_F(AnalysisTest, AClickWhileAHintIsWorkedOutPlaysAtOnce) {
    Play(kOpenGame);
    PressHintShortcut();
    const bool inFlight = Analysis()->HintInFlight();
    ClickCentre(10);
    EXPECT_EQ(Position().MoveCount, 9);
    EXPECT_TRUE(TheMainWindow->computerPlayerIdle() || !inFlight);
    WaitFor([] { return TheMainWindow->computerPlayerIdle(); });
    QTest::qWait(50);
    EXPECT_EQ(Analysis()->HintCell(), -1);
}

TEST_F(AnalysisTest, StopDuringALevelFourDecisionPlaysNothing) {
    Play(kOpenGame);
    TheMainWindow->firstLevelBox->setCurrentIndex(4);
    StopOnReport stop(U("「完全読み」をチェックします。"));
    TheMainWindow->startComputer();
    ASSERT_TRUE(WaitFor([&] { return stop.asked && TheMainWindow->computerPlayerIdle(); }));
    QTest::qWait(100);
    EXPECT_TRUE(stop.suspendedWhenStopReturned);
    EXPECT_FALSE(TheMainWindow->computer()->StopRequested.load());
    EXPECT_EQ(Position().MoveCount, 8);
    EXPECT_EQ(MessageText(), stop.messageTextAtStop);
    EXPECT_FALSE(MessageText().contains(U("に打ちます。")));
}

TEST_F(AnalysisTest, LevelFourAnswersAHumanWithItsReasoningAndMove) {
    TheMainWindow->secondLevelBox->setCurrentIndex(4);
    Play(kBothThrees);
    ClickCentre(10);  // the first player's mistake; level 4 takes the win
    ASSERT_TRUE(
        WaitFor([] { return Position().Result != InPlay && TheMainWindow->computerPlayerIdle(); }));
    EXPECT_EQ(Position().Result, SecondWon);
    EXPECT_EQ(Record()[7], 19);
    const QString log = MessageText();
    EXPECT_TRUE(
        log.contains(U("----- 思考ルーチン開始(8) ------\n「完全読み」をチェックします。\n"
                       "後手必勝（あと1手）です。\n勝ち手順を発見しました。\n"
                       "(3,0,1)に打ちます。考慮時間＝")))
        << log.toStdString();
}

}  // namespace
}  // namespace zandrik::test
