/*
 * Drives the view's two angles through key presses in a real game window and checks what follows
 * in the picture, the position and the record. The keys 2 and 8 move the tilt and stop at its
 * limits; 6 and 4 move the turn, which wraps round instead. When the turn wraps, the cells are
 * renumbered in the board, in the last move and in the whole record, including moves stepped back
 * over, so that the stones seem to go on turning. Most tests therefore set the angles just short
 * of a wrap, press a key and compare cell numbers before and after.
 */
#include "app_test_util.h"

#include <QKeyEvent>

namespace zandrik::test {
namespace {

struct KeyCase {
    const char* name;
    double tilt, turn;
    char key;
    double tiltAfter, turnAfter;
    // GoogleTest finds this by argument lookup and prints the case's name in a failure instead of
    // the raw bytes of the struct.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter comes in through WithParamInterface because GameWindowTest already brings the test
// base class; TestWithParam would add a second one.
class KeyTest : public GameWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, KeyChangesTheAngle) {
    const KeyCase& c = GetParam();
    SetAngles(c.tilt, c.turn);
    PressKey(c.key);
    EXPECT_EQ(View().tilt(), c.tiltAfter);
    EXPECT_EQ(View().turn(), c.turnAfter);
}

// Tilt moves by 2 and is held between 10 and 30. Turn moves by 5 and wraps a quarter turn: 90 + 5
// = 95 becomes 5, and 0 - 5 = -5 becomes 85. Both 0 and 90 can be reached without a wrap.
INSTANTIATE_TEST_SUITE_P(Cases, KeyTest,
                         ::testing::Values(KeyCase{"TiltUp", 20, 30, '2', 22, 30},
                                           KeyCase{"TiltDown", 20, 30, '8', 18, 30},
                                           KeyCase{"TiltStopsAt30", 30, 30, '2', 30, 30},
                                           KeyCase{"TiltStopsAt10", 10, 30, '8', 10, 30},
                                           KeyCase{"TurnRight", 20, 30, '6', 20, 35},
                                           KeyCase{"TurnLeft", 20, 30, '4', 20, 25},
                                           KeyCase{"Turn85To90", 20, 85, '6', 20, 90},
                                           KeyCase{"Turn90JumpsTo5", 20, 90, '6', 20, 5},
                                           KeyCase{"Turn5To0", 20, 5, '4', 20, 0},
                                           KeyCase{"Turn0JumpsTo85", 20, 0, '4', 20, 85},
                                           KeyCase{"OtherKeyChangesNothing", 20, 30, 'a', 20, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWindowTest, KeysRecomputeTheProjectionAndRedraw) {
    PressKey('6');
    EXPECT_EQ(View().projection().xStepRight, 33);
    // Taken after the turn, so that any difference found below comes from the tilt alone.
    const PixelPoint m = View().cellCentre(0);
    Play({0});
    PressKey('2');
    EXPECT_NE(View().cellCentre(0), m);
    const PixelPoint moved = View().cellCentre(0);
    EXPECT_EQ(Pixel(moved.x, moved.y), platform::Red);
}

TEST_F(GameWindowTest, EveryKeyRedrawsEvenWhenNothingChanges) {
    SetAngles(30, 30);
    View().bitmap().Surface().SetBrushColor(platform::Color{255, 0, 255});
    // A magenta patch that only a redraw can remove. The tilt is already at its limit, so the key
    // changes no angle, yet the patch must be white afterwards.
    View().bitmap().Surface().FillRect(380, 380, 390, 390);
    PressKey('2');
    EXPECT_EQ(View().tilt(), 30);
    EXPECT_EQ(Pixel(385, 385), platform::White);
}

TEST_F(GameWindowTest, ThirteenthPressOfSixIsTheFirstToRelabel) {
    Play({0});
    // The turn starts at 30, so twelve presses add 60 and reach exactly 90 with the stone still at
    // cell 0; the next one wraps.
    for (int press = 1; press <= 12; ++press) {
        PressKey('6');
        ASSERT_EQ(Position().Cells[0], 1) << press;
    }
    EXPECT_EQ(View().turn(), 90);
    PressKey('6');
    EXPECT_EQ(View().turn(), 5);
    EXPECT_EQ(Position().Cells[0], 0);
    EXPECT_EQ(Position().Cells[12], 1);
}

TEST_F(GameWindowTest, TurningPastNinetyRelabelsBoardRecordAndLastMove) {
    Play({0, 21, 42});
    // Leaves two moves on the board and three in the record, so the relabelling has to reach a
    // move that is not currently played.
    TheMainWindow->stepBack();
    const Board before = Position();
    SetAngles(20, 90);
    PressKey('6');
    EXPECT_EQ(View().turn(), 5);
    EXPECT_EQ(Position().Cells[12], 1);
    EXPECT_EQ(Position().Cells[0], 0);
    EXPECT_EQ(Record()[0], 12);
    EXPECT_EQ(Record()[1], TransformCell(21, 2, 1, 4));
    EXPECT_EQ(Record()[2], TransformCell(42, 2, 1, 4)) << "the redo tail is relabelled too";
    EXPECT_EQ(Position().LastMove, TransformCell(21, 2, 1, 4));
    EXPECT_EQ(Position().MoveCount, 2);
    EXPECT_EQ(Position().SideToMove, 1);
    EXPECT_EQ(std::memcmp(&before.EmptyLines, &Position().EmptyLines, 8), 0)
        << "a quarter turn keeps every line counter";
    // The replayed move is read from the record, so its stone lands on the renumbered cell.
    TheMainWindow->stepForward();
    EXPECT_EQ(Position().Cells[TransformCell(42, 2, 1, 4)], 1);
}

TEST_F(GameWindowTest, TurningBelowZeroRelabelsTheOtherWay) {
    Play({0});
    SetAngles(20, 5);
    PressKey('4');
    EXPECT_EQ(View().turn(), 0);
    EXPECT_EQ(Position().Cells[0], 1);
    PressKey('4');
    EXPECT_EQ(View().turn(), 85);
    EXPECT_EQ(Position().Cells[3], 1);
    EXPECT_EQ(Record()[0], 3);
    EXPECT_EQ(Position().LastMove, 3);
}

TEST_F(GameWindowTest, TurningBackUndoesTheRelabelling) {
    Play({0, 21, 42, 63});
    const Board before = Position();
    SetAngles(20, 90);
    PressKey('6');
    // Two presses are needed: the first goes from 5 to 0 without renumbering, the second wraps to
    // 85 and applies the opposite quarter turn.
    PressKey('4');
    PressKey('4');
    EXPECT_EQ(View().turn(), 85);
    EXPECT_EQ(std::memcmp(&before, &Position(), sizeof before), 0);
    EXPECT_EQ(Record()[0], 0);
    EXPECT_EQ(Record()[3], 63);
}

TEST_F(GameWindowTest, RelabelledWinIsDrawnThroughTheWinnersStones) {
    Play({0, 16, 1, 17, 2, 18, 3});
    SetAngles(20, 90);
    PressKey('6');
    ASSERT_EQ(Position().Result, FirstWon);
    // Read after the turn, since the winning line's index must now name the line through the
    // renumbered stones.
    const LineIndex line = Position().WinningLine;
    for (CellIndex cell : LineCells[line]) EXPECT_EQ(Position().Cells[cell], 1) << int(cell);
    EXPECT_TRUE(LineDrawnIn(line, platform::Red));
    EXPECT_EQ(TheMainWindow->gameStateLabel->text(), QString::fromUtf8("先手の勝"));
}

TEST_F(GameWindowTest, PictureTurnsOnSmoothlyAcrossTheJump) {
    // After the jump the stone that was at cell 0 is drawn where the next
    // five-degree step would have put it, to within a rounding pixel or two.
    Play({0});
    SetAngles(20, 90);
    const PixelPoint before = View().cellCentre(0);
    PressKey('6');
    // The same stone under its new number: the wrap moved it from cell 0 to cell 12.
    const PixelPoint after = View().cellCentre(12);
    EXPECT_LE(std::abs(after.x - before.x), 8);
    EXPECT_LE(std::abs(after.y - before.y), 8);
}

TEST_F(GameWindowTest, KeysTypedIntoALevelBoxReachTheWindowAndStopThere) {
    TheMainWindow->firstLevelBox->setFocus();
    PressKey('6', TheMainWindow->firstLevelBox);
    EXPECT_EQ(View().turn(), 35);
    // A typed character would select the level whose name it begins; the
    // window takes it first and consumes it.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("レ"));
    QApplication::sendEvent(TheMainWindow->firstLevelBox, &typed);
    EXPECT_EQ(TheMainWindow->firstLevelBox->currentIndex(), 0);

    // A control for the check above: without it, an event that could never select anything would
    // pass as well.
    QComboBox unwatched;
    unwatched.addItems({QString::fromUtf8("人間"), QString::fromUtf8("レベル１")});
    QKeyEvent same(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("レ"));
    QApplication::sendEvent(&unwatched, &same);
    EXPECT_EQ(unwatched.currentIndex(), 1) << "the same key does select in a box of no window";
}

TEST_F(GameWindowTest, OnePressActsOnceEvenWhenNoControlTakesIt) {
    TheMainWindow->clientArea->setFocus();
    PressKey('6', TheMainWindow->clientArea);
    PressKey('6', TheMainWindow->clientArea);
    // From 30, two presses give 40; acting twice on each press would give 50.
    EXPECT_EQ(View().turn(), 40);
}

TEST_F(GameWindowTest, RelabellingCoversTheWholeRecord) {
    Play({0, 1});
    TheMainWindow->stepBack();
    // Called directly, without any change of angle: cell 0 goes to 12 and cell 1 to 8.
    Session().relabel(2, 1, 4);
    EXPECT_EQ(Record()[0], 12);
    EXPECT_EQ(Record()[1], 8) << "the redo tail too";
    EXPECT_EQ(RecordLength(), 2);
    EXPECT_EQ(Position().Cells[12], 1);
    EXPECT_EQ(Position().LastMove, 12);
}

}  // namespace
}  // namespace zandrik::test
