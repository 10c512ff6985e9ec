/*
 * Checks the pixels that FillGradient and DrawFrames leave on a small bitmap. The fixture fills it
 * with fuchsia, a colour that none of the drawing calls use, so a fuchsia pixel means "not
 * painted" and counting them reveals both gaps and spills. The frame tests also follow the
 * rectangle that DrawFrames takes by reference and shrinks to the area left inside. Highlight and
 * shadow can be told apart because the base fixture gives the system colours distinct values.
 */
#include "controls/label_drawing.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include "support/qt_test_support.h"

#include <vector>

namespace camar::ZemCompo {
namespace {

using test::pixelAt;
using test::rgbOf;

// Paints on a bitmap under a palette whose button colours are all different.
class LabelDrawingTest : public test::DistinctSystemColors {
protected:
    void SetUp() override {
        // The base has to set up its palette before anything is painted here.
        test::DistinctSystemColors::SetUp();
        bitmap.SetSize(30, 24);
        clear();
    }

    // Also called between gradient cases, so that one case's pixels cannot satisfy the next.
    void clear() {
        canvas().Brush = TBrush{clFuchsia, bsSolid, QImage()};
        canvas().FillRect(QRect(0, 0, 30, 24));
    }
    TCanvas& canvas() { return bitmap.Canvas(); }
    TColor at(int x, int y) const { return pixelAt(bitmap.Image(), x, y); }

