// The review in the window: the course chart's geometry and its real mouse
// and key events, the review running on its own thread while the window
// answers, and the puzzle chooser's picks.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <thread>

#include "app/puzzle_chooser.h"
#include "app/puzzle_play.h"
#include "app/review_chart.h"
#include "app/review_window.h"
#include "engine/board.h"

namespace {

using zandrik::CellIndex;
using zandrik::MoveMark;
using zandrik::ReviewedMove;
using zandrik::SolveResult;
using zandrik::SolveVerdict;

// Runs the event loop on the calling thread until done() holds, and returns false once the time is
// up. Timers and queued signals from the review thread arrive only while events are processed
// here, so a plain sleep would wait in vain. done() is asked first, so a condition that already
// holds returns without processing an event.
bool Serve(const std::function<bool()>& done, int seconds = 60) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Only the verdict after the move is filled in; before keeps its default. A draw passes -1 as
// plies, having no win to count down to.
ReviewedMove Move(SolveVerdict after, int plies, MoveMark mark = MoveMark::None) {
    ReviewedMove m;
    m.after = {after, -1, plies, 0};
    m.mark = mark;
    return m;
}

// Five positions: unknown at the start, a second-player win, a draw, a
// first-player win far away, and one at once, with a mark on move 3.
std::vector<ReviewedMove> SampleReview() {
    std::vector<ReviewedMove> moves{Move(SolveVerdict::Second, 9), Move(SolveVerdict::Draw, -1),
                                    Move(SolveVerdict::First, 40, MoveMark::LosingMove),
                                    Move(SolveVerdict::First, 0)};
    // Four moves make five positions: position 0 comes from the first move's before, and position
    // n from the after of move n.
    moves.front().before = {SolveVerdict::Unknown, -1, -1, 0};
    return moves;
}

TEST(ReviewChartTest, WinsStandAboveOrBelowTheLineHigherTheSoonerTheyEnd) {
    ReviewChart chart;
    chart.resize(400, 200);
    // The game is 6 moves long but only 4 are reviewed, so positions 5 and 6 have room on the axis
    // and no point.
    chart.setReview(SampleReview(), 6);
    EXPECT_FALSE(chart.pointAt(0)) << "an unknown verdict is a gap";
    ASSERT_TRUE(chart.pointAt(1) && chart.pointAt(2) && chart.pointAt(3) && chart.pointAt(4));
    // The draw on the middle line, between the chart's top and bottom.
    const double middle = chart.pointAt(2)->y();
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 160);
    // Widget y grows downward, so the second player's win below the line has the larger y and the
    // first player's wins have smaller ones.
    EXPECT_GT(chart.pointAt(1)->y(), middle + 10);
    EXPECT_LT(chart.pointAt(3)->y(), middle - 10);
    EXPECT_LT(chart.pointAt(4)->y(), chart.pointAt(3)->y()) << "the sooner win stands higher";
    EXPECT_FALSE(chart.pointAt(5)) << "not reviewed yet";
    for (int position = 1; position <= 4; ++position) {
        // Position 0 is a gap without a point, so x = 0 stands in for it in the first comparison.
        // The next line checks that positionAtX undoes pointAt.
        EXPECT_LT(chart.pointAt(position - 1).value_or(QPointF(0, 0)).x(), chart.pointAt(position)->x());
        EXPECT_EQ(chart.positionAtX(chart.pointAt(position)->x()), position);
    }
}

