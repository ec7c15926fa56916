// 棋譜 → 解析 and the 問題 menu in the main window, through real key and mouse
// events: the review of the game in play and a click on its chart, puzzles
// solved and failed on the board, and the solved ones kept in the settings.
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>

#include "app/learning_commands.h"
#include "app/review_chart.h"
#include "app/settings.h"
#include "app_test_util.h"
#include "game/record_file.h"

namespace zandrik::test {
namespace {

using puzzles::Puzzle;

// The tests drive the one shared main window, so whatever a test leaves behind in it would reach
// the next one. TearDown therefore undoes what the base class does not know of: a puzzle in play,
// the set of solved puzzles, the review and its window.
class LearningTest : public GameWindowTest {
  protected:
    // The menus' keys reach the main window only while it is the active one;
    // the review window may have been it.
    void SetUp() override {
        GameWindowTest::SetUp();
        TheMainWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(TheMainWindow));
    }
    void TearDown() override {
        TheMainWindow->learning->puzzlePlay()->leave();
        TheMainWindow->learning->setSolvedPuzzles({});
        TheMainWindow->learning->reviewWindow()->stopReview();
        TheMainWindow->learning->reviewWindow()->close();
        // Events still pending from the review or the closing window are handled first, so that a
        // status message set by one of them is cleared too.
        QCoreApplication::processEvents();
        TheMainWindow->statusBar()->clearMessage();
        GameWindowTest::TearDown();
    }

    static QString Status() { return TheMainWindow->statusBar()->currentMessage(); }

    // The index comes from the puzzle's address, so the argument must be a reference into the
    // embedded set itself, as FirstOfGrade returns it; a copy of a puzzle would give a meaningless
    // number.
    static int IndexOf(const Puzzle& puzzle) {
        const auto& set = puzzles::EmbeddedPuzzles();
        return static_cast<int>(&puzzle - set.data());
    }

    // The result of NextPuzzle is used as an index unchecked, so the set must hold a puzzle of the
    // grade asked for.
    static const Puzzle& FirstOfGrade(int grade) {
        const auto& set = puzzles::EmbeddedPuzzles();
        return set[NextPuzzle(set, grade, {})];
    }

    // A cell whose stone makes the side to move a four, -1 when none does.
    static int WinningCell() {
        for (int cell = 0; cell < kCells; ++cell) {
            if (Position().Cells[cell] != 0) continue;
            // The move is tried on a copy, so the game in the window stays as it is.
            Board next = Position();
            PlayMove(next, static_cast<CellIndex>(cell));
            if (next.Result != InPlay) return cell;
        }
        return -1;
    }
};

// The second player throws a won position away with its eighth move.
const std::vector<int> kThrownAway{1, 48, 2, 51, 4, 60, 8, 63, 0, 3, 12};

TEST_F(LearningTest, TheReviewMarksTheMistakeAndItsChartTakesTheBoardThere) {
    for (int cell : kThrownAway) TheMainWindow->playAt(static_cast<CellIndex>(cell));
    ReviewWindow* review = TheMainWindow->learning->reviewWindow();
    // The spy counts only signals sent after it is made, so it has to exist before the key starts
    // the review.
    QSignalSpy finished(review, &ReviewWindow::reviewFinished);
    QTest::keyClick(TheMainWindow, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(review->isVisible());
    ASSERT_TRUE(WaitFor([&] { return finished.count() == 1; }));
    ASSERT_EQ(review->reviewed().size(), kThrownAway.size());
    // Moves are indexed from 0, so 7 is the eighth move, the second player's 63. The first player
    // answers with 0, which threatens both 3 (row 0, 1, 2, 3) and 12 (row 0, 4, 8, 12); the second
    // player blocks 3 and loses to 12.
    EXPECT_EQ(review->reviewed()[7].mark, MoveMark::MissedWin);

    ReviewChart* chart = review->chart();
    // Chart points are numbered by moves played, unlike the list of reviewed moves: point 8 is the
    // position after the eighth move, whose mark is at index 7.
    ASSERT_TRUE(chart->pointAt(8));
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointAt(8)->toPoint());
    EXPECT_EQ(Position().MoveCount, 8);
    EXPECT_EQ(RecordLength(), static_cast<int>(kThrownAway.size())) << "the record is kept";
    EXPECT_TRUE(TheMainWindow->forwardAction->isEnabled());

    // Once the record has changed, the chart no longer steers the board.
    TheMainWindow->playAt(20);
    // Playing 20 from position 8 made nine moves, so a count that is still 9 after a click on
    // point 10 shows that the click moved nothing.
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointAt(10)->toPoint());
    EXPECT_EQ(Position().MoveCount, 9);
    EXPECT_TRUE(Status().contains("解析し直してください")) << Status().toStdString();
}

