#pragma once

#include "vision/blob_labeling.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>
#include <vector>

namespace camar {

// Four corner points of a mark, in no geometric order until the overlay step orders them.
using MarkCorners = std::array<cv::Point, 4>;

// The mark test. `mono` is the frame's black-and-white image (ink 255, everything else 0) and
// `rect` a region's rectangle in it. The region is a mark when, with light and dark swapped, its
// sub-image holds a light region wider and higher than 4/10 and narrower and lower than 8/10 of
// the sub-image whose rectangle keeps at least 20 pixels from each of the sub-image's edges.
//
// With `tracking` on, returns whether such a region exists and touches nothing. With it off,
// outlines every such region in green (thickness 2) on `monoView`, a three-channel image of
// `mono`'s size, appends its rectangle in `mono` coordinates to `inner` when given, and returns
// false.
bool IsMark(const cv::Mat& mono, const cv::Rect& rect, cv::Mat& monoView, bool tracking,
            std::vector<cv::Rect>* inner = nullptr);

// A region's boundaries as cv::findContours traces its mask (all contours with their nesting,
// runs compressed to their end points), in mask coordinates: relative to the region
// rectangle's top-left corner. Contour 0 is the first outer boundary the tracing lists; its
// children are its holes. The rectangle leaves out the region's last column and row (it is
// max - min wide and high), so a thin part of the region joined to the rest only through them
// (a stroke's tip) comes apart as an outer boundary of its own, and it can be listed first.
struct MarkOutline {
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
};

// The index of the outer boundary of `outline` that encloses the most area: the region's own,
// whatever came apart from it. -1 when there is none.
int mainContour(const MarkOutline& outline);

// The outline of region `index` of a labeled and filtered `blobs`. Empty when the index is out
// of range, the rectangle is empty or the mask has no contour.
std::optional<MarkOutline> traceMark(const CBlobLabeling& blobs, int index);

// The corner search for region `index` of a labeled and filtered `blobs`: the region's mask is
// traced (all contours with their nesting, runs compressed to their end points) and the corners
// are picked from the first contour, its outer boundary. Corners are in mask coordinates,
// relative to the region rectangle's top-left corner. Empty when there is no contour.
std::optional<MarkCorners> FindMarkCorners(const CBlobLabeling& blobs, int index);

// The four passes of the corner search on a contour's points, in contour order:
// corner 0 is the point farthest from point 0, corner 1 the point farthest from corner 0,
// corner 2 the point with the largest sum of distances to corners 0 and 1, corner 3 the point
// whose triangles with corners 0, 1 and 2 have the largest total area. Each pass keeps the
// first point of the greatest value and never takes a point of value 0, so a corner that no
// point improves stays (0, 0).
MarkCorners pickMarkCorners(const std::vector<cv::Point>& points);

}  // namespace camar
