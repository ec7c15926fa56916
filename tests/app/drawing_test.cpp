/*
 * Plays short games in the live window and reads the drawn picture back pixel by pixel, to see
 * that outlines, stones, the last-move ring, winning lines and warnings follow the position. Where
 * a stone or line should be is mostly asked of the view, so that the checks follow its projection.
 * Most tests look at the view's own 400 by 400 bitmap and need no paint event. The last two also
 * grab the client area, to tell the stored picture from its stretched display.
 */
#include "app_test_util.h"

namespace zandrik::test {
namespace {

using platform::Black;
using platform::Blue;
using platform::Lime;
using platform::Red;
using platform::White;

// The ring of radius 14 around a cell's centre, sampled where no outline of
// the starting view crosses it.
int RingPixels(CellIndex cell) {
    const PixelPoint m = View().cellCentre(cell);
    int lime = 0;
    for (int dy = -16; dy <= 16; ++dy) {
        for (int dx = -16; dx <= 16; ++dx) {
            const int r2 = dx * dx + dy * dy;
            // Keeps the band from radius 12 to 16, two pixels either side of the ring. Offset (10,
            // 10) gives 200 and is counted, (8, 8) gives 128 and is too near, (16, 1) gives 257
            // and is too far.
            if (r2 < 12 * 12 || r2 > 16 * 16) continue;
            lime += View().bitmap().Pixel(m.x + dx, m.y + dy) == Lime;
        }
    }
    return lime;
}

TEST_F(GameWindowTest, EmptyBoardIsOutlinesOnWhite) {
    EXPECT_EQ(Pixel(2, 398), White);
    EXPECT_EQ(Pixel(398, 398), White);
    EXPECT_EQ(Pixel(398, 30), White);
    EXPECT_EQ(Pixel(200, 214), White);
    EXPECT_EQ(CountColor(Red), 0);
    EXPECT_EQ(CountColor(Blue), 0);
    EXPECT_EQ(CountColor(Lime), 0);
    // 64 * 4 * 20 is 5120, half the summed length of the edges, because pixels where outlines meet
    // or cross are counted once.
    EXPECT_GT(CountColor(Black), 64 * 4 * 20) << "64 outlines of four edges of about 40 pixels";
    // The two colours must add up to 160000 pixels, so a blended shade at the edge of a line would
    // fail here too.
    EXPECT_EQ(CountColor(White) + CountColor(Black), 400 * 400);
}

TEST_F(GameWindowTest, EveryCellOutlineIsDrawn) {
    // The middle of each cell's two near edges is black.
    for (int cell = 0; cell < kCells; ++cell) {
        const PixelPoint c = View().cellCorner(static_cast<CellIndex>(cell));
        // Half of the projection's step along x leads from the corner to the middle of that edge.
        // The rise is subtracted because pixel rows count downwards.
        const int x = c.x + View().projection().xStepRight / 2;
        const int y = c.y - View().projection().xStepUp / 2;
        EXPECT_TRUE(ColorNear(x, y, Black)) << cell;
    }
}

TEST_F(GameWindowTest, StonesAreDiscsInTheirSidesColours) {
    Play({0, 63});
    const PixelPoint red = View().cellCentre(0);
    const PixelPoint blue = View().cellCentre(63);
    EXPECT_EQ(Pixel(red.x, red.y), Red);
    // A second sample 7 pixels off the centre shows a filled disc and not just a dot; the rim is
    // looked for about 10 pixels out.
    EXPECT_EQ(Pixel(red.x + 7, red.y), Red);
    EXPECT_EQ(Pixel(blue.x, blue.y), Blue);
    EXPECT_EQ(Pixel(blue.x - 7, blue.y), Blue);
    EXPECT_TRUE(ColorNear(red.x, red.y - 10, Black)) << "the disc's rim";
}

TEST_F(GameWindowTest, OnlyTheLastMoveHasTheLimeRing) {
    Play({0});
    // A ring of radius 14 is about 88 pixels round, so more than 40 means that a good part of it
    // is there without asking for an exact count.
    EXPECT_GT(RingPixels(0), 40);
    Play({63});
    EXPECT_EQ(RingPixels(0), 0);
    EXPECT_GT(RingPixels(63), 40);
    EXPECT_EQ(Position().LastMove, 63);
}

// LastMove alone must not decide the ring: after the step back it still names cell 21, which no
// longer holds a stone.
TEST_F(GameWindowTest, NoRingWhenTheLastMoveCellIsEmpty) {
    Play({21});
    TheMainWindow->stepBack();
    ASSERT_EQ(Position().LastMove, 21) << "stepping back keeps the old last move";
    EXPECT_EQ(CountColor(Lime), 0);
    EXPECT_EQ(CountColor(Red), 0);
}

TEST_F(GameWindowTest, WinningLineInTheFirstPlayersColour) {
    Play({0, 16, 1, 17, 2, 18, 3});
    ASSERT_EQ(Position().Result, FirstWon);
    EXPECT_TRUE(LineDrawnIn(Position().WinningLine, Red));
    EXPECT_EQ(TheMainWindow->gameStateLabel->text(), QString::fromUtf8("先手の勝"));
}

TEST_F(GameWindowTest, WinningLineInTheSecondPlayersColour) {
    // The first player's fourth stone goes to 48 instead of 3, which leaves its three unfinished
    // and lets the second player complete 16 to 19 with the eighth move.
    Play({0, 16, 1, 17, 2, 18, 48, 19});
    ASSERT_EQ(Position().Result, SecondWon);
    EXPECT_TRUE(LineDrawnIn(Position().WinningLine, Blue));
    EXPECT_EQ(TheMainWindow->gameStateLabel->text(), QString::fromUtf8("後手の勝"));
}

TEST_F(GameWindowTest, NoWinningLineWhileInPlay) {
    Play({0, 16, 1, 17, 2, 18});
    const int line = FindLine(Position(), FirstThree, 0);
    // FindLine's result is cast to LineIndex below, so a negative one has to end the test here.
    ASSERT_GE(line, 0);
    EXPECT_FALSE(LineDrawnIn(static_cast<LineIndex>(line), Red));
}

class ThreeWarningTest : public GameWindowTest {
  protected:
    // The first player holds 0, 1, 2 with 3 empty, the second 16, 17, 18
    // with 19 empty: one three each.
    void PlayTwoThrees() { Play({0, 16, 1, 17, 2, 18}); }
    static bool Marked(CellIndex emptyEnd) {
        // The open end holds no stone, so lime at its centre comes from the warning line and not
        // from a stone's ring.
        const PixelPoint m = View().cellCentre(emptyEnd);
        return ColorNear(m.x, m.y, Lime);
    }
};

TEST_F(ThreeWarningTest, ThreesOfBothSidesAreMarkedWhenChecked) {
    PlayTwoThrees();
    EXPECT_FALSE(Marked(3));
    EXPECT_FALSE(Marked(19));
    TheMainWindow->threeWarningAction->trigger();
    EXPECT_TRUE(TheMainWindow->threeWarningAction->isChecked());
    EXPECT_TRUE(Marked(3));
    EXPECT_TRUE(Marked(19));
    EXPECT_TRUE(LineDrawnIn(static_cast<LineIndex>(FindLine(Position(), FirstThree, 0)), Lime));
    TheMainWindow->threeWarningAction->trigger();
    EXPECT_FALSE(TheMainWindow->threeWarningAction->isChecked());
    EXPECT_FALSE(Marked(3));
}

TEST_F(ThreeWarningTest, NothingIsMarkedOnceTheGameIsOver) {
    TheMainWindow->toggleThreeWarning();
    PlayTwoThrees();
    Play({3});
    ASSERT_EQ(Position().Result, FirstWon);
    // The second player's three is still counted after the first player's win, so the missing mark
    // is due to the end of the game and not to a missing three.
    ASSERT_EQ(Position().SecondThrees, 1);
    EXPECT_FALSE(Marked(19));
}

TEST_F(ThreeWarningTest, BlockedThreeIsNotMarked) {
    TheMainWindow->toggleThreeWarning();
    Play({0, 3, 1, 16, 2});
    // Cell 3 holds the blocking stone, so its centre says nothing about a warning. The line is
    // sampled halfway between two of the first player's stones instead.
    const PixelPoint between = Between(1, 2, 0.5);
    EXPECT_EQ(Position().FirstThrees, 0);
    EXPECT_FALSE(ColorNear(between.x, between.y, Lime));
}

TEST_F(ThreeWarningTest, WithoutThreesTheCheckChangesNothing) {
    Play({0, 16, 1, 17});
    // A deep copy keeps these pixels apart from whatever the redraw paints into the live bitmap.
    const QImage unchecked = View().bitmap().Image().copy();
    TheMainWindow->toggleThreeWarning();
    EXPECT_EQ(View().bitmap().Image(), unchecked);
}

TEST_F(GameWindowTest, PaintsStretchThePictureOverTheClientArea) {
    Play({0});
    TheMainWindow->setClientSize(800, 800);
    const QImage shown = TheMainWindow->clientArea->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(800, 800));
    // The 400-pixel picture is doubled here, so the point (117, 84) inside the stone on cell 0
    // shows at (234, 168).
    EXPECT_EQ(QColor(shown.pixel(2 * 117, 2 * 84)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(790, 790)), QColor(255, 255, 255));
}

TEST_F(GameWindowTest, PaintsAndResizesDoNotRedrawTheBoard) {
    // A mark that no drawing of the board would make survives painting and
    // resizing, and appears on the screen.
    View().bitmap().Surface().SetBrushColor(platform::Color{255, 0, 255});
    View().bitmap().Surface().FillRect(380, 380, 390, 390);
    TheMainWindow->setClientSize(600, 500);
    TheMainWindow->presentPicture();
    const QImage shown = TheMainWindow->clientArea->grab().toImage();
    EXPECT_EQ(Pixel(385, 385), (platform::Color{255, 0, 255}));
    const QRect picture = TheMainWindow->pictureRect();
    // The largest square in 600 by 500 has sides of 500, and the 100 pixels left over are split
    // into 50 on each side. Picture point 385 then shows at x = 50 + 481 = 531 and y = 481.
    EXPECT_EQ(picture, QRect(50, 0, 500, 500)) << "the picture keeps its shape";
    EXPECT_EQ(QColor(shown.pixel(50 + 385 * 500 / 400, 385 * 500 / 400)), QColor(255, 0, 255));
    TheMainWindow->drawBoard();
    EXPECT_EQ(Pixel(385, 385), White);
}

}  // namespace
}  // namespace zandrik::test
