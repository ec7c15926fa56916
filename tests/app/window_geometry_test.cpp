// A window's remembered place and size, fitted to the screens present.
#include <gtest/gtest.h>

#include <climits>

#include "app/window_geometry.h"

namespace zandrik::test {
namespace {

// One row of the table: the arguments of FitToScreens and the rectangle it must return. Rectangles
// of the window are given without the frame, while the screens must hold the window with its
// frame.
struct FitCase {
    // Becomes part of the test's name in GoogleTest, so it must be unique in the table and made of
    // letters, digits and underscores, without spaces.
    const char* name;
    QRect client;
    // What the window system adds around the client area, in QMargins order: left, top, right,
    // bottom.
    QMargins frame;
    QSize minimum;
    // The order matters: a window that touches none of the screens goes to the first in the list.
    // The list may also be empty.
    QList<QRect> screens;
    // The expected client area, again without the frame, so it can be compared directly with the
    // result.
    QRect fitted;
};

class FitToScreensTest : public ::testing::TestWithParam<FitCase> {};

// The body runs once for each row. A new rule for the fitting needs a new row below, not a new
// test.
TEST_P(FitToScreensTest, FitsOneScreenWithItsFrame) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitToScreens(c.client, c.frame, c.minimum, c.screens), c.fitted);
}

// A desktop of 1920 × 1080 with a panel of 40 at the bottom, and a second
// screen of 1280 × 1024 to its right; frames of 4 with a title bar of 30.
const QRect kLeft(0, 0, 1920, 1040);
// It starts at x 1920, where kLeft ends, so a window can lie across both. With the frame taken
// off, the largest client area here is 1280 - 8 = 1272 by 1024 - 34 = 990.
const QRect kRight(1920, 0, 1280, 1024);
// On kLeft this puts the client area at x 4 and y 30 at the least, and limits it to 1920 - 8 =
// 1912 by 1040 - 34 = 1006. The expected values below come from these sums.
const QMargins kFrame(4, 30, 4, 4);
// A lower limit for the client area without the frame. It is applied even when the screen is too
// small for it.
const QSize kMinimum(200, 218);

// Traced examples: a window 600 wide past the right edge of kLeft moves to x 1920 - 4 - 600 =
// 1316. One from x 1800, 1000 wide, has 120 columns on kLeft and 880 on kRight, so it stays on
// kRight and moves to 1920 + 4 = 1924. A minimum of 1000 on a screen of 800 keeps its width,
// starts at x 4 and runs over the right edge. The whole int range has a width that does not fit in
// an int, so the fitting cannot rely on QRect's own width there. With no screens the rectangle
// comes back as it was, huge or not.
INSTANTIATE_TEST_SUITE_P(Cases, FitToScreensTest,
                         ::testing::Values(FitCase{"FitsAlreadyAndStays",
                                                   QRect(100, 80, 600, 500),
                                                   kFrame,
                                                   kMinimum,
                                                   {kLeft},
                                                   QRect(100, 80, 600, 500)},
                                           FitCase{"HugeIsShrunkToTheScreen",
                                                   QRect(0, 0, 100000, 100000),
                                                   kFrame,
                                                   kMinimum,
                                                   {kLeft},
                                                   QRect(4, 30, 1912, 1006)},
                                           FitCase{"TheWholeIntRange",
                                                   QRect(QPoint(INT_MIN, INT_MIN),
                                                         QPoint(INT_MAX, INT_MAX)),
                                                   kFrame,
                                                   kMinimum,
                                                   {kLeft, kRight},
                                                   QRect(4, 30, 1912, 1006)},
                                           FitCase{"NegativeSizeGrowsToTheMinimum",
                                                   QRect(QPoint(50, 50), QPoint(-10, -10)),
                                                   kFrame,
                                                   kMinimum,
                                                   {kLeft},
                                                   QRect(50, 50, 200, 218)},
                                           FitCase{"TooSmallGrowsToTheMinimum",
                                                   QRect(300, 300, 20, 10),
                                                   kFrame,
                                                   kMinimum,
                                                   {kLeft},
                                                   QRect(300, 300, 200, 218)},
                                           FitCase{"OffEveryScreenComesOntoTheFirst",
                                                   QRect(9000, -5000, 600, 500),
                                                   kFrame,
                                                   kMinimum,
                                                   {kLeft, kRight},
                                                   QRect(1316, 30, 600, 500)},
                                           FitCase{"TitleBarAboveTheScreenComesDown",
                                                   QRect(200, 10, 600, 500),
                                                   kFrame,
                                                   kMinimum,
                                                   {kLeft},
                                                   QRect(200, 30, 600, 500)},
                                           FitCase{"PastTheRightEdgeComesBack",
                                                   QRect(1700, 100, 600, 500),
                                                   kFrame,
                                                   kMinimum,
                                                   {kLeft},
                                                   QRect(1316, 100, 600, 500)},
                                           FitCase{"MostlyOnTheSecondScreenStaysThere",
                                                   QRect(1800, 100, 1000, 500),
                                                   kFrame,
                                                   kMinimum,
                                                   {kLeft, kRight},
                                                   QRect(1924, 100, 1000, 500)},
                                           FitCase{"TallerThanTheSecondScreenFitsIt",
                                                   QRect(2000, 0, 800, 1100),
                                                   kFrame,
                                                   kMinimum,
                                                   {kLeft, kRight},
                                                   QRect(2000, 30, 800, 990)},
                                           FitCase{"MinimumWiderThanTheScreenWins",
                                                   QRect(0, 30, 900, 500),
                                                   kFrame,
                                                   QSize(1000, 218),
                                                   {QRect(0, 0, 800, 600)},
                                                   QRect(4, 30, 1000, 500)},
                                           FitCase{"NoScreenChangesNothing",
                                                   QRect(0, 0, 100000, 100000),
                                                   kFrame,
                                                   kMinimum,
                                                   {},
                                                   QRect(0, 0, 100000, 100000)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrik::test