TEST(ReviewChartTest, AClickOrAKeyChoosesAReviewedPosition) {
    ReviewChart chart;
    chart.resize(400, 200);
    chart.setReview(SampleReview(), 6);
    chart.show();
    QSignalSpy chosen(&chart, &ReviewChart::positionChosen);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.pointAt(3)->toPoint());
    QTest::keyClick(&chart, Qt::Key_Left);
    QTest::keyClick(&chart, Qt::Key_End);
    QTest::keyClick(&chart, Qt::Key_Right);  // already at the last reviewed position
    QTest::keyClick(&chart, Qt::Key_Home);
    // A click on the right, past the reviewed moves, chooses nothing.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(chart.width() - 14, 100));
    std::vector<int> seen;
    for (const QList<QVariant>& signal : chosen) seen.push_back(signal.at(0).toInt());
    // The click gives 3, Left 2, End 4, Right 4 again because it stays at the end yet still
    // signals, and Home 0. Position 0 can be chosen although its unknown verdict draws no point.
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 4, 4, 0}));
    EXPECT_EQ(chart.currentPosition(), 0);
}

// A game in which the second player throws away a won position at move 8.
const std::vector<CellIndex> kThrownAway{1, 48, 2, 51, 4, 60, 8, 63, 0, 3, 12};

TEST(ReviewWindowTest, ReviewsInTheBackgroundAndMarksTheMistake) {
    ReviewWindow window;
    window.show();
    QSignalSpy finished(&window, &ReviewWindow::reviewFinished);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    window.review(kThrownAway);
    // Had review() done its work inside the call, finished would already count 1, Serve would
    // return at once and ticks would still be 0. The tick check below therefore shows that the
    // event loop ran during the review.
    ASSERT_TRUE(Serve([&] { return finished.count() == 1; }));
    EXPECT_FALSE(window.isReviewing());
    EXPECT_GT(ticks, 0) << "the window answered while the review ran";

    const std::vector<ReviewedMove>& reviewed = window.reviewed();
    ASSERT_EQ(reviewed.size(), kThrownAway.size());
    // Index 7 is move 8, the second player's 63, since odd indices are the second player's moves.
    // Its mark must be the only one in the game.
    for (std::size_t i = 0; i < reviewed.size(); ++i)
        EXPECT_EQ(reviewed[i].mark, i == 7 ? MoveMark::MissedWin : MoveMark::None) << i;
    const QStringList lines = window.listText().split('\n');
    ASSERT_GE(lines.size(), 11);
    EXPECT_TRUE(lines[7].startsWith(" 8 後手 (3,3,3) 後手必勝")) << lines[7].toStdString();
    EXPECT_TRUE(lines[7].contains("勝ちを逃した")) << lines[7].toStdString();
    EXPECT_EQ(window.statusText(), "解析が終わりました：勝ちを逃した 1、敗着 0");

    // The chart carries the review; a click on move 8's point asks the board for it.
    QSignalSpy chosen(&window, &ReviewWindow::positionChosen);
    ReviewChart* chart = window.chart();
    // Positions count from 0 before the first move, so the position after move 8 is 8, while its
    // row in the list is 7.
    ASSERT_TRUE(chart->pointAt(8));
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointAt(8)->toPoint());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 8);
}

TEST(ReviewWindowTest, AStoppedReviewKeepsWhatItFoundAndANewOneStartsClean) {
    ReviewWindow window;
    QSignalSpy finished(&window, &ReviewWindow::reviewFinished);
    window.review(kThrownAway);
    // Waits for at least one answer so that the stop falls in a review that has begun to report.
    // It may also have finished by then, hence the upper bound below rather than an exact size.
    ASSERT_TRUE(Serve([&] { return !window.reviewed().empty(); }));
    window.stopReview();
    EXPECT_FALSE(window.isReviewing());
    EXPECT_LE(window.reviewed().size(), kThrownAway.size());
    // Answers of the stopped review still queued are dropped: the next
    // review's list is its own.
    const std::vector<CellIndex> shortGame{0, 21, 3};
    window.review(shortGame);
    // The count alone may come from the first review if that one finished before the stop, so the
    // window must also be idle.
    ASSERT_TRUE(Serve([&] { return finished.count() >= 1 && !window.isReviewing(); }));
    // One more round delivers whatever is still queued, so a late answer of the stopped review
    // would show up as a wrong size or cell.
    QCoreApplication::processEvents();
    ASSERT_EQ(window.reviewed().size(), shortGame.size());
    for (std::size_t i = 0; i < shortGame.size(); ++i) EXPECT_EQ(window.reviewed()[i].cell, shortGame[i]);
    // The window closes while a review runs: its thread stops first (the
    // sanitized builds would see it write into a window that is gone).
    window.review(kThrownAway);
}

