#include "vision/edge_line.h"

#include <algorithm>
#include <cmath>

namespace camar {
namespace {

constexpr double kFirstBand = 1.0;   // pixels: how near a point must lie to count for a candidate
constexpr std::size_t kMaxSeeds = 16; // points tried as ends of candidate lines

double distanceTo(const EdgeLine& line, const cv::Point2d& p) {
    const cv::Point2d d = p - line.point;
    return std::abs(d.x * line.direction.y - d.y * line.direction.x);
}

// Total least squares over the chosen points: their centroid and their main direction.
std::optional<EdgeLine> leastSquares(const std::vector<cv::Point2d>& points) {
    if (points.size() < 2) return std::nullopt;
    cv::Point2d mean(0, 0);
    for (const auto& p : points) mean += p;
    mean *= 1.0 / static_cast<double>(points.size());
    double sxx = 0, sxy = 0, syy = 0;
    for (const auto& p : points) {
        const cv::Point2d d = p - mean;
        sxx += d.x * d.x;
        sxy += d.x * d.y;
        syy += d.y * d.y;
    }
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    return EdgeLine{mean, {std::cos(angle), std::sin(angle)}};
}

std::vector<cv::Point2d> within(const std::vector<cv::Point2d>& points, const EdgeLine& line, double band) {
    std::vector<cv::Point2d> near;
    for (const auto& p : points) {
        if (distanceTo(line, p) <= band) near.push_back(p);
    }
    return near;
}

// The line through two of the points (taken from evenly spread seeds) with the most points
// within kFirstBand; ties go to the smaller sum of distances.
std::optional<EdgeLine> bestCandidate(const std::vector<cv::Point2d>& points) {
    const std::size_t step = std::max<std::size_t>(1, points.size() / kMaxSeeds);
    std::optional<EdgeLine> best;
    std::size_t bestCount = 0;
    double bestSum = 0;
    for (std::size_t i = 0; i < points.size(); i += step) {
        for (std::size_t j = i + step; j < points.size(); j += step) {
            const cv::Point2d along = points[j] - points[i];
            const double length = std::hypot(along.x, along.y);
            if (length < 1e-6) continue;
            const EdgeLine line{points[i], along * (1.0 / length)};
            std::size_t count = 0;
            double sum = 0;
            for (const auto& p : points) {
                const double d = distanceTo(line, p);
                if (d <= kFirstBand) {
                    ++count;
                    sum += d;
                }
            }
            if (count > bestCount || (count == bestCount && sum < bestSum)) {
                best = line;
                bestCount = count;
                bestSum = sum;
            }
        }
    }
    return best;
}

}  // namespace

std::optional<EdgeLine> fitEdgeLine(const std::vector<cv::Point2d>& points) {
    const std::size_t minimum = std::max<std::size_t>(4, (points.size() + 2) / 3);
    if (points.size() < 4) return std::nullopt;
    const auto candidate = bestCandidate(points);
    if (!candidate) return std::nullopt;
    auto line = leastSquares(within(points, *candidate, kFirstBand));
    if (!line) return std::nullopt;
    const auto close = within(points, *line, kFirstBand);
    double squares = 0;
    for (const auto& p : close) squares += distanceTo(*line, p) * distanceTo(*line, p);
    const double spread = close.empty() ? 0 : std::sqrt(squares / static_cast<double>(close.size()));
    const auto kept = within(points, *line, std::clamp(3 * spread, 0.25, kFirstBand));
    if (kept.size() < minimum) return std::nullopt;
    return leastSquares(kept);
}

std::optional<cv::Point2d> crossing(const EdgeLine& a, const EdgeLine& b) {
    const double cross = a.direction.x * b.direction.y - a.direction.y * b.direction.x;
    if (std::abs(cross) < 0.01) return std::nullopt;
    const cv::Point2d d = b.point - a.point;
    const double t = (d.x * b.direction.y - d.y * b.direction.x) / cross;
    return a.point + a.direction * t;
}

}  // namespace camar
