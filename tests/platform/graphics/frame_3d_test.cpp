/*
 * Draws frames of several widths and checks the ring pixels, the untouched pixels around and
 * inside them, and the rectangle handed back through the reference. The rectangle shrinks by the
 * width asked for on each side, even where fewer rings could be drawn.
 */
#include "platform/graphics/frame_3d.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include "support/qt_test_support.h"

namespace camar {
namespace {

using test::countColor;
using test::pixelAt;

TEST(Frame3D, DrawsRingsWithTheBottomColourOnTwoCornersAndShrinksTheRectangle) {
    TBitmap bitmap;
    bitmap.SetSize(10, 8);
    TCanvas& canvas = bitmap.Canvas();
    // A width other than 1 makes it visible that the call leaves the pen at 1.
    canvas.Pen.Width = 3;
    QRect rect(1, 1, 8, 6);
    Frame3D(canvas, rect, clRed, clBlue, 2);
    EXPECT_EQ(rect, QRect(3, 3, 4, 2));
    EXPECT_EQ(canvas.Pen.Width, 1);
    const QImage& image = bitmap.Image();
    for (const QPoint corner : {QPoint(1, 1), QPoint(2, 2)}) {
        EXPECT_EQ(pixelAt(image, corner.x(), corner.y()), clRed);
    }
    // The rings end at (8, 6) and (7, 5), and both give their top-right and bottom-left corners
    // the bottom colour.
    for (const QPoint corner : {QPoint(8, 1), QPoint(1, 6), QPoint(8, 6), QPoint(7, 2), QPoint(2, 5)}) {
        EXPECT_EQ(pixelAt(image, corner.x(), corner.y()), clBlue) << corner.x() << "," << corner.y();
    }
    // The remaining 4 x 2 pixels keep the bitmap's initial white.
    EXPECT_EQ(countColor(image, QRect(3, 3, 4, 2), clWhite), 8);
    EXPECT_EQ(countColor(image, QRect(0, 0, 10, 1), clWhite), 10);
}

TEST(Frame3D, NoWidthDrawsNothing) {
    TBitmap bitmap;
    bitmap.SetSize(6, 6);
    bitmap.Canvas().Pen.Width = 4;
    for (const int width : {0, -2}) {
        QRect rect(0, 0, 6, 6);
        Frame3D(bitmap.Canvas(), rect, clRed, clBlue, width);
        EXPECT_EQ(rect, QRect(0, 0, 6, 6));
        EXPECT_EQ(bitmap.Canvas().Pen.Width, 1);
    }
    EXPECT_EQ(countColor(bitmap.Image(), QRect(0, 0, 6, 6), clWhite), 36);
}

// A width far beyond the rectangle draws the rings that fit and stops, instead of drawing the
// rest outside it one by one.
TEST(Frame3D, AWidthBeyondTheRectangleStopsWhenNothingIsLeft) {
    const auto framed = [](int width, QRect& rect) {
        TBitmap bitmap;
        bitmap.SetSize(10, 8);
        Frame3D(bitmap.Canvas(), rect, clRed, clBlue, width);
        return bitmap.Image();
    };
    QRect fits(0, 0, 10, 8);
    // Four rings use up the height of 8, leaving 2 x 0, which counts as empty.
    const QImage rings = framed(4, fits);
    EXPECT_TRUE(fits.isEmpty());
    QRect huge(0, 0, 10, 8);
    EXPECT_EQ(framed(100000, huge), rings);
    EXPECT_EQ(huge, QRect(0, 0, 10, 8).adjusted(100000, 100000, -100000, -100000));
}

}  // namespace
}  // namespace camar
