#pragma once

// What the quality programs share: poses of the demo's sheet, and corners measured against the
// demo camera's true ones.
#include "sources/demo_scene.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace camar::bench {

using Corners = std::array<cv::Point2f, 4>;

// A pose holding the mark `height` frame heights across (face on), tilted by up to `maxTilt`
// radians in any direction, turned by up to 0.8 either way, anywhere the whole mark stays in view
// by 3 pixels with `margin` to spare for motion; empty when no such place was found.
inline std::optional<DemoPose> randomPose(cv::RNG& rng, const DemoStyle& style, cv::Size size, double height,
                                          double maxTilt, double margin) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        DemoPose pose;
        const double tilt = rng.uniform(0.0, maxTilt), direction = rng.uniform(0.0, 2 * CV_PI);
        pose.tiltX = tilt * std::cos(direction);
        pose.tiltY = tilt * std::sin(direction);
        pose.turn = rng.uniform(-0.8, 0.8);
        pose.z = 11.5 / height;
        const double reach = 0.5 * pose.z * (1.0 - height) / 1.15;  // cm at the mark's distance
        const double shrink = std::max(0.0, 1.0 - attempt / 25.0);
        pose.x =
            rng.uniform(-1.0, 1.0) * shrink * (reach + 0.5 * pose.z * (size.width - size.height) / size.height / 1.15);
        pose.y = rng.uniform(-1.0, 1.0) * shrink * reach;
        DemoStyle at = style;
        at.motion = DemoMotion::Still;
        at.pose = pose;
        const auto corners = demoMarkCorners(0, size, at);
        if (!corners) continue;
        const double keep = 3 + margin;
        const bool inside = std::all_of(corners->begin(), corners->end(), [&](const cv::Point2f& p) {
            return p.x >= keep && p.y >= keep && p.x <= size.width - 1 - keep && p.y <= size.height - 1 - keep;
        });
        if (inside) return pose;
    }
    return std::nullopt;
}

// Distances of `found` to `truth`, matched by the best rotation of the order (either direction).
inline std::array<double, 4> cornerErrors(const Corners& found, const Corners& truth) {
    std::array<double, 4> best{};
    double bestSum = std::numeric_limits<double>::infinity();
    for (int direction : {1, 3}) {
        for (std::size_t shift = 0; shift < 4; ++shift) {
            std::array<double, 4> e{};
            double sum = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                e[k] = cv::norm(found[(shift + direction * k) % 4] - truth[k]);
                sum += e[k];
            }
            if (sum < bestSum) {
                best = e;
                bestSum = sum;
            }
        }
    }
    return best;
}

inline bool foundInside(const Corners& found, const Corners& truth) {
    const cv::Point2f centre = (found[0] + found[1] + found[2] + found[3]) * 0.25f;
    return cv::pointPolygonTest(std::vector<cv::Point2f>(truth.begin(), truth.end()), centre, false) > 0;
}

// The value at fraction `p` (0 .. 1) of the sorted values; NaN for none.
inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::min<double>(static_cast<double>(values.size() - 1),
                                                              std::round(p * static_cast<double>(values.size() - 1))));
    return values[at];
}

}  // namespace camar::bench
