#pragma once

#include "vision/mark_quad.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace camar {

// A mark found again where it was, though the mark test no longer finds it.
struct HeldMark {
    MarkQuad corners{};            // clockwise on the screen, frame coordinates
    std::array<double, 4> seen{};  // per side (k from corner k to k + 1): the share of its length
                                   // whose edge was seen, 0 .. 1
};

// Looks for a mark that something covers in part (a finger cutting its frame or lying over a
// corner) where it was last seen: `last`, clockwise on the screen, in frame coordinates of the
// 8-bit single-channel `grey`.
//
// Along each of last's sides, at points every 2 pixels (from 4 % to 96 % of the side), the grey
// profile across the side is read up to a twelfth of the mean side (at least 6 pixels) either
// way, as far as the frame holds it (a mark held close leaves little paper before the frame's
// edge); the edge is where it rises most from ink to paper going outwards, read as the corner
// refinement reads it (centredEdgePoint) and kept when its levels are the side's typical ones
// (typicalPoints): where a finger lies over the edge there is no such rise, or its levels are
// not the ink's and the paper's. A line is fitted to what remains of each side (sideLine); a
// point within 2.5 pixels of it counts as seen. Each corner, a covered one included, is where
// the lines through the ends of its sides cross: lines fitted to the 40 % of each side's seen
// points nearest the corner (a side drawn by hand bows, and its end runs into the corner more
// truly than its line), or the sides' lines where those fit none.
//
// Empty (no mark is better than a wrong one) unless at least two sides are seen along 4/5 of
// their length and the other two along a quarter, the points seen lie within a pixel of their
// line at the median, and the corners form a convex quadrilateral whose area is 0.7 to 1.4
// times last's, each corner within twice the search's reach of where it was.
std::optional<HeldMark> holdMarkThrough(const cv::Mat& grey, const MarkQuad& last);

}  // namespace camar