TEST_F(LearningTest, AnEmptyGameHasNothingToReview) {
    QTest::keyClick(TheMainWindow, Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(TheMainWindow->learning->reviewWindow()->isVisible());
    EXPECT_EQ(Status(), "解析する手がありません");
}

// The drawn game of all 64 moves: the whole review on its thread, timed.
TEST_F(LearningTest, ALongGameIsReviewedWhileTheWindowAnswers) {
    std::vector<CellIndex> moves;
    std::string error;
    ASSERT_TRUE(
        LoadRecordFile(QT_TESTCASE_SOURCEDIR "/../../bench/data/drawn_64_moves.zdk", moves, error))
        << error;
    ASSERT_EQ(moves.size(), 64u);
    for (CellIndex cell : moves) TheMainWindow->playAt(cell);
    ReviewWindow* review = TheMainWindow->learning->reviewWindow();
    QSignalSpy finished(review, &ReviewWindow::reviewFinished);
    int served = 0;
    QTimer timer;
    // The timer fires only when this thread gets back to its event loop, so ticks counted before
    // the review finishes show that the window is not held up by it.
    QObject::connect(&timer, &QTimer::timeout, [&] { ++served; });
    timer.start(10);
    QElapsedTimer clock;
    clock.start();
    TheMainWindow->learning->reviewAction()->trigger();
    ASSERT_TRUE(WaitFor([&] { return finished.count() == 1; }));
    const qint64 elapsed = clock.elapsed();
    // The time is only reported; no expectation depends on it.
    RecordProperty("review_ms", static_cast<int>(elapsed));
    std::printf("review of 64 moves in the window: %lld ms, %d timer ticks served\n",
                static_cast<long long>(elapsed), served);
    EXPECT_EQ(review->reviewed().size(), 64u);
    EXPECT_GT(served, 0);
}

TEST_F(LearningTest, APuzzleSolvedOnTheBoardIsRemembered) {
    const Puzzle& puzzle = FirstOfGrade(2);
    // A computer level is set beforehand so that the check below proves that starting a puzzle
    // puts the box back to 0.
    TheMainWindow->firstLevelBox->setCurrentIndex(3);
    TheMainWindow->learning->startPuzzle(IndexOf(puzzle));
    EXPECT_EQ(TheMainWindow->firstLevelBox->currentIndex(), 0) << "both sides are the player's";
    EXPECT_EQ(Position().MoveCount, static_cast<int>(puzzle.moves.size()));
    EXPECT_TRUE(Status().startsWith("問題（2手で勝ち）")) << Status().toStdString();

    ClickCentre(puzzle.Answer());
    EXPECT_EQ(Position().MoveCount, static_cast<int>(puzzle.moves.size()) + 2)
        << "the answer and the defender's reply";
    EXPECT_TRUE(Status().contains("あと1手")) << Status().toStdString();
    // The last move is looked for on the board and not taken from the puzzle's solution, so the
    // test holds whichever reply the defender made.
    const int win = WinningCell();
    ASSERT_GE(win, 0);
    ClickCentre(static_cast<CellIndex>(win));
    EXPECT_NE(Position().Result, InPlay);
    EXPECT_EQ(Status(), "問題（2手で勝ち）：正解です");
    EXPECT_TRUE(TheMainWindow->learning->solvedPuzzles().contains(PuzzleKey(puzzle)));

    // Saved and read back, as at the next start; a line of no puzzle of the
    // set is dropped.
    QTemporaryDir dir;
    // A settings file in a temporary directory keeps the test away from the player's own settings.
    QSettings store(QDir(dir.path()).filePath("zandrik.conf"), QSettings::IniFormat);
    SaveSettings(store, *TheMainWindow);
    store.setValue("puzzles/solved", store.value("puzzles/solved").toStringList() << "1 0,1,2 3");
    // Emptied before restoring, so that the solved puzzle found afterwards can only have come from
    // the store.
    TheMainWindow->learning->setSolvedPuzzles({});
    RestoreSettings(store, *TheMainWindow);
    EXPECT_EQ(TheMainWindow->learning->solvedPuzzles(), SolvedPuzzles{PuzzleKey(puzzle)});
}

TEST_F(LearningTest, AMissedPuzzleShowsItsSolutionToStepThrough) {
    const Puzzle& puzzle = FirstOfGrade(1);
    TheMainWindow->learning->startPuzzle(IndexOf(puzzle));
    int wrong = 0;
    // A grade 1 puzzle is won in one move, so an empty cell that leaves the game in play is a
    // wrong answer. The loop has no upper bound and relies on there being such a cell.
    for (;; ++wrong) {
        if (Position().Cells[wrong] != 0) continue;
        Board next = Position();
        PlayMove(next, static_cast<CellIndex>(wrong));
        if (next.Result == InPlay) break;
    }
    ClickCentre(static_cast<CellIndex>(wrong));
    EXPECT_TRUE(
        Status().contains("不正解です。正解は" + QString::fromStdString(CellText(puzzle.Answer()))))
        << Status().toStdString();
    EXPECT_EQ(Position().MoveCount, static_cast<int>(puzzle.moves.size())) << "back at the puzzle";
    // The wrong stone is gone from the record and the solution follows the puzzle's own moves,
    // ready to be stepped through.
    EXPECT_EQ(RecordLength(), static_cast<int>(puzzle.moves.size() + puzzle.solution.size()));
    QTest::keyClick(TheMainWindow, Qt::Key_Right, Qt::AltModifier);
    // The side to move follows from the number of moves: after 6 it is player 1, after 7 player 2.
    EXPECT_EQ(Position().Cells[puzzle.Answer()], puzzle.moves.size() % 2 == 0 ? 1 : 2);
    EXPECT_FALSE(TheMainWindow->learning->solvedPuzzles().contains(PuzzleKey(puzzle)));
}

TEST_F(LearningTest, ABoardSteppedAwayFromThePuzzleIsTheGameAgain) {
    const Puzzle& puzzle = FirstOfGrade(3);
    TheMainWindow->learning->startPuzzle(IndexOf(puzzle));
    // One step back takes a stone off, so the answer's cell is still empty and can be clicked. In
    // an active puzzle that click would add two moves, the answer and a reply; here it adds one.
    QTest::keyClick(TheMainWindow, Qt::Key_Left, Qt::AltModifier);
    const int before = Position().MoveCount;
    ClickCentre(puzzle.Answer());
    EXPECT_EQ(Position().MoveCount, before + 1) << "played as a move of the game, no reply";
    EXPECT_FALSE(TheMainWindow->learning->puzzlePlay()->isActive());
}

}  // namespace
}  // namespace zandrik::test
