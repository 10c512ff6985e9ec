/*
 * Draws lines, fills, text and edges on a small bitmap and checks single pixels for exactly where
 * each drawing starts and stops. The fixture paints the bitmap black before a test, so a pixel
 * that is still black was not touched. Edges are drawn in system colours, which are resolved to
 * plain RGB values before they are compared with pixels.
 */
#include "platform/graphics/canvas.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/edge_drawing.h"

#include "support/qt_test_support.h"

namespace camar {
namespace {

using test::pixelAt;
using test::rgbOf;

class CanvasTest : public test::DistinctSystemColors {
protected:
    void SetUp() override {
        // This override hides the base class's set-up, which therefore has to be called
        // explicitly.
        test::DistinctSystemColors::SetUp();
        bitmap.SetSize(8, 6);
        clear(clBlack);
    }

    void clear(TColor color) {
        // The whole brush is replaced, not just its colour: a clear style left by a test would
        // fill nothing, and a left-over pattern would be painted in place of the colour.
        canvas().Brush = TBrush{color, bsSolid, QImage()};
        canvas().FillRect(QRect(0, 0, bitmap.Width(), bitmap.Height()));
    }
    TCanvas& canvas() { return bitmap.Canvas(); }
    TColor at(int x, int y) const { return pixelAt(bitmap.Image(), x, y); }

