#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QImage>

namespace zandrik::platform {
namespace {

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
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(bitmap.Pixel(x, y), White);
    }
}

TEST_F(CanvasTest, PenWidthSetsTheStrokeThickness) {
    surface().SetPenColor(Black);
    surface().SetPenWidth(6);
    surface().MoveTo(10, 40);
    surface().LineTo(90, 40);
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
    surface().Ellipse(26, 16, 54, 44);
    EXPECT_EQ(bitmap.Pixel(40, 30), Blue);
    EXPECT_EQ(bitmap.Pixel(40, 16), Lime);
    EXPECT_EQ(bitmap.Pixel(26, 30), Lime);
}

TEST_F(CanvasTest, ResizingStartsAFreshWhitePicture) {
    surface().SetBrushColor(Red);
    surface().FillRect(0, 0, 100, 80);
    bitmap.SetWidth(50);
    EXPECT_EQ(bitmap.Width(), 50);
    EXPECT_EQ(bitmap.Height(), 80);
    EXPECT_EQ(bitmap.Pixel(10, 10), White);
}

TEST_F(CanvasTest, DrawingAfterReadingGoesOnTheSamePicture) {
    surface().SetBrushColor(Red);
    surface().FillRect(0, 0, 10, 10);
    EXPECT_EQ(bitmap.Pixel(5, 5), Red);
    surface().SetBrushColor(Blue);
    surface().FillRect(20, 20, 30, 30);
    EXPECT_EQ(bitmap.Pixel(5, 5), Red);
    EXPECT_EQ(bitmap.Pixel(25, 25), Blue);
}

}  // namespace
}  // namespace zandrik::platform
