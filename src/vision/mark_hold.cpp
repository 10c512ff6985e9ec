#include "vision/mark_hold.h"

#include "vision/corner_model.h"
#include "vision/edge_line.h"
#include "vision/edge_profile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace camar {
namespace {

constexpr double kSpacing = 2.0;                     // pixels between points along a side
constexpr double kEndMargin = 0.04;                  // of a side, at each end, where no point is read
constexpr double kReachShare = 1.0 / 12;             // of the mean side: how far either way an edge is sought
constexpr double kLeastReach = 6.0;                  // pixels
constexpr double kProfileStep = 0.5;                 // pixels between samples of the search's profile
constexpr double kRiseSpan = 2.0;                    // pixels either side of a sample its rise is measured over
constexpr double kSeenBand = 4.0;                    // pixels off its side's line a point may lie and count seen
constexpr double kFullSide = 0.7;                    // share seen for a side to count whole
constexpr double kPartSide = 0.25;                   // share seen for a side to count at all
constexpr double kFitBand = 1.0;                     // pixels: the median distance of the seen points, at most
constexpr double kLeastArea = 0.7, kMostArea = 1.4;  // the held quad's area over last's
constexpr double kCornerDisc = 1.0 / 24;             // of the mean side: the corner model's radius
constexpr double kModelTrust = 0.8;                  // of the disc the corner model must use for its corner to stand

// The position along the ray start + outward s, |s| <= reach, where the grey level rises most
// going outwards: the mark's ink giving way to the paper around it. Only the part of the ray the
// frame holds is read (sampleRay): a mark held close has little paper between it and the
// frame's edge.
std::optional<double> steepestRise(const cv::Mat& grey, cv::Point2d start, cv::Point2d outward, double reach) {
    const auto span = static_cast<int>(kRiseSpan / kProfileStep);
    const auto count = static_cast<int>(2 * reach / kProfileStep) + 1 + 2 * span;
    std::vector<std::optional<double>> profile(static_cast<std::size_t>(count));
    sampleRay(grey, start, outward, -reach - span * kProfileStep, kProfileStep, profile);
    double bestRise = 0;
    std::optional<double> best;
    for (int i = span; i + span < count; ++i) {
        const auto& inner = profile[static_cast<std::size_t>(i - span)];
        const auto& outer = profile[static_cast<std::size_t>(i + span)];
        if (!inner || !outer) continue;
        if (*outer - *inner > bestRise) {
            bestRise = *outer - *inner;
            best = -reach + (i - span) * kProfileStep;
        }
    }
    return best;
}

struct SeenSide {
    EdgeLine line;
    std::vector<cv::Point2d> points;  // those within kSeenBand of the line, in order along the side
    double seen = 0;                  // their share of the points read
    double fit = 0;                   // their median distance from the line
};

std::optional<SeenSide> seenSide(const cv::Mat& grey, cv::Point2d a, cv::Point2d b, cv::Point2d centre, double reach) {
    const cv::Point2d along = b - a;
    const double length = std::hypot(along.x, along.y);
    if (length < 1) return std::nullopt;
    cv::Point2d outward(along.y / length, -along.x / length);
    if (outward.dot(a - centre) < 0) outward = -outward;
    const int count = std::max(4, static_cast<int>(length * (1 - 2 * kEndMargin) / kSpacing));
    std::vector<EdgePoint> found;
    for (int i = 0; i < count; ++i) {
        const cv::Point2d start = a + along * (kEndMargin + (1 - 2 * kEndMargin) * (i + 0.5) / count);
        const auto rise = steepestRise(grey, start, outward, reach);
        if (!rise) continue;
        const auto point = centredEdgePoint(grey, start, outward, *rise);
        if (point && std::abs((point->at - start).dot(outward)) <= reach) found.push_back(*point);
    }
    const std::vector<cv::Point2d> points = typicalPoints(found);
    const auto line = sideLine(points);
    if (!line) return std::nullopt;
    SeenSide side{*line, {}, 0, 0};
    std::vector<double> distances;
    for (const cv::Point2d& p : points) {
        const double d = distanceTo(*line, p);
        if (d > kSeenBand) continue;
        side.points.push_back(p);
        distances.push_back(d);
    }
    side.seen = static_cast<double>(distances.size()) / count;
    side.fit = medianInPlace(distances);
    return side;
}

// The corner at `crossing` of its sides' end lines `before` and `after`, placed by the corner
// model where the model can use most of its disc (a corner in view) and it stays within the
// disc; the crossing where a finger covers the corner.
cv::Point2d modelCorner(const cv::Mat& grey, cv::Point2d crossing, const EdgeLine& before, const EdgeLine& after,
                        double radius, cv::Point2d previous, cv::Point2d next) {
    const auto fit = fitInkCornerBetween(grey, crossing, before, previous, after, next, radius);
    if (!fit || fit->certainty < kModelTrust || cv::norm(fit->corner.at - crossing) > radius) return crossing;
    return fit->corner.at;
}

}  // namespace

std::optional<HeldMark> holdMarkThrough(const cv::Mat& grey, const MarkQuad& last) {
    if (grey.empty() || grey.type() != CV_8UC1 || !isConvexClockwise(last)) return std::nullopt;
    const double reach = std::max(kLeastReach, kReachShare * meanSide(last));
    const double radius = kCornerDisc * meanSide(last);
    const cv::Point2d centre(quadCentre(last));
    std::array<SeenSide, 4> sides;
    int whole = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const auto side = seenSide(grey, cv::Point2d(last[k]), cv::Point2d(last[(k + 1) % 4]), centre, reach);
        if (!side || side->seen < kPartSide || side->fit > kFitBand) return std::nullopt;
        if (side->seen >= kFullSide) ++whole;
        sides[k] = *side;
    }
    if (whole < 2) return std::nullopt;
    HeldMark held;
    for (std::size_t k = 0; k < 4; ++k) {
        const SeenSide &previous = sides[(k + 3) % 4], &next = sides[k];
        const EdgeLine before = endLine(previous.points, previous.line, false);
        const EdgeLine after = endLine(next.points, next.line, true);
        const auto corner = crossing(before, after);
        if (!corner || cv::norm(*corner - cv::Point2d(last[k])) > 2 * reach) return std::nullopt;
        held.corners[k] = cv::Point2f(modelCorner(grey, *corner, before, after, radius, cv::Point2d(last[(k + 3) % 4]),
                                                  cv::Point2d(last[(k + 1) % 4])));
        held.seen[k] = sides[k].seen;
    }
    const double area = quadArea2(held.corners) / quadArea2(last);
    if (!isConvexClockwise(held.corners) || area < kLeastArea || area > kMostArea) return std::nullopt;
    return held;
}

}  // namespace camar