    TBitmap bitmap;
};

struct GradientCase {
    const char* name;
    TColor start;
    TColor end;
    QRect rect;
    bool vertical;
    // The number of entries is also the number of lines checked: columns for a horizontal
    // gradient, rows for a vertical one.
    std::vector<int> reds;  // red channel of each line, first to last
};

TEST_F(LabelDrawingTest, GradientStepsOncePerLineWithMulDivRounding) {
    // The last line reaches the end colour, so n lines make n - 1 steps. Over 3 columns the middle
    // offset is 255 / 2 = 127.5, rounded away from zero to 128: going up gives 0 + 128 = 128,
    // going down gives 255 - 128 = 127. A single column has no step to divide by and keeps the
    // start colour.
    const std::vector<GradientCase> cases = {
        {"0 to 255 over 3 columns", clBlack, clRed, QRect(2, 1, 3, 4), false, {0, 128, 255}},
        {"255 to 0 over 3 columns", clRed, clBlack, QRect(2, 1, 3, 4), false, {255, 127, 0}},
        {"0 to 255 over 4 columns", clBlack, clRed, QRect(2, 1, 4, 4), false, {0, 85, 170, 255}},
        {"one column", rgbColor(40, 0, 0), clRed, QRect(2, 1, 1, 4), false, {40}},
        {"vertical, 10 x 3", clBlack, clRed, QRect(2, 1, 10, 3), true, {0, 128, 255}},
    };
    for (const GradientCase& c : cases) {
        clear();
        FillGradient(canvas(), c.start, c.end, c.rect, c.vertical);
        for (int line = 0; line < static_cast<int>(c.reds.size()); ++line) {
            const QRect strip = c.vertical ? QRect(c.rect.left(), c.rect.top() + line, c.rect.width(), 1)
                                           : QRect(c.rect.left() + line, c.rect.top(), 1, c.rect.height());
            const TColor expected = rgbColor(c.reds[line], 0, 0);
            EXPECT_EQ(test::countColor(bitmap.Image(), strip, expected), strip.width() * strip.height())
                << c.name << ", line " << line;
        }
        // A ring one pixel wide around the rectangle must stay fuchsia. For the 3 x 4 case that is
        // 5 * 6 - 3 * 4 = 18 pixels. The rectangles start at (2, 1), which keeps the ring inside
        // the bitmap.
        const QRect around = c.rect.adjusted(-1, -1, 1, 1);
        EXPECT_EQ(test::countColor(bitmap.Image(), around, clFuchsia),
                  around.width() * around.height() - c.rect.width() * c.rect.height())
            << c.name << ": painted outside its rectangle";
    }
}

TEST_F(LabelDrawingTest, GradientOfOneColourIsASolidFill) {
    FillGradient(canvas(), clBtnFace, clBtnFace, QRect(1, 1, 5, 4), false);
    EXPECT_EQ(test::countColor(bitmap.Image(), QRect(1, 1, 5, 4), clBtnFace), 20);
    // The fill covers columns 1 to 5, so column 6 is the first one that must be untouched.
    EXPECT_EQ(at(6, 1), clFuchsia);
}

TEST_F(LabelDrawingTest, EmptyGradientAreasAreNotPainted) {
    for (const bool vertical : {false, true}) {
        // Black to black takes in the case of equal colours, black to red the stepped one; neither
        // may paint when the width or the height is 0.
        for (const TColor end : {clRed, clBlack}) {
            FillGradient(canvas(), clBlack, end, QRect(3, 3, 0, 5), vertical);
            FillGradient(canvas(), clBlack, end, QRect(3, 3, 5, 0), vertical);
        }
    }
    EXPECT_EQ(test::countColor(bitmap.Image(), bitmap.Image().rect(), clFuchsia), 30 * 24);
}

TEST_F(LabelDrawingTest, AllFramesShrinkTheAreaByTheirWidthsFromTheOutsideIn) {
    TOutlinePlus outline;
    outline.SetVisible(true);
    outline.SetColor(clNavy);
    TBevelPlus bevel;
    bevel.SetOuter(PB_RAISED);
    bevel.SetInner(PB_RAISED);
    bevel.SetWidth(2);
    QRect rect(0, 0, 30, 24);
    DrawFrames(canvas(), rect, outline, bevel, clGreen, 3);
    // The frames take 1 + 2 + 3 + 2 = 8 pixels from each side, leaving 30 - 16 = 14 by 24 - 16 =
    // 8.
    EXPECT_EQ(rect, QRect(8, 8, 14, 8));

    // Down the left edge at the middle height: 1 outline, 2 bevel, 3 border, 2 bevel, inside.
    const std::vector<TColor> leftEdge = {clNavy,  rgbOf(clBtnHighlight), rgbOf(clBtnHighlight), clGreen,  clGreen,
                                          clGreen, rgbOf(clBtnHighlight), rgbOf(clBtnHighlight), clFuchsia};
    // Row 12 lies within the inner area's rows 8 to 15, so this walk crosses the left sides of the
    // frames and misses their corners.
    for (int x = 0; x < static_cast<int>(leftEdge.size()); ++x) {
        EXPECT_EQ(at(x, 12), leftEdge[x]) << "x " << x;
    }
    // Up from the bottom edge: the raised bevels are in the shadow colour there.
    const std::vector<TColor> bottomEdge = {clNavy,  rgbOf(clBtnShadow), rgbOf(clBtnShadow), clGreen,  clGreen,
                                            clGreen, rgbOf(clBtnShadow), rgbOf(clBtnShadow), clFuchsia};
    for (int i = 0; i < static_cast<int>(bottomEdge.size()); ++i) {
        EXPECT_EQ(at(15, 23 - i), bottomEdge[i]) << "row " << 23 - i;
    }
}

TEST_F(LabelDrawingTest, NoBorderAndDefaultStylesDrawNoFrame) {
    TOutlinePlus outline;
    TBevelPlus bevel;
    QRect rect(0, 0, 30, 24);
    // A new outline is invisible and a new bevel has no inner or outer style, so with a border
    // width of 0 the rectangle must come back unchanged.
    DrawFrames(canvas(), rect, outline, bevel, clBtnFace, 0);
    EXPECT_EQ(rect, QRect(0, 0, 30, 24));
    EXPECT_EQ(test::countColor(bitmap.Image(), bitmap.Image().rect(), clFuchsia), 30 * 24);
}

TEST_F(LabelDrawingTest, ALoweredBevelHasTheHighlightOnTheBottomRightAndItsCorners) {
    TOutlinePlus outline;
    TBevelPlus bevel;
    bevel.SetOuter(PB_LOWERED);
    QRect rect(2, 3, 10, 8);
    DrawFrames(canvas(), rect, outline, bevel, clBtnFace, 0);
    // The inner bevel is still off, so just one pixel goes from each side.
    EXPECT_EQ(rect, QRect(3, 4, 8, 6));
    const TColor shadow = rgbOf(clBtnShadow);
    const TColor highlight = rgbOf(clBtnHighlight);
    struct Pixel {
        const char* where;
        int x, y;
        TColor color;
    };
    // The rectangle covers columns 2 to 11 and rows 3 to 10. The top-right and bottom-left
    // corners, where the two colours meet, belong to the highlight, which leaves the top-left as
    // the one corner in shadow. Swapping the order of the strokes would show up there.
    const std::vector<Pixel> pixels = {
        {"top-left corner", 2, 3, shadow}, {"top edge", 6, 3, shadow},
        {"left edge", 2, 6, shadow},       {"top-right corner", 11, 3, highlight},
        {"right edge", 11, 6, highlight},  {"bottom-right corner", 11, 10, highlight},
        {"bottom edge", 6, 10, highlight}, {"bottom-left corner", 2, 10, highlight},
        {"just inside", 3, 4, clFuchsia},  {"just outside", 12, 10, clFuchsia},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(at(p.x, p.y), p.color) << p.where;
    }
}

}  // namespace
}  // namespace camar::ZemCompo
