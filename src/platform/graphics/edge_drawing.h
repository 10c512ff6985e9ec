#pragma once

// The 3-D edges of buttons and panels.

#include <QRect>

namespace camar {

class TCanvas;

// Edge kinds of DrawEdge; an outer and an inner kind may be combined.
enum : unsigned {
    BDR_RAISEDOUTER = 0x1,  // 3-D light on top and left, 3-D dark shadow on bottom and right
    BDR_SUNKENOUTER = 0x2,  // button shadow on top and left, button highlight on bottom and right
    BDR_RAISEDINNER = 0x4,  // button highlight on top and left, button shadow on bottom and right
    BDR_SUNKENINNER = 0x8,  // 3-D dark shadow on top and left, 3-D light on bottom and right
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
    EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
    EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};

// Sides and options of DrawEdge.
enum : unsigned {
    BF_LEFT = 0x1,
    BF_TOP = 0x2,
    BF_RIGHT = 0x4,
    BF_BOTTOM = 0x8,
    BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
    BF_MIDDLE = 0x800,   // fill the inside with the button face
    BF_ADJUST = 0x2000,  // shrink `rect` to the inside of the edge
};

// Draws one-pixel rings along the chosen sides of `rect` (right and bottom exclusive), the
// outer kind on the border and the inner kind one pixel inside. In each ring the top and left
// sides are drawn first, so the bottom-and-right colour covers the top-right and bottom-left
// corners. BF_MIDDLE fills what lies inside the rings with clBtnFace. `rect` changes only
// with BF_ADJUST.
void DrawEdge(TCanvas& canvas, QRect& rect, unsigned edge, unsigned flags);

}  // namespace camar
