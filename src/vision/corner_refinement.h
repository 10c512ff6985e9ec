#pragma once

#include "vision/blob_labeling.h"
#include "vision/mark_detection.h"
#include "vision/mark_quad.h"

#include <opencv2/core.hpp>

#include <optional>

namespace camar {

// A mark's outer corners at sub-pixel precision, from the grey frame it was found in.
//
// The mark's light interior (the largest hole of `outline`, region `index` of `blobs`) gives four
// rough inner corners (the corner search on its convex hull, so strokes reaching into the interior
// do not move them). From points every 2 pixels along each inner side, and a quarter of its length
// beyond each end (across the ink of the adjacent sides, so the points reach close to the outer
// corners), the search walks outwards across the region's ink to where the region ends; there the
// grey profile across the edge is read with bilinear interpolation, and the edge point put where
// it crosses halfway between the ink's level and the paper's (the means of its first and last 1.5
// of the 8 pixels read). Points whose contrast falls short of 0.9 of the side's median contrast,
// whose ink is lighter than the side's typical ink (something dark lies against the edge there),
// or which lie nearer an adjacent side's line than their own are dropped. A line is fitted to each
// side's edge points (fitEdgeLine: points where something touching the mark carried the region
// further out do not pull it) and the corners are the crossings of adjacent lines, clockwise on
// the screen.
//
// Empty (the caller keeps the corner search's corners) when the region has no interior, a side has
// too few edge points (the mark runs off the frame, or its edges are too faint), a side bends near
// a corner (a line fitted to its 40 % of points nearest that corner passes more than 0.3 pixels
// off the side's line there, as on a mark drawn by hand, whose lines cross off its ink's corners),
// two sides are nearly parallel, or the corners do not form a convex quadrilateral around the
// interior. `grey` is the 8-bit single-channel frame of the labeled image's size.
std::optional<MarkQuad> refineMarkCorners(const cv::Mat& grey, const CBlobLabeling& blobs, int index,
                                          const MarkOutline& outline);

}  // namespace camar
