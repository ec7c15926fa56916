/*
 * Checks the whole-pixel steps and origin that the view derives from a tilt and a turn, and the
 * cell points built on them. A test sets the angles, or keeps the starting view, and then reads
 * View().projection() or a cell's corner and centre. Fixed rows pin exact rounded values, while a
 * sweep over 209 views holds the horizontal centring and the signs of the steps. The expected
 * numbers depend on one another, so a changed rounding in one step also shifts the origin.
 */
#include "app_test_util.h"

namespace zandrik::test {
namespace {

struct ProjectionCase {
    double tilt, turn;
    int layerStep, xStepRight, yStepRight, xStepUp, yStepUp, originX, originY;
    friend void PrintTo(const ProjectionCase& c, std::ostream* os) {
        *os << c.tilt << ", " << c.turn;
    }
};

// GameWindowTest already serves as a plain TEST_F fixture, so only the parameter interface is
// mixed in; TestWithParam would bring a second Test base.
class ProjectionTest : public GameWindowTest,
                       public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(ProjectionTest, ParametersMatchTheWorkedValues) {
    const ProjectionCase& c = GetParam();
    SetAngles(c.tilt, c.turn);
    EXPECT_EQ(View().projection().layerStep, c.layerStep);
    EXPECT_EQ(View().projection().xStepRight, c.xStepRight);
    EXPECT_EQ(View().projection().yStepRight, c.yStepRight);
    EXPECT_EQ(View().projection().xStepUp, c.xStepUp);
    EXPECT_EQ(View().projection().yStepUp, c.yStepUp);
    EXPECT_EQ(View().projection().originX, c.originX);
    EXPECT_EQ(View().projection().originY, c.originY);
}

// First row: originX is 200 - 2 * (35 + 20) = 90, and originY is 2 * (12 - 7) - 138 + 214 = 86.
// From turn 0 to turn 90 the two right steps trade places, 40 and 0 becoming 0 and 40.
INSTANTIATE_TEST_SUITE_P(WorkedRows, ProjectionTest,
                         ::testing::Values(ProjectionCase{20, 30, 92, 35, 20, -7, 12, 90, 86},
                                           ProjectionCase{20, 0, 92, 40, 0, 0, 14, 120, 104},
                                           ProjectionCase{20, 85, 92, 3, 40, -14, 1, 114, 50},
                                           ProjectionCase{20, 90, 92, 0, 40, -14, 0, 120, 48},
                                           ProjectionCase{14, 30, 95, 35, 20, -5, 8, 90, 78},
                                           ProjectionCase{30, 0, 85, 40, 0, 0, 20, 120, 126}),
                         [](const auto& info) {
                             // The cast drops the decimals, since a test name may not contain a
                             // dot. Tilts or turns that differ only in their fraction would get
                             // the same name.
                             return "Tilt" + std::to_string(int(info.param.tilt)) + "Turn" +
                                    std::to_string(int(info.param.turn));
                         });

struct TiltCase {
    double tilt;
    int layerStep;
    int roundedStackHeight;  // Round(1.5 × View().projection().layerStep)
    friend void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.tilt; }
};

class TiltTableTest : public GameWindowTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTableTest, LayerStepAndItsRoundedOneAndAHalf) {
    const TiltCase& c = GetParam();
    SetAngles(c.tilt, 30);
    EXPECT_EQ(View().projection().layerStep, c.layerStep);
    // View().projection().originY = 2 (View().projection().yStepUp + View().projection().xStepUp) -
    // Round(1.5 View().projection().layerStep) + 214.
    EXPECT_EQ(2 * (View().projection().yStepUp + View().projection().xStepUp) + 214 -
                  View().projection().originY,
              c.roundedStackHeight);
}

// An odd layerStep gives an exact half, which goes to the even neighbour: 97 gives 145.5 and 146,
// but 95 gives 142.5 and 142. Rounding halves upward would break the rows for 14 and 22.
INSTANTIATE_TEST_SUITE_P(
    EveryTilt, TiltTableTest,
    ::testing::Values(TiltCase{10, 97, 146}, TiltCase{12, 96, 144}, TiltCase{14, 95, 142},
                      TiltCase{16, 94, 141}, TiltCase{18, 93, 140}, TiltCase{20, 92, 138},
                      TiltCase{22, 91, 136}, TiltCase{24, 90, 135}, TiltCase{26, 88, 132},
                      TiltCase{28, 87, 130}, TiltCase{30, 85, 128}),
    [](const auto& info) { return "Tilt" + std::to_string(int(info.param.tilt)); });

TEST_F(GameWindowTest, LayerMiddlesStayAtBitmapX200ForEveryView) {
    for (int tilt = 10; tilt <= 30; tilt += 2) {
        for (int turn = 0; turn <= 90; turn += 5) {
            SetAngles(tilt, turn);
            EXPECT_EQ(View().projection().originX +
                          2 * (View().projection().xStepRight + View().projection().yStepRight),
                      200)
                << tilt << " " << turn;
            // At turns from 0 to 90 the steps keep these signs, zero included at the ends.
            EXPECT_GE(View().projection().xStepRight, 0);
            EXPECT_GE(View().projection().yStepRight, 0);
            EXPECT_GE(View().projection().yStepUp, 0);
            EXPECT_LE(View().projection().xStepUp, 0);
        }
    }
}

TEST_F(GameWindowTest, CornersAndCentresAtTheStartingView) {
    EXPECT_EQ(View().cellCorner(0), (PixelPoint{90, 86}));
    EXPECT_EQ(View().cellCentre(0), (PixelPoint{117, 84}));
    // Cell 63 lies three steps along both axes and three layers on: x is 90 + 3 * 35 + 3 * 20 =
    // 255, y is 86 - 3 * (12 - 7) + 3 * 92 = 347.
    EXPECT_EQ(View().cellCorner(63), (PixelPoint{255, 347}));
    EXPECT_EQ(View().cellCentre(63), (PixelPoint{282, 345}));
}

TEST_F(GameWindowTest, CentreHalvingTruncatesTowardZero) {
    // View().projection().xStepUp + View().projection().yStepUp is -13 here: the centre lies 6
    // pixels below the corner, not 7.
    SetAngles(20, 85);
    EXPECT_EQ(View().cellCentre(0).y - View().cellCorner(0).y, 6);
    EXPECT_EQ(View().cellCentre(0).x - View().cellCorner(0).x, 21);
}

TEST_F(GameWindowTest, ResizingTheWindowKeepsBitmapAndProjection) {
    TheMainWindow->setClientSize(800, 800);
    EXPECT_EQ(TheMainWindow->clientArea->size(), QSize(800, 800));
    EXPECT_EQ(View().bitmap().Width(), 400);
    EXPECT_EQ(View().bitmap().Height(), 400);
    EXPECT_EQ(View().projection().originX, 90);
    EXPECT_EQ(View().projection().originY, 86);
    EXPECT_EQ(View().projection().layerStep, 92);
}

}  // namespace
}  // namespace zandrik::test
