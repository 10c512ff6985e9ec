#pragma once

// The decorated label's two drawing routines: its frames and its gradient background.

#include "controls/label_styles.h"

#include <QRect>

namespace camar {
class TCanvas;
}

namespace camar::ZemCompo {

// Draws, from the outside in, the outline (when visible), the outer bevel, the plain border of
// `borderColor` and `borderWidth`, and the inner bevel, each with Frame3D; `rect` shrinks past
// each frame drawn. A lowered bevel has the button shadow on its top and left and the button
// highlight on its bottom and right; a raised one the other way round.
void DrawFrames(TCanvas& canvas, QRect& rect, const TOutlinePlus& outline, const TBevelPlus& bevel, TColor borderColor,
                int borderWidth);

// Paints `rect` with a linear gradient from `startColor` on its first pixel column (row when
// `vertical`) to `endColor` on its last, one colour step per line: line i of n + 1 gets, per
// channel, start + MulDiv(i, end - start, n). Equal colours (as stored, before system colours
// are resolved) fill the rectangle solidly; an empty rectangle paints nothing. Lines go in
// pairs from both edges to the middle.
void FillGradient(TCanvas& canvas, TColor startColor, TColor endColor, const QRect& rect, bool vertical);

}  // namespace camar::ZemCompo
