#pragma once

#include "vision/blob_labeling.h"
#include "vision/mark_detection.h"
#include "vision/mark_quad.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace camar {

// A mark's light interior: the corner search (pickMarkCorners) on the convex hull of the largest
// hole of the region's own outer boundary (mainContour) in `outline` (a region's outline, in mask
// coordinates; `origin` is the region rectangle's top-left corner), so strokes reaching into the
// interior do not move its corners. Clockwise on the screen, frame coordinates. Empty when the
// region has no hole, or the hull's corners do not form a convex quadrilateral of at least 64
// square pixels.
std::optional<MarkQuad> markInterior(const MarkOutline& outline, cv::Point origin);

// A region that passed the ring test: its interior, and the ink's thickness beyond each side of
// the interior (side k runs from inner corner k to k + 1), in pixels.
struct MarkRing {
    MarkQuad inner{};
    std::array<double, 4> thickness{};
};

// The mark test of the tracking options, which judges the interior against the ring's own ink
// rather than the region's rectangle (which a stroke or a finger joined to the ring enlarges).
// Region `index` of a labeled and filtered `blobs`, with its `outline` (traceMark), is a mark
// when:
// - it has an interior (markInterior) of at least 100 pixels whose area lies between 0.8 and
//   1.25 times its corners' quadrilateral's (a four-cornered hole, not a round one);
// - from 9 points spread along each side of the interior, walking outwards across the region's
//   ink, at most 4 walks reach the frame's edge before the ink ends (the mark is whole in
//   view), the median ink run of the others (the side's thickness) is at least 3 pixels, and
//   the middle half of the runs spans at most 0.6 of it (the ring is about as thick all along);
// - the region holds at most twice the ink of the ring (the sides' lengths and thicknesses
//   make it): strokes or a finger joined to the ring may add ink, a larger dark region around a
//   light patch is no mark;
// - across each pair of opposite sides, the interior spans more than 4/10 and less than 8/10 of
//   the interior and both thicknesses together (the tenths of the stored mark test).
// Any region, however large, may pass: a mark held close fills the frame. Empty when it fails.
std::optional<MarkRing> findMarkRing(const CBlobLabeling& blobs, int index, const MarkOutline& outline);

// Whether region `index` of a labeled `blobs` encloses as many pixels not its own (ones with the
// region's pixels both ways along their row and both ways along their column) as a hole holds
// whose outline encloses the least interior the ring test accepts (21 pixels for 100 square
// pixels). Every pixel of a hole is enclosed, so a region that encloses fewer has no interior for
// the ring test, and tracing its outline can be spared: telling costs a fraction of tracing.
// False for an index out of range; true for a region taller than 32767 rows, left to the tracing.
bool enclosesInterior(const CBlobLabeling& blobs, int index);

}  // namespace camar
