#pragma once

#include "vision/mark_detection.h"

#include <opencv2/core.hpp>

#include <array>

namespace camar {

// A mark's four corners at sub-pixel precision, in frame coordinates (pixel centres at
// integers).
using MarkQuad = std::array<cv::Point2f, 4>;

// `corners` relative to `origin`, in frame coordinates, in the same order.
MarkQuad toFrameQuad(const MarkCorners& corners, cv::Point origin);

// The corners in cyclic order, clockwise on the screen (y pointing down), starting with the
// corner that came first in `quad`.
MarkQuad cyclicOrder(const MarkQuad& quad);

cv::Point2f quadCentre(const MarkQuad& quad);

// Twice the signed area; positive for a quad clockwise on the screen.
double quadArea2(const MarkQuad& quad);

// Whether the quad is convex with all four turns clockwise and no corner repeated.
bool isConvexClockwise(const MarkQuad& quad);

}  // namespace camar
