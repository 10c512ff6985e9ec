#pragma once

#include "vision/mark_quad.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace camar::test {

// The largest distance from a found corner to the nearest true one.
inline double worstError(const MarkQuad& found, const MarkQuad& truth) {
    double worst = 0;
    for (const cv::Point2f& p : found) {
        double nearest = cv::norm(p - truth[0]);
        for (const cv::Point2f& t : truth) nearest = std::min(nearest, cv::norm(p - t));
        worst = std::max(worst, nearest);
    }
    return worst;
}

}  // namespace camar::test
