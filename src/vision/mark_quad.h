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

// The mean length of the quad's four sides.
double meanSide(const MarkQuad& quad);

// How far `quad`'s order must be rotated (corner k taken from k + shift) so that its corners lie
// nearest those of `reference` (the least sum of squared distances; the first such shift).
std::size_t nearestRotation(const MarkQuad& quad, const MarkQuad& reference);

// Whether the quad is convex with all four turns clockwise and no corner repeated.
bool isConvexClockwise(const MarkQuad& quad);

}  // namespace camar
