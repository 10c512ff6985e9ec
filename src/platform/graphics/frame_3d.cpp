/*
 * Draws the rings from the outside inward, using the caller's rectangle as the running state, so
 * on return it is the area left inside the frame.
 */
#include "platform/graphics/frame_3d.h"

#include "platform/graphics/canvas.h"

namespace camar {

void Frame3D(TCanvas& canvas, QRect& rect, TColor topColor, TColor bottomColor, int width) {
    canvas.Pen.Width = 1;
    int ring = 0;
    for (; ring < width && !rect.isEmpty(); ++ring) {
        const int left = rect.left();
        const int top = rect.top();
        const int right = rect.left() + rect.width() - 1;
        const int bottom = rect.top() + rect.height() - 1;
        canvas.Pen.Color = topColor;
        canvas.Polyline({QPoint(left, bottom), QPoint(left, top), QPoint(right, top)});
        canvas.Pen.Color = bottomColor;
        canvas.Polyline({QPoint(right, top), QPoint(right, bottom), QPoint(left - 1, bottom)});
        rect.adjust(1, 1, -1, -1);
    }
    // Makes up the shrinkage for rings not drawn. With width 5 on a 4 by 4 rectangle, two rings
    // empty it, ring stops at 2, and the remaining 3 pixels are taken off each side here.
    const int rest = width - ring;
    if (rest > 0) {
        rect.adjust(rest, rest, -rest, -rest);
    }
}

}  // namespace camar
