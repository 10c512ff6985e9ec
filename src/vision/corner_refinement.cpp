#include "vision/corner_refinement.h"

#include "vision/edge_line.h"
#include "vision/edge_profile.h"
#include "vision/mark_ring.h"
#include "vision/side_corner.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace camar {
namespace {

constexpr double kStep = 1.0;        // pixels between positions of the outward walk
constexpr double kRaySpacing = 2.0;  // pixels between rays along the inner side
constexpr int kMinPointsPerSide = 6;
constexpr double kBeyondInnerCorners = 0.25;  // of the inner side, where edge points are sought
constexpr int kMaxPointsPerSide = 160;

// The region's pixels: the labeled image holding `label`.
struct Region {
    const cv::Mat& labels;
    int label;

    bool contains(cv::Point2d p) const {
        const int x = cvRound(p.x), y = cvRound(p.y);
        return x >= 0 && y >= 0 && x < labels.cols && y < labels.rows && labels.at<uchar>(y, x) == label;
    }
};

// Where the edge that ends the region lies along the ray from `start` in direction `outward`:
// the region is entered, then left, and the edge point is read from the grey profile about the
// exit (centredEdgePoint), so where the threshold cut the region does not move it.
std::optional<EdgePoint> outerEdgePoint(const cv::Mat& grey, const Region& region, cv::Point2d start,
                                        cv::Point2d outward, double reach) {
    bool entered = false;
    double exit = -1;
    for (double s = -3; s <= reach; s += kStep) {
        const bool inside = region.contains(start + outward * s);
        if (inside) {
            entered = true;
        } else if (entered) {
            exit = s;
            break;
        }
    }
    if (exit < 0) return std::nullopt;
    return centredEdgePoint(grey, start, outward, exit);
}

// How far beyond inner corner `corner` the rays along a side start, as a share of the inner side
// (`along`, the unit direction away from the corner, `length` pixels): across the adjacent side's
// ink, as far as the region runs on along the side's line (a ring may be thicker than its
// interior is wide), but at least kBeyondInnerCorners and at most the whole side.
double beyondCorner(const Region& region, cv::Point2d corner, cv::Point2d along, double length) {
    double run = 0;
    while (run < length && region.contains(corner + along * (run + kStep))) run += kStep;
    return std::max(kBeyondInnerCorners, run / length);
}

// The outer side facing inner side a -> b.
std::optional<MarkSide> outerSide(const cv::Mat& grey, const Region& region, cv::Point2d a, cv::Point2d b,
                                  cv::Point2d centre) {
    const cv::Point2d along = b - a;
    const double length = std::hypot(along.x, along.y);
    cv::Point2d outward(along.y / length, -along.x / length);
    if (outward.dot(a - centre) < 0) outward = -outward;
    // The rays start along the inner side and beyond its ends, across the ink of the adjacent
    // sides, so the edge points reach the outer corners; a ray that meets no ink or leaves the
    // region elsewhere gives no point or a stray one.
    const double first = -beyondCorner(region, a, -along / length, length);
    const double span = 1 - first + beyondCorner(region, b, along / length, length);
    const int count = std::clamp(static_cast<int>(length * span / kRaySpacing), kMinPointsPerSide, kMaxPointsPerSide);
    std::vector<EdgePoint> found;
    for (int i = 0; i < count; ++i) {
        const double t = first + span * (i + 0.5) / count;
        if (const auto p = outerEdgePoint(grey, region, a + along * t, outward, length)) found.push_back(*p);
    }
    MarkSide side{typicalPoints(found), {}};
    if (static_cast<int>(side.points.size()) < kMinPointsPerSide) return std::nullopt;
    const auto line = sideLine(side.points);
    if (!line) return std::nullopt;
    side.line = *line;
    return side;
}

// Drops from each side the points that lie nearer to an adjacent side's line than to its own
// (rays near a corner can leave the ink through the adjacent side) and refits the sides that
// lost any. False when a side no longer fits (the sides are then left part-way).
bool keepOwnPoints(std::array<MarkSide, 4>& sides) {
    // Judged by the lines as they were, while sides already done change theirs.
    const std::array<EdgeLine, 4> lines{sides[0].line, sides[1].line, sides[2].line, sides[3].line};
    for (std::size_t k = 0; k < 4; ++k) {
        const EdgeLine& before = lines[(k + 3) % 4];
        const EdgeLine& after = lines[(k + 1) % 4];
        std::vector<cv::Point2d>& points = sides[k].points;
        const std::size_t count = points.size();
        std::erase_if(points, [&](const cv::Point2d& p) {
            const double own = distanceTo(lines[k], p);
            return distanceTo(before, p) < own || distanceTo(after, p) < own;
        });
        if (points.size() == count) continue;
        const auto line = sideLine(points);
        if (!line) return false;
        sides[k].line = *line;
    }
    return true;
}

}  // namespace

std::optional<RefinedMark> refineMarkCorners(const cv::Mat& grey, const CBlobLabeling& blobs, int index,
                                             const MarkOutline& outline) {
    if (grey.type() != CV_8UC1 || grey.size() != blobs.Image().size() || index < 0 ||
        index >= static_cast<int>(blobs.blobRects.size()) || index >= static_cast<int>(blobs.blobLabels.size())) {
        return std::nullopt;
    }
    const auto inner = markInterior(outline, blobs.blobRects[static_cast<std::size_t>(index)].tl());
    if (!inner) return std::nullopt;
    const Region region{blobs.Image(), blobs.blobLabels[static_cast<std::size_t>(index)]};
    const cv::Point2d centre(quadCentre(*inner));

    std::array<MarkSide, 4> sides;
    for (std::size_t k = 0; k < 4; ++k) {
        auto side = outerSide(grey, region, cv::Point2d((*inner)[k]), cv::Point2d((*inner)[(k + 1) % 4]), centre);
        if (!side) return std::nullopt;
        sides[k] = std::move(*side);
    }
    if (!keepOwnPoints(sides)) return std::nullopt;
    RefinedMark refined;
    MarkQuad& outer = refined.corners;
    for (std::size_t k = 0; k < 4; ++k) {
        const auto corner = cornerBetween(grey, sides[(k + 3) % 4], sides[k]);
        if (!corner) return std::nullopt;
        outer[k] = cv::Point2f(corner->at);
        refined.certainty[k] = corner->certainty;
    }
    if (!isConvexClockwise(outer) || quadArea2(outer) <= quadArea2(*inner)) return std::nullopt;
    for (const cv::Point2f& p : *inner) {
        if (cv::pointPolygonTest(std::vector<cv::Point2f>(outer.begin(), outer.end()), p, false) <= 0)
            return std::nullopt;
    }
    return refined;
}

}  // namespace camar
