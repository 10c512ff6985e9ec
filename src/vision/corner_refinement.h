#pragma once

#include "vision/blob_labeling.h"
#include "vision/mark_detection.h"
#include "vision/mark_quad.h"

#include <opencv2/core.hpp>

#include <optional>

namespace camar {

// A mark's outer corners at sub-pixel precision, from the grey frame it was found in.
//
// The mark's light interior (the largest hole of `outline`, region `index` of `blobs`) gives
// four rough inner corners (the corner search on its convex hull, so strokes reaching into the
// interior do not move them). From points along each inner side the search walks outwards,
// across the region's ink, to where the region ends; there the grey profile across the edge is
// read with bilinear interpolation, and the edge point put where it crosses halfway between the
// ink's level and the paper's (the means of its first and last 1.5 of the 8 pixels read).
// Points whose contrast falls short of 0.9 of the side's median contrast (something dark lies
// against the edge there) are dropped. A line is fitted to each side's edge points (fitEdgeLine:
// points where something touching the mark carried the region further out do not pull it) and
// the corners are the crossings of adjacent lines, clockwise on the screen.
//
// Empty (the caller keeps the corner search's corners) when the region has no interior, a side
// has too few edge points (the mark runs off the frame, or its edges are too faint), a side
// bends near a corner (the median distance of its 25 % of points nearest that corner from its
// line is over 0.3 pixels, as on a mark drawn by hand, whose lines cross off its ink's corners),
// two sides are nearly parallel, or the corners do not form a convex quadrilateral around the
// interior.
// `grey` is the 8-bit single-channel frame of the labeled image's size.
std::optional<MarkQuad> refineMarkCorners(const cv::Mat& grey, const CBlobLabeling& blobs, int index,
                                          const MarkOutline& outline);

}  // namespace camar