    TBitmap bitmap;
};

TEST_F(CanvasTest, LinesLeaveOutTheirEndPoint) {
    canvas().Pen.Color = clRed;
    canvas().MoveTo(1, 1);
    canvas().LineTo(5, 1);
    EXPECT_EQ(at(1, 1), clRed);
    EXPECT_EQ(at(4, 1), clRed);
    EXPECT_EQ(at(5, 1), clBlack);
    // The pen ends on the point that was left out, so the next line starts there and paints it.
    EXPECT_EQ(canvas().PenPos, QPoint(5, 1));

    canvas().LineTo(5, 4);
    EXPECT_EQ(at(5, 1), clRed);
    EXPECT_EQ(at(5, 3), clRed);
    EXPECT_EQ(at(5, 4), clBlack);

    canvas().MoveTo(0, 5);
    canvas().LineTo(3, 2);  // diagonal: (0,5) (1,4) (2,3), not (3,2)
    EXPECT_EQ(at(2, 3), clRed);
    EXPECT_EQ(at(3, 2), clBlack);
}

TEST_F(CanvasTest, PolylineDrawsEveryCornerButTheLastPoint) {
    canvas().Pen.Color = clLime;
    // Each segment leaves out its end, but the following one starts on it, so only the last point,
    // (7, 5), stays unpainted.
    canvas().Polyline({QPoint(0, 5), QPoint(0, 0), QPoint(7, 0), QPoint(7, 5)});
    EXPECT_EQ(at(0, 5), clLime);
    EXPECT_EQ(at(0, 0), clLime);
    EXPECT_EQ(at(7, 0), clLime);
    EXPECT_EQ(at(7, 4), clLime);
    EXPECT_EQ(at(7, 5), clBlack);
}

TEST_F(CanvasTest, AClearBrushFillsNothingAndAPatternRepeatsFromTheOrigin) {
    canvas().Brush.Style = bsClear;
    canvas().Brush.Color = clRed;
    canvas().FillRect(QRect(0, 0, 8, 6));
    EXPECT_EQ(at(3, 3), clBlack);

    canvas().Brush = TBrush{clBlack, bsSolid, patternTile(clBtnFace, clBtnHighlight)};
    canvas().FillRect(QRect(1, 1, 7, 5));
    EXPECT_EQ(at(0, 0), clBlack);
    for (int y = 1; y < 6; ++y) {
        for (int x = 1; x < 8; ++x) {
            // Equal parity of x and y gives the highlight colour, so (1, 1) is highlight and (2,
            // 1) is face.
            EXPECT_EQ(at(x, y), rgbOf(x % 2 == y % 2 ? clBtnHighlight : clBtnFace)) << x << "," << y;
        }
    }
}

TEST_F(CanvasTest, TextOutPaintsTheCellBackgroundOnlyWithASolidBrush) {
    bitmap.SetSize(60, 20);
    // Pixels gained by growing are white, which would be counted as text below, so they are
    // painted black first.
    clear(clBlack);
    canvas().Font.SetColor(clWhite);
    canvas().Brush = TBrush{clBlue, bsSolid, QImage()};
    canvas().TextOut(2, 1, QStringLiteral("Hi"));
    const QSize extent = canvas().TextExtent(QStringLiteral("Hi"));
    EXPECT_EQ(at(2, 1), clBlue);
    // The cell starts in row 1, so its last row is 1 + height - 1, which is the height itself.
    EXPECT_EQ(at(2 + extent.width() - 1, extent.height()), clBlue);
    EXPECT_EQ(at(2 + extent.width(), 1), clBlack);
    // How many pixels the letters cover depends on the font, so only their presence is checked.
    EXPECT_GT(test::countColor(bitmap.Image(), QRect(QPoint(2, 1), extent), clWhite), 0);

    clear(clBlack);
    canvas().Brush.Style = bsClear;
    canvas().TextOut(2, 1, QStringLiteral("Hi"));
    EXPECT_EQ(test::countColor(bitmap.Image(), bitmap.Image().rect(), clBlue), 0);
    EXPECT_GT(test::countColor(bitmap.Image(), bitmap.Image().rect(), clWhite), 0);
}

TEST_F(CanvasTest, EdgesPutTheBottomRightColourOnTheTwoOddCorners) {
    struct Case {
        unsigned edge;
        TColor topLeft, bottomRight;
    };
    const Case cases[] = {
        {BDR_RAISEDINNER, clBtnHighlight, clBtnShadow},
        {BDR_SUNKENOUTER, clBtnShadow, clBtnHighlight},
        {BDR_RAISEDOUTER, cl3DLight, cl3DDkShadow},
        {BDR_SUNKENINNER, cl3DDkShadow, cl3DLight},
    };
    for (const Case& c : cases) {
        clear(clBlack);
        // The rectangle runs from (1, 1) to (6, 4). Its top-right corner (6, 1) and bottom-left
        // corner (1, 4) take the bottom-right colour, so the left side's own colour ends at (1,
        // 3).
        QRect rect(1, 1, 6, 4);
        DrawEdge(canvas(), rect, c.edge, BF_RECT);
        EXPECT_EQ(rect, QRect(1, 1, 6, 4));
        EXPECT_EQ(at(1, 1), rgbOf(c.topLeft)) << c.edge;
        EXPECT_EQ(at(3, 1), rgbOf(c.topLeft)) << c.edge;
        EXPECT_EQ(at(1, 3), rgbOf(c.topLeft)) << c.edge;
        EXPECT_EQ(at(6, 1), rgbOf(c.bottomRight)) << c.edge;
        EXPECT_EQ(at(1, 4), rgbOf(c.bottomRight)) << c.edge;
        EXPECT_EQ(at(6, 4), rgbOf(c.bottomRight)) << c.edge;
        EXPECT_EQ(at(3, 2), clBlack) << c.edge;
        EXPECT_EQ(at(0, 0), clBlack) << c.edge;
        EXPECT_EQ(at(7, 5), clBlack) << c.edge;
    }
}

TEST_F(CanvasTest, EdgesFillTheMiddleAndAdjustOnlyWhenAsked) {
    QRect rect(0, 0, 8, 6);
    DrawEdge(canvas(), rect, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    // A raised edge is two rings, each one pixel wide, so 8 x 6 loses two pixels on each side and
    // leaves 4 x 2 at (2, 2). The middle fill covers just that remainder.
    EXPECT_EQ(rect, QRect(2, 2, 4, 2));
    EXPECT_EQ(at(0, 0), rgbOf(cl3DLight));
    EXPECT_EQ(at(1, 1), rgbOf(clBtnHighlight));
    EXPECT_EQ(at(6, 4), rgbOf(clBtnShadow));
    EXPECT_EQ(at(7, 5), rgbOf(cl3DDkShadow));
    EXPECT_EQ(at(2, 2), rgbOf(clBtnFace));
    EXPECT_EQ(at(5, 3), rgbOf(clBtnFace));

    clear(clBlack);
    QRect top(0, 0, 8, 6);
    // With the top side alone, one row is painted and the row below it stays black.
    DrawEdge(canvas(), top, BDR_RAISEDINNER, BF_TOP);
    EXPECT_EQ(at(0, 0), rgbOf(clBtnHighlight));
    EXPECT_EQ(at(0, 1), clBlack);
    EXPECT_EQ(at(7, 5), clBlack);
}

}  // namespace
}  // namespace camar
