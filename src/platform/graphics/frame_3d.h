#pragma once

// The two-colour frame of panels and labels.

#include "platform/base/vcl_types.h"

#include <QRect>

namespace camar {

class TCanvas;

// Draws `width` rings, one pixel wide each, along the inside of `rect` (right and bottom
// exclusive), shrinking `rect` by one pixel on every side after each ring. A ring is two
// poly-lines over the inclusive corners: in `topColor` from the bottom-left corner up to the
// top-left and on to the top-right corner; then in `bottomColor` from the top-right corner down
// to the bottom-right and on to one pixel beyond the bottom-left corner, so the bottom colour
// covers the top-right and bottom-left corner pixels and the whole bottom row. The pen width is
// set to 1 in any case; a width of 0 or less draws nothing and leaves `rect` as it is. Once
// `rect` is empty nothing is left to frame: the remaining rings are not drawn, and `rect` still
// ends smaller by `width` on each side.
void Frame3D(TCanvas& canvas, QRect& rect, TColor topColor, TColor bottomColor, int width);

}  // namespace camar
