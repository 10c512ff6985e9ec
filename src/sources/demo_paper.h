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

// How the mark on the sheet is drawn.
enum class DemoMarkKind {
    HandDrawn,  // a felt-pen frame whose sides wander off the straight line by a few pixels
    Ruled,      // the same frame drawn along a ruler: four straight outer and inner sides
    Pattern,    // a given square pattern (for example another detector's marker) fills the
                // outer quadrilateral instead of the frame
};

struct DemoPaperStyle {
    DemoMarkKind mark = DemoMarkKind::HandDrawn;
    // Pen strokes on the paper that touch the mark's outer sides from outside, one of them
    // running off a corner.
    bool strokes = false;
    // With DemoMarkKind::Pattern: an 8-bit grey square picture whose full extent maps onto the
    // mark's outer quadrilateral.
    cv::Mat pattern;
};

// The mark's outer corners on the sheet in paper pixels, clockwise from the corner that is
// top-left on the paper: the hand did not quite hit the corners of a square, so they form a
// slightly irregular quadrilateral. Every mark kind shares them.
std::array<cv::Point2f, 4> markOuterCorners();

// The paper as the style draws it, 8-bit B, G, R; for a ruled or pattern mark, without the mark,
// which drawMarkFinely draws after the paper is in the frame. The hand-drawn paper without
// strokes is made once and shared; other styles are drawn on each call.
cv::Mat paperTexture(const DemoPaperStyle& style);

// Draws a ruled or pattern mark onto `fine` (8-bit B, G, R), a picture in which paper pixel p
// lies at `paperToFine` p, with the mark's edges exactly where its corners put them: a ruled
// frame inks the fine pixels whose centres lie inside it, a pattern is warped with bilinear
// interpolation, its outer pixel edges on the mark's outer sides. A hand-drawn mark is part of
// the paper texture and draws nothing here.
void drawMarkFinely(cv::Mat& fine, const cv::Matx33d& paperToFine, const DemoPaperStyle& style);

}  // namespace camar
