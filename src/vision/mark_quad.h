#pragma once

#include "vision/mark_detection.h"

#include <opencv2/core.hpp>

#include <array>
#include <vector>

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

// `quad`'s corners in its order rotated by `shift`: corner k taken from corner k + shift.
MarkQuad rotatedQuad(const MarkQuad& quad, std::size_t shift);

// How far a quad moved from `before` to `after`, corner for corner: the median of the four
// corners' moves (the mean of the middle two), so that one corner measured off does not count.
double medianCornerMove(const MarkQuad& after, const MarkQuad& before);

// Of `candidates` not yet `claimed`, the index of the one whose quad (`quadOf(candidate)`) has
// its centre nearest `corners`' centre, if within that quad's mean side; candidates.size() when
// none is.
template <typename Candidate, typename QuadOf>
std::size_t nearestUnclaimed(const std::vector<Candidate>& candidates, const std::vector<bool>& claimed,
                             const MarkQuad& corners, QuadOf quadOf) {
    std::size_t nearest = candidates.size();
    double nearestDistance = 0;
    const cv::Point2f centre = quadCentre(corners);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const MarkQuad& quad = quadOf(candidates[i]);
        const double d = cv::norm(quadCentre(quad) - centre);
        if (!claimed[i] && d <= meanSide(quad) && (nearest == candidates.size() || d < nearestDistance)) {
            nearest = i;
            nearestDistance = d;
        }
    }
    return nearest;
}

// Whether the quad is convex with all four turns clockwise and no corner repeated.
bool isConvexClockwise(const MarkQuad& quad);

}  // namespace camar
