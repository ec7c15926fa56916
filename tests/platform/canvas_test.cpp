/*
 * Draws on a bitmap's surface and reads the pixels back to check strokes, fills, ellipses and
 * text. Pen, brush and current position are state of the surface, so each call draws with what
 * earlier calls have set. The drawing is also kept as a list of primitives, which Render plays
 * back through another painter, at another scale if wanted; the later tests compare that playback
 * with the picture's own pixels and check when the list may shrink.
 */
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace zandrik::platform {
namespace {

// GoogleTest builds a new fixture for each test, so no pen, brush or picture carries over from one
// to the next.
class CanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bitmap.SetWidth(100);
        bitmap.SetHeight(80);
    }
    Bitmap bitmap;
    Canvas& surface() { return bitmap.Surface(); }
};

TEST_F(CanvasTest, NewPictureIsWhiteAndOfTheGivenSize) {
    EXPECT_EQ(bitmap.Width(), 100);
    EXPECT_EQ(bitmap.Height(), 80);
    EXPECT_EQ(bitmap.Pixel(0, 0), White);
    EXPECT_EQ(bitmap.Pixel(99, 79), White);
}

TEST_F(CanvasTest, FillRectCoversTheBoxWithoutItsRightAndBottomEdges) {
    surface().SetBrushColor(Blue);
    // The box is half open: columns and rows 10 to 19 are painted, while 20 and 9 stay white.
    surface().FillRect(10, 10, 20, 20);
    EXPECT_EQ(bitmap.Pixel(10, 10), Blue);
    EXPECT_EQ(bitmap.Pixel(19, 19), Blue);
    EXPECT_EQ(bitmap.Pixel(20, 19), White);
    EXPECT_EQ(bitmap.Pixel(19, 20), White);
    EXPECT_EQ(bitmap.Pixel(9, 10), White);
}

TEST_F(CanvasTest, LineToStrokesFromTheCurrentPositionWithThePen) {
    surface().SetPenColor(Red);
    surface().SetPenWidth(2);
    surface().MoveTo(10, 40);
    surface().LineTo(90, 40);
    // Starts where the first stroke ended, at (90, 40); the pixel at (90, 55) is red only if
    // LineTo moved the position along.
    surface().LineTo(90, 70);
    EXPECT_EQ(bitmap.Pixel(50, 40), Red);
    EXPECT_EQ(bitmap.Pixel(90, 55), Red);
    EXPECT_EQ(bitmap.Pixel(50, 30), White);
}

TEST_F(CanvasTest, MoveToDrawsNothing) {
    surface().MoveTo(10, 10);
    surface().MoveTo(90, 70);
    const QImage& image = bitmap.Image();
    for (int y = 0; y < image.height(); ++y) {
        // The assertion stops at the first wrong pixel instead of reporting up to 8000 of them.
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(bitmap.Pixel(x, y), White);
    }
}

TEST_F(CanvasTest, PenWidthSetsTheStrokeThickness) {
    surface().SetPenColor(Black);
    surface().SetPenWidth(6);
    surface().MoveTo(10, 40);
    surface().LineTo(90, 40);
    // Six pixels around row 40 reach about rows 37 to 43, so 38 and 42 lie inside and 45 outside.
    EXPECT_EQ(bitmap.Pixel(50, 38), Black);
    EXPECT_EQ(bitmap.Pixel(50, 42), Black);
    EXPECT_EQ(bitmap.Pixel(50, 45), White);
}

TEST_F(CanvasTest, SolidEllipseIsFilledAndRimmedWithThePen) {
    surface().SetPenColor(Black);
    surface().SetPenWidth(2);
    surface().SetBrushColor(Red);
    surface().Ellipse(30, 20, 50, 40);
    EXPECT_EQ(bitmap.Pixel(40, 30), Red);
    EXPECT_EQ(bitmap.Pixel(30, 30), Black);
    EXPECT_EQ(bitmap.Pixel(25, 30), White);
    EXPECT_EQ(bitmap.Pixel(31, 21), White) << "the corner of the box lies outside the ellipse";
}

TEST_F(CanvasTest, ClearBrushLeavesTheInsideAlone) {
    surface().SetBrushColor(Blue);
    surface().FillRect(0, 0, 100, 80);
    surface().SetPenColor(Lime);
    surface().SetPenWidth(2);
    surface().SetBrushStyle(BrushStyle::Clear);
    // The box has its centre at (40, 30) and a radius of 14, which puts the rim's top at (40, 16)
    // and its left end at (26, 30).
    surface().Ellipse(26, 16, 54, 44);
    EXPECT_EQ(bitmap.Pixel(40, 30), Blue);
    EXPECT_EQ(bitmap.Pixel(40, 16), Lime);
    EXPECT_EQ(bitmap.Pixel(26, 30), Lime);
}

