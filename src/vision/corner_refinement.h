#pragma once

#include "vision/blob_labeling.h"
#include "vision/mark_detection.h"
#include "vision/mark_quad.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace camar {

// A mark's outer corners at sub-pixel precision, and how far each can be trusted.
struct RefinedMark {
    MarkQuad corners{};                 // clockwise on the screen, frame coordinates
    std::array<double, 4> certainty{};  // per corner, 0 .. 1 (SideCorner::certainty): a stroke on
                                        // the corner lowers it, 0 where something covers it
};

// A mark's outer corners at sub-pixel precision, from the grey frame it was found in. Every edge
// position comes from the grey levels, not from where the threshold cut the ink.
//
// The mark's light interior (markInterior of `outline`, region `index` of `blobs`) gives four
// rough inner corners. From points every 2 pixels along each inner side, and beyond each end as
// far as the region runs on along the side's line (across the ink of the adjacent sides, so the
// points reach the outer corners however thick the ring; at least a quarter of the side's
// length), the search walks outwards across the region's ink to where the region ends;
// there the grey profile across the edge is read with bilinear interpolation, and the edge point
// put where it crosses halfway between the ink's level and the paper's (the means of its first
// and last 1.5 of the 8 pixels read), the profile read a second time centred on that crossing.
// Points whose contrast falls short of 0.9 of the median contrast of their 8 neighbours either way
// along the side (light falling off, or a shadow's edge, changes it along a side), whose ink is lighter
// than the side's typical ink (something dark lies against the edge there), or which lie nearer
// an adjacent side's line than their own are dropped. A line is fitted to each side's edge points
// (fitEdgeLine: points where something touching the mark carried the region further out do not
// pull it); where a side drawn by hand wanders too far for that, its chord (through the middles
// of the first and last third of its points) stands for it. Up to 3 pixels beyond the frame's
// edge a profile reads the level at the edge, so a mark held right at the edge keeps its points.
//
// Each corner is then placed from its two sides (cornerBetween): the crossing of their lines
// where both run straight into it, as on a ruled mark, the corner model's fitted to the grey
// pixels about it where they turn, as on a mark drawn by hand; unseen where a finger covers it.
//
// Empty (the caller keeps the corner search's corners) when the region has no interior, a side has
// too few edge points (the mark runs off the frame, or its edges are too faint), two sides are
// nearly parallel, or the corners do not form a convex quadrilateral around the interior. `grey`
// is the 8-bit single-channel frame of the labeled image's size.
std::optional<RefinedMark> refineMarkCorners(const cv::Mat& grey, const CBlobLabeling& blobs, int index,
                                             const MarkOutline& outline);

}  // namespace camar
