/*
 * Paints nested frames and a two-colour gradient directly on the canvas. DrawFrames shrinks the
 * caller's rectangle in place, so a FillGradient given the same rectangle afterwards covers only
 * what the frames left. The gradient changes the canvas's pen or brush and does not restore them.
 */
#include "controls/label_drawing.h"

#include "platform/base/mul_div.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/frame_3d.h"

#include <array>

namespace camar::ZemCompo {
namespace {

struct BevelColors {
    TColor top;
    TColor bottom;
};

BevelColors bevelColors(PlusBevel kind) {
    if (kind == PB_LOWERED) {
        return {clBtnShadow, clBtnHighlight};
    }
    return {clBtnHighlight, clBtnShadow};
}

void drawBevel(TCanvas& canvas, QRect& rect, PlusBevel kind, int width) {
    if (kind == PB_NONE) {
        return;
    }
    const BevelColors colors = bevelColors(kind);
    Frame3D(canvas, rect, colors.top, colors.bottom, width);
}

// Red, green and blue in that order, lowest byte first, so 0x0000FF gives {255, 0, 0}. System
// colours must go through ColorToRGB first, because their stored values are not channel bytes.
std::array<int, 3> channels(TColor color) {
    const std::int32_t rgb = ColorToRGB(color);
    return {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
}

}  // namespace

void DrawFrames(TCanvas& canvas, QRect& rect, const TOutlinePlus& outline, const TBevelPlus& bevel, TColor borderColor,
                int borderWidth) {
    if (outline.Visible()) {
        Frame3D(canvas, rect, outline.Color(), outline.Color(), outline.Width());
    }
    // Both bevels share one width, and PB_NONE takes no room.
    drawBevel(canvas, rect, bevel.Outer(), bevel.Width());
    Frame3D(canvas, rect, borderColor, borderColor, borderWidth);
    drawBevel(canvas, rect, bevel.Inner(), bevel.Width());
}

void FillGradient(TCanvas& canvas, TColor startColor, TColor endColor, const QRect& rect, bool vertical) {
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    if (startColor == endColor) {
        canvas.Brush.Color = startColor;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(rect);
        return;
    }
    const std::array<int, 3> start = channels(startColor);
    const std::array<int, 3> end = channels(endColor);
    // The index of the last line, not the line count. A single line gives 0, and the `n > 0` test
    // below then skips the division and keeps the start colour.
    const int n = (vertical ? rect.height() : rect.width()) - 1;
    const int left = rect.left();
    const int top = rect.top();
    const int right = left + rect.width();
    const int bottom = top + rect.height();
    canvas.Pen.Width = 1;
    const auto drawLine = [&](int i) {
        std::array<int, 3> c = start;
        for (std::size_t k = 0; k < c.size() && n > 0; ++k) {
            c[k] += MulDiv(i, end[k] - start[k], n);
        }
        canvas.Pen.Color = rgbColor(c[0], c[1], c[2]);
        if (vertical) {
            canvas.MoveTo(left, top + i);
            canvas.LineTo(right, top + i);
        } else {
            canvas.MoveTo(left + i, top);
            canvas.LineTo(left + i, bottom);
        }
    };
    // For an odd number of lines the two indexes meet, and the middle line is drawn twice in the
    // same colour.
    for (int front = 0, back = n; front <= back; ++front, --back) {
        drawLine(front);
        drawLine(back);
    }
}

}  // namespace camar::ZemCompo