using zandrik::puzzles::Puzzle;

std::vector<Puzzle> SmallSet() {
    std::vector<Puzzle> set;
    for (int grade : {1, 2, 1, 3, 1}) {
        Puzzle p;
        p.grade = grade;
        // The index serves as the move, which keeps the puzzles distinct: the three of grade 1
        // share the solution 61 and differ only here.
        p.moves = {static_cast<CellIndex>(set.size())};
        p.solution = {static_cast<CellIndex>(60 + grade)};
        set.push_back(p);
    }
    return set;
}

// The result is an index into the whole set, not a rank within the grade. Grade 1 sits at 0, 2 and
// 4, so solving 0 leads to 2, and a grade with no puzzles gives -1.
TEST(PuzzleChooserTest, NextPuzzleIsTheFirstUnsolvedOfItsGrade) {
    const std::vector<Puzzle> set = SmallSet();
    SolvedPuzzles solved;
    EXPECT_EQ(NextPuzzle(set, 1, solved), 0);
    solved.insert(PuzzleKey(set[0]));
    EXPECT_EQ(NextPuzzle(set, 1, solved), 2);
    solved.insert(PuzzleKey(set[2]));
    solved.insert(PuzzleKey(set[4]));
    EXPECT_EQ(NextPuzzle(set, 1, solved), 0) << "all solved: from the start again";
    EXPECT_EQ(NextPuzzle(set, 3, solved), 3);
    EXPECT_EQ(NextPuzzle(set, 4, solved), -1);
}

TEST(PuzzleChooserTest, TheDaysPuzzleHoldsAllDayAndListsGradesWithCounts) {
    const std::vector<Puzzle>& set = zandrik::puzzles::EmbeddedPuzzles();
    ASSERT_FALSE(set.empty());
    const QDate day(2026, 12, 18);
    const int daily = PuzzleOfDay(set, day);
    ASSERT_GE(daily, 0);
    EXPECT_NE(PuzzleOfDay(set, day.addDays(1)), daily);

    // One grade 2 puzzle counts as solved, so row 2 must report one solved and offer the next one
    // instead.
    SolvedPuzzles solved{PuzzleKey(set[NextPuzzle(set, 2, {})])};
    PuzzleChooser chooser(set, solved, day);
    QListWidget* list = chooser.choices();
    // Row 0 is the day's puzzle and row n is grade n, which is why row 2 is read as grade 2 below.
    ASSERT_EQ(list->count(), 1 + zandrik::puzzles::kMaxGrade);
    EXPECT_TRUE(list->item(0)->text().startsWith("今日の問題")) << list->item(0)->text().toStdString();
    EXPECT_EQ(chooser.chosenPuzzle(), daily);
    EXPECT_TRUE(list->item(2)->text().contains("問中1問を解いた")) << list->item(2)->text().toStdString();
    list->setCurrentRow(2);
    EXPECT_EQ(chooser.chosenPuzzle(), NextPuzzle(set, 2, solved));
    EXPECT_EQ(set[chooser.chosenPuzzle()].grade, 2);
}

// The grade must occur in the embedded set, because the -1 for a missing grade would be used as an
// index. The reference points into that set, not into a copy.
const Puzzle& FirstOfGrade(int grade) {
    const std::vector<Puzzle>& set = zandrik::puzzles::EmbeddedPuzzles();
    return set[NextPuzzle(set, grade, {})];
}

