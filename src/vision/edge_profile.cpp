#include "vision/edge_profile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace camar {
namespace {

constexpr double kProfileStep = 0.5;     // pixels between samples of the edge profile
constexpr double kProfileReach = 4.0;    // pixels read on each side of the guessed edge
constexpr int kLevelSamples = 4;         // profile samples averaged for each level
constexpr double kEdgeSlack = 3.0;       // pixels beyond the frame a profile may read its edge's level
constexpr double kMinContrast = 10.0;    // grey levels between ink and paper for a usable edge
constexpr double kContrastShare = 0.9;   // of its neighbours' median contrast, for a point to count
constexpr std::size_t kNeighbours = 8;   // points either way along a side a point's contrast is judged by
constexpr double kInkShareSlack = 0.06;  // ink share above the side's median a point may have

template <typename Iterator>
double mean(Iterator first, Iterator last) {
    double sum = 0;
    for (Iterator i = first; i != last; ++i) sum += *i;
    return sum / static_cast<double>(last - first);
}

// The median of `value` over the points.
double medianOf(const std::vector<EdgePoint>& found, double EdgePoint::*value) {
    std::vector<double> values;
    for (const EdgePoint& p : found) values.push_back(p.*value);
    return medianInPlace(values);
}

// The line through the middles (medians each way) of the first and the last third of the points.
std::optional<EdgeLine> chordOf(const std::vector<cv::Point2d>& points) {
    const std::size_t third = points.size() / 3;
    const auto middle = [&](std::size_t from, std::size_t to) {
        std::vector<double> xs, ys;
        for (std::size_t i = from; i < to; ++i) {
            xs.push_back(points[i].x);
            ys.push_back(points[i].y);
        }
        return cv::Point2d(medianInPlace(xs), medianInPlace(ys));
    };
    const cv::Point2d a = middle(0, third), b = middle(points.size() - third, points.size());
    const double length = cv::norm(b - a);
    if (third == 0 || length < 1e-6) return std::nullopt;
    return EdgeLine{a, (b - a) * (1.0 / length)};
}

// The bilinear grey level at `p`, which lies where sampleGrey need not move it (so that, with no
// negative coordinate, truncation is the floor).
double bilinear(const cv::Mat& grey, cv::Point2d p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    const double fx = p.x - x, fy = p.y - y;
    const uchar* top = grey.ptr<uchar>(y) + x;
    const uchar* bottom = grey.ptr<uchar>(y + 1) + x;
    return (1 - fy) * ((1 - fx) * top[0] + fx * top[1]) + fy * ((1 - fx) * bottom[0] + fx * bottom[1]);
}

bool withinSamples(const cv::Mat& grey, cv::Point2d p) {
    return p.x >= 0 && p.y >= 0 && p.x <= grey.cols - 1.001 && p.y <= grey.rows - 1.001;
}

}  // namespace

std::optional<double> sampleGrey(const cv::Mat& grey, cv::Point2d p) {
    const cv::Point2d in(std::clamp(p.x, 0.0, grey.cols - 1.001), std::clamp(p.y, 0.0, grey.rows - 1.001));
    if ((in - p).dot(in - p) > kEdgeSlack * kEdgeSlack) return std::nullopt;
    return bilinear(grey, in);
}

void sampleRay(const cv::Mat& grey, cv::Point2d start, cv::Point2d direction, double first, double step,
               std::span<std::optional<double>> levels) {
    const auto at = [&](std::size_t i) { return start + direction * (first + static_cast<double>(i) * step); };
    if (levels.empty()) return;
    // A ray whose ends lie in the frame lies in it all.
    const bool within = withinSamples(grey, at(0)) && withinSamples(grey, at(levels.size() - 1));
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = within ? bilinear(grey, at(i)) : sampleGrey(grey, at(i));
}

std::optional<std::pair<double, EdgePoint>> profileCrossing(const cv::Mat& grey, cv::Point2d start, cv::Point2d outward,
                                                            double around) {
    constexpr int kCount = static_cast<int>(2 * kProfileReach / kProfileStep) + 1;
    std::array<std::optional<double>, kCount> read;
    sampleRay(grey, start, outward, around - kProfileReach, kProfileStep, read);
    std::array<double, kCount> profile{};
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!read[i]) return std::nullopt;
        profile[i] = *read[i];
    }
    const double low = mean(profile.begin(), profile.begin() + kLevelSamples);
    const double high = mean(profile.end() - kLevelSamples, profile.end());
    if (high - low < kMinContrast) return std::nullopt;
    const double half = (low + high) / 2;
    std::optional<double> best;
    for (int i = 0; i + 1 < kCount; ++i) {
        const double a = profile[static_cast<std::size_t>(i)], b = profile[static_cast<std::size_t>(i + 1)];
        if (a < half && b >= half) {
            const double s = around - kProfileReach + (i + (half - a) / (b - a)) * kProfileStep;
            if (!best || std::abs(s - around) < std::abs(*best - around)) best = s;
        }
    }
    if (!best) return std::nullopt;
    return std::pair{*best, EdgePoint{start + outward * *best, high - low, low / std::max(high, 1.0)}};
}

std::optional<EdgePoint> centredEdgePoint(const cv::Mat& grey, cv::Point2d start, cv::Point2d outward, double around) {
    const auto first = profileCrossing(grey, start, outward, around);
    if (!first) return std::nullopt;
    const auto centred = profileCrossing(grey, start, outward, first->first);
    if (!centred) return std::nullopt;
    return centred->second;
}

std::vector<cv::Point2d> typicalPoints(const std::vector<EdgePoint>& found) {
    std::vector<cv::Point2d> points;
    if (found.empty()) return points;
    const double lightest = medianOf(found, &EdgePoint::inkShare) + kInkShareSlack;
    // The neighbours' median changes slowly along a side: it is taken once for every
    // kNeighbours / 2 points, about the middle one.
    constexpr std::size_t kBlock = kNeighbours / 2;
    std::vector<double> near;
    for (std::size_t block = 0; block < found.size(); block += kBlock) {
        const std::size_t middle = std::min(found.size() - 1, block + kBlock / 2);
        near.clear();
        const std::size_t from = middle > kNeighbours ? middle - kNeighbours : 0;
        for (std::size_t j = from; j < std::min(found.size(), middle + kNeighbours + 1); ++j)
            near.push_back(found[j].contrast);
        const double least = kContrastShare * medianInPlace(near);
        for (std::size_t i = block; i < std::min(found.size(), block + kBlock); ++i) {
            if (found[i].contrast >= least && found[i].inkShare <= lightest) points.push_back(found[i].at);
        }
    }
    return points;
}

std::vector<cv::Point2d> sideEnd(const std::vector<cv::Point2d>& points, bool first, double share, std::size_t least) {
    const auto n = static_cast<std::ptrdiff_t>(
        std::min(points.size(),
                 std::max(least, static_cast<std::size_t>(std::ceil(share * static_cast<double>(points.size()))))));
    return first ? std::vector<cv::Point2d>(points.begin(), points.begin() + n)
                 : std::vector<cv::Point2d>(points.end() - n, points.end());
}

EdgeLine endLine(const std::vector<cv::Point2d>& points, const EdgeLine& whole, bool first) {
    return fitEdgeLine(sideEnd(points, first)).value_or(whole);
}

std::optional<EdgeLine> sideLine(const std::vector<cv::Point2d>& points) {
    if (const auto line = fitEdgeLine(points)) return line;
    return chordOf(points);
}

}  // namespace camar
