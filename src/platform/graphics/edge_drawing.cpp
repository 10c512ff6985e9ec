/*
 * Paints 3-D borders as up to two nested one-pixel rings. DrawEdge passes a shrinking copy of the
 * rectangle through the outer ring, the inner ring and the optional fill, each using what the step
 * before left over. The caller's rectangle is adjusted separately.
 */
#include "platform/graphics/edge_drawing.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"

#include <QPainter>

namespace camar {
namespace {

// The two edge bits a ring answers to, and the colour pair for each.
struct Ring {
    unsigned raised;
    unsigned sunken;
    TColor raisedTopLeft, raisedBottomRight;
    TColor sunkenTopLeft, sunkenBottomRight;
};

constexpr Ring kOuter{BDR_RAISEDOUTER, BDR_SUNKENOUTER, cl3DLight, cl3DDkShadow, clBtnShadow, clBtnHighlight};
constexpr Ring kInner{BDR_RAISEDINNER, BDR_SUNKENINNER, clBtnHighlight, clBtnShadow, cl3DDkShadow, cl3DLight};

// Draws one ring along the sides in `flags` and shrinks `r` by one pixel on those sides.
void drawRing(QPainter& painter, QRect& r, TColor topLeft, TColor bottomRight, unsigned flags) {
    const QColor tl = colorToQColor(topLeft);
    const QColor br = colorToQColor(bottomRight);
    if (flags & BF_TOP) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
    }
    if (flags & BF_LEFT) {
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
    }
    if (flags & BF_BOTTOM) {
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
    }
    if (flags & BF_RIGHT) {
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
    }
    r.adjust((flags & BF_LEFT) ? 1 : 0, (flags & BF_TOP) ? 1 : 0, (flags & BF_RIGHT) ? -1 : 0,
             (flags & BF_BOTTOM) ? -1 : 0);
}

void drawRingOf(QPainter& painter, QRect& r, const Ring& ring, unsigned edge, unsigned flags) {
    // If both bits of a ring are set, raised wins.
    if (edge & ring.raised) {
        drawRing(painter, r, ring.raisedTopLeft, ring.raisedBottomRight, flags);
    } else if (edge & ring.sunken) {
        drawRing(painter, r, ring.sunkenTopLeft, ring.sunkenBottomRight, flags);
    }
}

}  // namespace

void DrawEdge(TCanvas& canvas, QRect& rect, unsigned edge, unsigned flags) {
    if (!rect.isEmpty()) {
        canvas.withPainter([&](QPainter& painter) {
            QRect inside = rect;
            drawRingOf(painter, inside, kOuter, edge, flags);
            // Must follow the outer ring, which shrinks the area. Without an outer kind nothing
            // has shrunk yet, and this ring lies on the border itself.
            drawRingOf(painter, inside, kInner, edge, flags);
            if ((flags & BF_MIDDLE) && !inside.isEmpty()) {
                painter.fillRect(inside, colorToQColor(clBtnFace));
            }
        });
    }
    // Computed apart from the drawing, so the rectangle is adjusted even when nothing could be
    // painted.
    if (flags & BF_ADJUST) {
        // EDGE_RAISED has an outer and an inner kind, so 2 rings: with all four sides, a 10 x 10
        // rectangle at (0,0) becomes 6 x 6 at (2,2).
        const int rings = ((edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) ? 1 : 0) +
                          ((edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) ? 1 : 0);
        rect.adjust((flags & BF_LEFT) ? rings : 0, (flags & BF_TOP) ? rings : 0, (flags & BF_RIGHT) ? -rings : 0,
                    (flags & BF_BOTTOM) ? -rings : 0);
    }
}

}  // namespace camar
