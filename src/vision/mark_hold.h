#pragma once

#include "vision/mark_quad.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace camar {

// A mark found again where it was, though the mark test no longer finds it.
struct HeldMark {
    MarkQuad corners{};                 // clockwise on the screen, frame coordinates
    std::array<double, 4> seen{};       // per side (k from corner k to k + 1): the share of its
                                        // length whose edge was seen, 0 .. 1
    std::array<double, 4> certainty{};  // per corner (SideCorner::certainty): 0 where covered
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
// point within 4 pixels of it counts as seen. Each corner is placed from the points seen of its
// two sides as a found mark's are (cornerBetween); a corner under the finger is unseen, where
// the lines through its sides' ends cross.
//
// Empty (no mark is better than a wrong one) unless at least two sides are seen along 7/10 of
// their length and the other two along a quarter, the points seen lie within a pixel of one
// smooth bow through them at the median (a side drawn by hand bows off its line), and the
// corners form a convex quadrilateral whose area is 0.7 to 1.4 times last's, each corner within
// twice the search's reach of where it was.
std::optional<HeldMark> holdMarkThrough(const cv::Mat& grey, const MarkQuad& last);

}  // namespace camar
