#include "vision/edge_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace camar {
namespace {

constexpr double kFirstBand = 1.0;      // pixels: the widest band of points kept on the line
constexpr std::size_t kSeeds = 8;       // points tried as ends of candidate lines
constexpr std::size_t kJudges = 48;     // points a candidate is judged by
constexpr double kNarrowestBand = 0.1;  // pixels: the narrowest
constexpr int kRefits = 3;              // least-squares fits after the first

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

// How far the points on the edge scatter about the line: the median distance of the points
// within kFirstBand, scaled to a standard deviation (1.4826) so strays barely move it.
double spread(const std::vector<cv::Point2d>& points, const EdgeLine& line) {
    std::vector<double> distances;
    for (const auto& p : points) {
        const double d = distanceTo(line, p);
        if (d <= kFirstBand) distances.push_back(d);
    }
    return 1.4826 * medianInPlace(distances);
}

std::vector<cv::Point2d> within(const std::vector<cv::Point2d>& points, const EdgeLine& line, double band) {
    std::vector<cv::Point2d> near;
    for (const auto& p : points) {
        if (distanceTo(line, p) <= band) near.push_back(p);
    }
    return near;
}

// The points at evenly spread positions, at most `count` of them.
std::vector<cv::Point2d> spreadSample(const std::vector<cv::Point2d>& points, std::size_t count) {
    const std::size_t step = std::max<std::size_t>(1, (points.size() + count - 1) / count);
    std::vector<cv::Point2d> sample;
    for (std::size_t i = 0; i < points.size(); i += step) sample.push_back(points[i]);
    return sample;
}

// Of the lines through two of kSeeds evenly spread points, the one from which kJudges evenly
// spread points lie least far by their median distance: points off the edge, fewer than half,
// do not count.
std::optional<EdgeLine> bestCandidate(const std::vector<cv::Point2d>& points) {
    const std::vector<cv::Point2d> seeds = spreadSample(points, kSeeds), judges = spreadSample(points, kJudges);
    std::optional<EdgeLine> best;
    double bestMedian = std::numeric_limits<double>::infinity();
    std::vector<double> scratch;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        for (std::size_t j = i + 1; j < seeds.size(); ++j) {
            const cv::Point2d along = seeds[j] - seeds[i];
            const double length = std::hypot(along.x, along.y);
            if (length < 1e-6) continue;
            const EdgeLine line{seeds[i], along * (1.0 / length)};
            scratch.clear();
            std::size_t nearer = 0;
            for (const auto& p : judges) {
                scratch.push_back(distanceTo(line, p));
                nearer += scratch.back() < bestMedian ? 1 : 0;
            }
            // The median lies below the best one's only if more than half the points do: most
            // candidates are ruled out by that count, without a median.
            if (nearer <= judges.size() / 2) continue;
            const double median = medianInPlace(scratch);
            if (median < bestMedian) {
                best = line;
                bestMedian = median;
            }
        }
    }
    return best;
}

}  // namespace

std::optional<EdgeLine> fitEdgeLine(const std::vector<cv::Point2d>& points) {
    const std::size_t minimum = std::max<std::size_t>(4, (points.size() + 2) / 3);
    if (points.size() < 4) return std::nullopt;
    auto line = bestCandidate(points);
    for (int round = 0; line && round <= kRefits; ++round) {
        const auto kept = within(points, *line, std::clamp(3 * spread(points, *line), kNarrowestBand, kFirstBand));
        if (kept.size() < minimum) return std::nullopt;
        line = leastSquares(kept);
    }
    return line;
}

double medianInPlace(std::vector<double>& values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double distanceTo(const EdgeLine& line, const cv::Point2d& p) {
    const cv::Point2d d = p - line.point;
    return std::abs(d.x * line.direction.y - d.y * line.direction.x);
}

std::optional<cv::Point2d> crossing(const EdgeLine& a, const EdgeLine& b) {
    const double cross = a.direction.x * b.direction.y - a.direction.y * b.direction.x;
    if (std::abs(cross) < 0.01) return std::nullopt;
    const cv::Point2d d = b.point - a.point;
    const double t = (d.x * b.direction.y - d.y * b.direction.x) / cross;
    return a.point + a.direction * t;
}

}  // namespace camar
