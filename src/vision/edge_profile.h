#pragma once

#include "vision/edge_line.h"

#include <opencv2/core.hpp>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace camar {

// How the edges of a mark's ink are read from the grey frame, so that where a threshold cut the
// ink never moves them: the corner refinement and the search for a covered mark share them.

// The grey level of an 8-bit single-channel frame at a fractional position, interpolated
// bilinearly. Up to 3 pixels beyond the frame's edge the level at the nearest point of the frame
// stands in (the paper around a mark held right at the edge goes on beyond it); farther, empty.
std::optional<double> sampleGrey(const cv::Mat& grey, cv::Point2d p);

// The levels (sampleGrey) along the ray start + direction s at s = first + i * step, one for
// each element of `levels`. A ray whose ends lie in the frame is read without clamping each
// sample.
void sampleRay(const cv::Mat& grey, cv::Point2d start, cv::Point2d direction, double first, double step,
               std::span<std::optional<double>> levels);

// A point on the edge between ink and paper, with the levels either side of it.
struct EdgePoint {
    cv::Point2d at;
    double contrast;  // paper level less ink level
    double inkShare;  // ink level over paper level: the ink's darkness whatever the light
};

// The edge's position along the ray start + outward s (ink towards smaller s, paper towards
// larger) in the profile read every half pixel from `around` - 4 to `around` + 4: where it
// crosses halfway between the ink's level (the mean of its first 1.5 pixels) and the paper's
// (the mean of its last 1.5 pixels), taking the rise through half nearest to `around`. Means
// rather than extremes, so the sensor's noise does not bias the levels. Empty when the levels
// differ by less than 10 grey levels, the profile does not rise through half, or it reads
// beyond the frame's slack (sampleGrey).
std::optional<std::pair<double, EdgePoint>> profileCrossing(const cv::Mat& grey, cv::Point2d start, cv::Point2d outward,
                                                            double around);

// The edge point along the ray read twice: first around `around`, then centred on the crossing
// found, so that the starting guess does not move it.
std::optional<EdgePoint> centredEdgePoint(const cv::Mat& grey, cv::Point2d start, cv::Point2d outward, double around);

// The edge points of one side, in order along it, whose levels are the side's typical ones:
// their contrast at least 0.9 of the median of their 8 neighbours' either way along the side (so
// light falling off along the side, or a shadow across it, keeps them), their ink no lighter
// than the side's median ink share (the ink's darkness, whatever the light) plus 0.06. Where
// something dark but lighter than the mark (a pen stroke, a shadow's edge, a finger) lies
// against the edge, the profile ends on it rather than on paper, or starts on it, and the point
// is off the mark's edge: its levels show it.
std::vector<cv::Point2d> typicalPoints(const std::vector<EdgePoint>& found);

// The line of a side through its edge points (fitEdgeLine); a side drawn by hand can wander too
// far for one line to hold a third of its points within a pixel, and then its chord (through
// the middles, medians each way, of the first and the last third of its points) stands for it.
// Empty when neither can be drawn.
std::optional<EdgeLine> sideLine(const std::vector<cv::Point2d>& points);

// The 40 % of a side's points (in order along the side) nearest its first or its second end,
// at least one when there are any: where a side drawn by hand turns into its corner. With
// `share` and `least`, that share of them (rounded up), at least `least` (all when fewer).
std::vector<cv::Point2d> sideEnd(const std::vector<cv::Point2d>& points, bool first, double share = 0.4,
                                 std::size_t least = 1);

// The line fitted to the side's end (sideEnd, fitEdgeLine): a side drawn by hand bows, and its
// end runs into the corner more truly than its whole line. `whole`, the side's own line, where
// the end fits none.
EdgeLine endLine(const std::vector<cv::Point2d>& points, const EdgeLine& whole, bool first);

}  // namespace camar