// The cell that makes the side to move a four, -1 when none does.
int WinningCell(const zandrik::Board& board) {
    for (int cell = 0; cell < zandrik::kCells; ++cell) {
        if (board.Cells[cell] != 0) continue;
        // Each try is played on a fresh copy, so the caller's board and the later tries stay
        // untouched.
        zandrik::Board next = board;
        zandrik::PlayMove(next, static_cast<CellIndex>(cell));
        if (next.Result != zandrik::InPlay && next.Result != zandrik::Draw) return cell;
    }
    return -1;
}

TEST(PuzzlePlayTest, TheAnswerAndThenTheWinSolveIt) {
    PuzzlePlay play;
    QSignalSpy solved(&play, &PuzzlePlay::solved);
    QSignalSpy failed(&play, &PuzzlePlay::failed);
    const Puzzle& puzzle = FirstOfGrade(2);
    play.start(puzzle);
    EXPECT_TRUE(play.statusText().startsWith("問題（2手で勝ち）：")) << play.statusText().toStdString();
    EXPECT_TRUE(play.statusText().endsWith("あと2手で四を作ってください")) << play.statusText().toStdString();
    const int reply = play.play(puzzle.Answer());
    ASSERT_GE(reply, 0);
    // An even number of moves before the puzzle leaves the first player to solve it, so the reply
    // is a 2; an odd number makes it a 1.
    EXPECT_EQ(play.position().Cells[reply], puzzle.moves.size() % 2 == 0 ? 2 : 1);
    EXPECT_EQ(play.play(static_cast<CellIndex>(reply)), -1) << "a taken cell changes nothing";
    EXPECT_TRUE(play.isPlaying());
    // After the reply the solver is to move again, so the cell found here completes the solver's
    // four.
    const int win = WinningCell(play.position());
    ASSERT_GE(win, 0);
    // Here -1 means that no reply follows because the game is over. A refused cell gives -1 too,
    // so only the state tells the two apart.
    EXPECT_EQ(play.play(static_cast<CellIndex>(win)), -1);
    EXPECT_EQ(play.state(), PuzzlePlay::State::Solved);
    EXPECT_EQ(solved.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(play.statusText(), "問題（2手で勝ち）：正解です");
}

TEST(PuzzlePlayTest, AMoveThatLetsTheWinSlipFailsAndShowsTheSolution) {
    PuzzlePlay play;
    QSignalSpy failed(&play, &PuzzlePlay::failed);
    const Puzzle& puzzle = FirstOfGrade(1);
    play.start(puzzle);
    // A cell that makes no four (another cell may win too: the answer is
    // unique only up to the cube's symmetries).
    const auto wins = [&](int cell) {
        zandrik::Board next = play.position();
        zandrik::PlayMove(next, static_cast<CellIndex>(cell));
        // A draw counts here as well, so the search below settles on a free cell that leaves the
        // game in play.
        return next.Result != zandrik::InPlay;
    };
    int wrong = 0;
    while (play.position().Cells[wrong] != 0 || wins(wrong)) ++wrong;
    EXPECT_EQ(play.play(static_cast<CellIndex>(wrong)), -1);
    EXPECT_EQ(play.state(), PuzzlePlay::State::Failed);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(play.isPlaying());
    EXPECT_TRUE(play.statusText().contains(
        QString::fromStdString("不正解です。正解は" + zandrik::CellText(puzzle.Answer()))))
        << play.statusText().toStdString();
    const std::vector<CellIndex> game = play.solutionGame();
    // A grade 1 puzzle is won in one move, so its solution game is the puzzle's moves plus the
    // answer.
    ASSERT_EQ(game.size(), puzzle.moves.size() + 1);
    EXPECT_EQ(game.back(), puzzle.Answer());
    // Failing ends the play but keeps the status text and the solution readable; leave() is what
    // clears the text.
    play.leave();
    EXPECT_FALSE(play.isActive());
    EXPECT_EQ(play.statusText(), "");
}

}  // namespace