TEST_F(CanvasTest, ResizingStartsAFreshWhitePicture) {
    surface().SetBrushColor(Red);
    // Covers everything, so the white pixel found after the resize can come only from a new
    // picture.
    surface().FillRect(0, 0, 100, 80);
    bitmap.SetWidth(50);
    EXPECT_EQ(bitmap.Width(), 50);
    EXPECT_EQ(bitmap.Height(), 80);
    EXPECT_EQ(bitmap.Pixel(10, 10), White);
}

TEST_F(CanvasTest, DrawingAfterReadingGoesOnTheSamePicture) {
    surface().SetBrushColor(Red);
    surface().FillRect(0, 0, 10, 10);
    // Reading between two drawings is the point: it must neither end the picture nor lose what is
    // drawn next.
    EXPECT_EQ(bitmap.Pixel(5, 5), Red);
    surface().SetBrushColor(Blue);
    surface().FillRect(20, 20, 30, 30);
    EXPECT_EQ(bitmap.Pixel(5, 5), Red);
    EXPECT_EQ(bitmap.Pixel(25, 25), Blue);
}

// Draws one of everything the game draws.
void DrawSample(Canvas& surface) {
    // This fill comes first and covers the whole picture. With the line, two ellipses and the text
    // it makes five primitives; MoveTo and the setters add none.
    surface.SetBrushColor(White);
    surface.FillRect(0, 0, 100, 80);
    surface.SetPenColor(Black);
    surface.SetPenWidth(2);
    surface.MoveTo(5, 70);
    surface.LineTo(90, 10);
    surface.SetBrushColor(Red);
    surface.Ellipse(30, 20, 50, 40);
    // Without a clear brush the larger ellipse would paint over the red disc inside it.
    surface.SetBrushStyle(BrushStyle::Clear);
    surface.SetPenColor(Lime);
    surface.Ellipse(26, 16, 54, 44);
    surface.SetPenColor(Black);
    surface.TextOut(80, 60, "z=3", TextAlign::Right);
}

TEST_F(CanvasTest, RenderingThePrimitivesAgainGivesThePicture) {
    DrawSample(surface());
    QImage again(100, 80, QImage::Format_RGB32);
    // Grey is used nowhere in the sample, so a spot that Render fails to paint breaks the
    // equality.
    again.fill(Qt::gray);
    QPainter painter(&again);
    // The picture's own text is unsmoothed, so the playback must be too for the pixels to match.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    bitmap.Render(painter);
    painter.end();
    EXPECT_EQ(again, bitmap.Image());
}

TEST_F(CanvasTest, RenderingAtTwiceTheSizeIsSharperThanStretching) {
    DrawSample(surface());
    // The new image has undefined pixels; the sample's opening fill, scaled to 200 by 160, covers
    // them.
    QImage twice(200, 160, QImage::Format_RGB32);
    QPainter painter(&twice);
    painter.scale(2, 2);
    painter.setRenderHint(QPainter::Antialiasing);
    bitmap.Render(painter);
    painter.end();
    // The slanted stroke's edge falls inside the 2 × 2 blocks a stretched
    // copy would be made of.
    int finer = 0;
    // Each pixel is compared with the top left one of its 2 by 2 block, (81, 61) with (80, 60) for
    // example. A stretched copy would count 0.
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 200; ++x)
            finer += twice.pixel(x, y) != twice.pixel(x - x % 2, y - y % 2);
    }
    EXPECT_GT(finer, 100);
    EXPECT_EQ(QColor(twice.pixel(80, 60)), QColor(Qt::red)) << "the disc, twice as far out";
}

TEST_F(CanvasTest, FillOfTheWholePictureDropsWhatItHides) {
    DrawSample(surface());
    EXPECT_EQ(bitmap.Primitives().size(), 5u);
    surface().FillRect(0, 0, 100, 80);
    ASSERT_EQ(bitmap.Primitives().size(), 1u);
    EXPECT_EQ(bitmap.Primitives()[0].kind, Primitive::Kind::Fill);
    // Leaves column 0 uncovered, so the earlier fill still shows and must stay in the list.
    surface().FillRect(1, 0, 100, 80);
    EXPECT_EQ(bitmap.Primitives().size(), 2u) << "a smaller fill hides not everything";
}

TEST_F(CanvasTest, TextIsInThePenColourOnlyAndPlacedByItsAlignment) {
    surface().SetPenColor(Blue);
    surface().TextOut(50, 40, "0123", TextAlign::Right);
    // The limits start at the opposite ends, so the first blue pixel sets both.
    int blue = 0, left = 100, right = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Color c = bitmap.Pixel(x, y);
            ASSERT_TRUE(c == Blue || c == White) << "no smoothing in the picture's pixels";
            if (c != Blue) continue;
            ++blue;
            left = std::min(left, x);
            right = std::max(right, x);
            EXPECT_LT(std::abs(y - 40), 8) << "centred on the anchor's row";
        }
    }
    EXPECT_GT(blue, 20);
    EXPECT_LE(right, 50);
    EXPECT_GE(right, 46) << "ends at the anchor";
    EXPECT_LT(left, 40);
}

}  // namespace
}  // namespace zandrik::platform
