/*
 * Checks how a mouse click turns into a move: which cell the view finds under a pixel, how window
 * pixels map to bitmap pixels, and when the game accepts the click. The tests set angles, window
 * size or player levels first, because these decide what the click means, then click and read the
 * shared record and position. Parameter tables hold the edge cases of picking and scaling, while
 * the tests at the end sweep cell centres over the starting view and a grid of others.
 */
#include "app_test_util.h"

namespace zandrik::test {
namespace {

struct PickCase {
    const char* name;
    double tilt, turn;
    // Bitmap pixel. Worked at turn 0 with (121, 90): u is 1, so column 0 of cells 40 wide; the row
    // where v is 0 is y = 104, so dy is -14, -14 / 0.342 rounds to -41, v is 41 and the row is 1.
    // That makes cell 4 * 1 + 0 = 4, and u = 159 gives column 3, cell 7. Both borders, u = 0 and u
    // = 160, miss.
    int x, y;
    int cell;  // -1: nothing is played
    friend void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }
};

class PickingTest : public GameWindowTest, public ::testing::WithParamInterface<PickCase> {};

// Asks the view first, which plays nothing, then sends the same point as a click, so a failure
// shows whether the geometry or the way from click to move is wrong.
TEST_P(PickingTest, ClickPlaysTheCellUnderIt) {
    const PickCase& c = GetParam();
    SetAngles(c.tilt, c.turn);
    EXPECT_EQ(View().pickCell(c.x, c.y), c.cell);
    Click(c.x, c.y);
    // A miss must leave both record and board empty. The return also keeps -1 from being used as
    // an index into Cells below.
    if (c.cell < 0) {
        EXPECT_EQ(RecordLength(), 0);
        EXPECT_EQ(Stones(), 0);
        return;
    }
    ASSERT_EQ(RecordLength(), 1);
    EXPECT_EQ(Record()[0], c.cell);
    EXPECT_EQ(Position().Cells[c.cell], 1);
}

// At turn 0 and tilt 20 the layer's x axis runs straight right from
// View().projection().originX 120 (u = dx), and v = -Round(dy / sin 20).
INSTANTIATE_TEST_SUITE_P(Cases, PickingTest,
                         ::testing::Values(PickCase{"Cell0Centre", 20, 30, 117, 84, 0},
                                           PickCase{"Cell63CentreOnLayer3", 20, 30, 282, 345, 63},
                                           PickCase{"OverlapGoesToTheUpperLayer", 30, 45, 200, 129,
                                                    3},
                                           PickCase{"UZeroMisses", 20, 0, 120, 90, -1},
                                           PickCase{"UOneIsColumn0", 20, 0, 121, 90, 4},
                                           PickCase{"U159IsColumn3", 20, 0, 279, 90, 7},
                                           PickCase{"U160Misses", 20, 0, 280, 90, -1},
                                           PickCase{"VZeroMisses", 20, 0, 130, 104, -1},
                                           PickCase{"OutsideTheCube", 20, 30, 20, 380, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWindowTest, Cell63IsMissedByTheUpperLayers) {
    // Each of layers 0 to 2 would give a cell of its own if it were hit.
    const int cell = View().pickCell(282, 345);
    // Layer 0 is the uppermost and layer 3 the lowest, so z = 3 shows that the search went past
    // three layers.
    EXPECT_EQ(CoordOf(static_cast<CellIndex>(cell)).z, 3);
}

// The centres of cell 3 on layer 0 and cell 28 on layer 1 lie one pixel apart here, so a click on
// the centre of 28 plays 3. The scan therefore looks for some other pixel that still yields 28.
TEST_F(GameWindowTest, LowerLayerIsPickedWhereTheUpperOneDoesNotCoverIt) {
    SetAngles(30, 45);
    EXPECT_EQ(View().cellCentre(3), (PixelPoint{200, 128}));
    EXPECT_EQ(View().cellCentre(28), (PixelPoint{200, 129}));
    bool found = false;
    for (int y = 27; y < 400 && !found; ++y) {
        for (int x = 0; x < 400 && !found; ++x) found = View().pickCell(x, y) == 28;
    }
    EXPECT_TRUE(found);
}

class ButtonTest : public GameWindowTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(ButtonTest, EveryButtonPlaysAlike) {
    Click(117, 84, GetParam());
    ASSERT_EQ(RecordLength(), 1);
    EXPECT_EQ(Record()[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTest,
                         ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ within the suite.
                             return info.param == Qt::LeftButton    ? std::string("Left")
                                    : info.param == Qt::RightButton ? std::string("Right")
                                                                    : std::string("Middle");
                         });

struct ScaleCase {
    int client, clientSize, bitmapSize, expected;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) {
        *os << c.client << " of " << c.clientSize;
    }
};

class ScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// Halves round to the even neighbour: 3 * 400 / 800 = 1.5 and 5 * 400 / 800 = 2.5 both give 2,
// while 3.5 gives 4. 100 * 400 / 300 = 133.3 gives 133.
TEST_P(ScaleTest, ClientPointScalesToTheBitmap) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(ScaleToBitmap(c.client, c.clientSize, c.bitmapSize), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleTest,
                         ::testing::Values(ScaleCase{3, 800, 400, 2}, ScaleCase{5, 800, 400, 2},
                                           ScaleCase{7, 800, 400, 4}, ScaleCase{234, 800, 400, 117},
                                           ScaleCase{117, 400, 400, 117},
                                           ScaleCase{100, 300, 400, 133}),
                         [](const auto& info) {
                             // The bitmap size is not part of the name, so two cases that differ
                             // only in it would clash.
                             return "X" + std::to_string(info.param.client) + "Of" +
                                    std::to_string(info.param.clientSize);
                         });

TEST_F(GameWindowTest, ClicksOnAnEnlargedWindowAreScaledBack) {
    TheMainWindow->setClientSize(800, 800);
    Click(2 * 117, 2 * 84);
    Click(2 * 282, 2 * 345);
    ASSERT_EQ(RecordLength(), 2);
    EXPECT_EQ(Record()[0], 0);
    EXPECT_EQ(Record()[1], 63);
}

TEST_F(GameWindowTest, ClicksOnAWideWindowGoToThePictureInItsMiddle) {
    // The picture keeps its shape: 400 × 400 in the middle of 800 × 400.
    TheMainWindow->setClientSize(800, 400);
    // With 200 pixels of margin on each side, x = 234 is only 34 pixels into the picture and
    // misses. It would hit cell 0 if the picture were stretched to the full width.
    Click(2 * 117, 84);
    EXPECT_EQ(RecordLength(), 0);
    Click(200 + 117, 84);
    ASSERT_EQ(RecordLength(), 1);
    EXPECT_EQ(Record()[0], 0);
}

TEST_F(GameWindowTest, TwoHumansAlternate) {
    ClickCentre(0);
    ClickCentre(63);
    EXPECT_EQ(Position().Cells[0], 1);
    EXPECT_EQ(Position().Cells[63], 2);
    EXPECT_EQ(Position().SideToMove, 1);
}

TEST_F(GameWindowTest, ClickOnAnOccupiedCellDoesNothing) {
    ClickCentre(0);
    ClickCentre(0);
    EXPECT_EQ(RecordLength(), 1);
    EXPECT_EQ(Position().SideToMove, 2);
    // The refusal is silent: the turn stays with the second player and no message appears.
    EXPECT_TRUE(messages.empty());
}

// Level 0 is a human. Start is not triggered, so the record can grow only through the clicks, and
// the last one is refused because the accepted move passed the turn to a computer.
TEST_F(GameWindowTest, ClickIsIgnoredWhileAComputerIsToMove) {
    TheMainWindow->firstLevelBox->setCurrentIndex(2);
    EXPECT_EQ(TheMainWindow->currentLevel(), 2);
    ClickCentre(0);
    EXPECT_EQ(RecordLength(), 0);
    TheMainWindow->firstLevelBox->setCurrentIndex(0);
    TheMainWindow->secondLevelBox->setCurrentIndex(1);
    ClickCentre(0);
    EXPECT_EQ(RecordLength(), 1);
    EXPECT_EQ(TheMainWindow->currentLevel(), 1) << "the second player is now to move";
    ClickCentre(63);
    EXPECT_EQ(RecordLength(), 1);
}

TEST_F(GameWindowTest, ClicksAreIgnoredAfterTheGameEnds) {
    // The first player gets 0, 1, 2 and 3, a full row, with the seventh move; the second player
    // holds only 16, 17 and 18.
    Play({0, 16, 1, 17, 2, 18, 3});
    ASSERT_EQ(Position().Result, FirstWon);
    ClickCentre(63);
    EXPECT_EQ(RecordLength(), 7);
    EXPECT_EQ(Position().Cells[63], 0);
    TheMainWindow->stepBack();
    ClickCentre(63);
    EXPECT_EQ(Position().Cells[63], 1) << "stepped back, the game is in play again";
}

TEST_F(GameWindowTest, EveryCellCentrePicksItsCellAtTheStartingView) {
    for (int cell = 0; cell < kCells; ++cell) {
        const PixelPoint m = View().cellCentre(static_cast<CellIndex>(cell));
        EXPECT_EQ(View().pickCell(m.x, m.y), cell) << "centre " << m.x << ", " << m.y;
    }
}

TEST_F(GameWindowTest, CellCentresPickTheirCellOrOneAboveItInEveryView) {
    // Where layers overlap, the upper layer takes the click.
    for (int tilt = 10; tilt <= 30; tilt += 2) {
        for (int turn = 0; turn <= 90; turn += 5) {
            SetAngles(tilt, turn);
            for (int cell = 0; cell < kCells; ++cell) {
                const PixelPoint m = View().cellCentre(static_cast<CellIndex>(cell));
                const int picked = View().pickCell(m.x, m.y);
                // Stops at a miss, since -1 has no coordinates to compare below.
                ASSERT_GE(picked, 0) << tilt << " " << turn << " cell " << cell;
                if (picked == cell) continue;
                // A smaller z is a higher layer, so a different cell is accepted only from above,
                // never from the same layer or a lower one.
                EXPECT_LT(CoordOf(static_cast<CellIndex>(picked)).z,
                          CoordOf(static_cast<CellIndex>(cell)).z)
                    << tilt << " " << turn << " cell " << cell;
            }
        }
    }
}

}  // namespace
}  // namespace zandrik::test
