#pragma once

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace camar {

// A straight line: a point on it and a unit direction.
struct EdgeLine {
    cv::Point2d point;
    cv::Point2d direction;
};

// The line through the points of one straight edge, fitted so that points off the edge (where a
// pen stroke, a finger or a smudge touches it) do not pull it, as long as they are fewer than
// half: of the lines through two of 8 evenly spread points, the one with the least median
// distance to 48 evenly spread points is taken first; then, four times over, the line is
// refitted by least squares (perpendicular distances) to the points within three times their
// robust spread about the last line (1.4826 times the median distance of the points within 1
// pixel), a band of at most 1 pixel and at least 0.1. Empty when fewer than 4 points, or fewer
// than a third of them, lie in the band at any step.
std::optional<EdgeLine> fitEdgeLine(const std::vector<cv::Point2d>& points);

// The median of `values` (the upper one of an even count), found by partly reordering them; 0
// for none.
double medianInPlace(std::vector<double>& values);

// The perpendicular distance of `p` from `line`.
double distanceTo(const EdgeLine& line, const cv::Point2d& p);

// The point where two lines cross; empty when they are parallel or nearly so (less than about
// half a degree apart).
std::optional<cv::Point2d> crossing(const EdgeLine& a, const EdgeLine& b);

}  // namespace camar
