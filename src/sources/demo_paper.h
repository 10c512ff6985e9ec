#pragma once

#include <opencv2/core.hpp>

#include <array>

namespace camar {

// The sheet of paper the demo camera films: A5 landscape, drawn at 40 pixels a centimetre, its
// centre the origin of the paper's coordinates in centimetres. Paper pixels are addressed by
// their centres, as OpenCV's drawing and warping functions address them.
inline constexpr double kPaperWidthCm = 21.0;
inline constexpr double kPaperHeightCm = 14.8;
inline constexpr double kPixelsPerCm = 40.0;

// The sheet's size in paper pixels: 840 x 592.
cv::Size paperSize();

// How the mark on the sheet is drawn.
enum class DemoMarkKind {
    HandDrawn,  // a felt-pen frame whose sides wander off the straight line by a few pixels and
                // turn by up to 10 degrees within a twentieth of their length as they run into
                // a corner, as a pen does where it starts and stops
    Ruled,      // the same frame drawn along a ruler: four straight outer and inner sides
    Pattern,    // a given square pattern (for example another detector's marker) fills the
                // outer quadrilateral instead of the frame
};

struct DemoPaperStyle {
    DemoMarkKind mark = DemoMarkKind::HandDrawn;
    // Pen strokes on the paper that touch the mark's outer sides from outside: on the demo's own
    // sheet one of them runs off a corner; on another hand's, two to four start at a corner or
    // near one.
    bool strokes = false;
    // Whose sheet it is: 0 is the demo camera's own; any other number another sheet of the same
    // kind, whose mark's corners, ring thickness, wander and turns into the corners, and strokes,
    // follow from the number (the same number always gives the same sheet).
    unsigned hand = 0;
    // With DemoMarkKind::Pattern: an 8-bit grey square picture whose full extent maps onto the
    // mark's outer quadrilateral.
    cv::Mat pattern;
};

// The outer corners of `hand`'s mark on the sheet in paper pixels, clockwise from the corner that
// is top-left on the paper: the hand did not quite hit the corners of a square, so they form a
// slightly irregular quadrilateral. Every mark kind shares them; a hand-drawn mark's ink ends
// exactly at them.
std::array<cv::Point2f, 4> markOuterCorners(unsigned hand = 0);

// The inner corners of `hand`'s ring in paper pixels, in the same order: a hand-drawn ring's
// inner sides run exactly through them, a ruled ring's inner sides are the straight lines between
// them. A pattern mark draws no ring, but its hand has these corners all the same.
std::array<cv::Point2f, 4> markInnerCorners(unsigned hand = 0);

// The paper as the style draws it, 8-bit B, G, R, with its strokes and writing but without the
// mark, which drawMarkFinely draws after the paper is in the frame. Drawn on each call.
cv::Mat paperTexture(const DemoPaperStyle& style);

// Draws the mark onto `fine` (8-bit B, G, R), a picture in which paper pixel p lies at
// `paperToFine` p, with the mark's edges exactly where its outline puts them: a ruled or
// hand-drawn frame inks the fine pixels whose centres lie inside it (a hand-drawn outline is
// followed at 200 points a side, so it is smooth at any scale), a pattern is warped with
// bilinear interpolation, its outer pixel edges on the mark's outer sides.
void drawMarkFinely(cv::Mat& fine, const cv::Matx33d& paperToFine, const DemoPaperStyle& style);

}  // namespace camar
