#pragma once

#include "vision/mark_detection.h"
#include "vision/overlay_state.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace camar::test {

using Quad = std::array<cv::Point, 4>;

// A light grey (200) colour frame with each quad drawn as a mark: the quad filled black with
// its interior, the quad shrunk towards its centre by `innerScale`, left light.
cv::Mat frameWithMarks(cv::Size size, const std::vector<Quad>& marks, double innerScale = 0.6);

// A square of side `side` centred on `centre`, turned by `degrees`, its corners clockwise.
Quad turnedSquare(cv::Point2d centre, double side, double degrees);

// The mono image of the frame loop: ink 255, paper 0.
cv::Mat inkOf(const cv::Mat& frame);

// The largest distance from a point of `found` (whole or fractional) to the nearest point of
// `truth`.
template <typename Point>
double cornerError(const std::array<Point, 4>& found, const Quad& truth) {
    double worst = 0;
    for (const Point& p : found) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const cv::Point& t : truth) nearest = std::min(nearest, cv::norm(cv::Point2d(p) - cv::Point2d(t)));
        worst = std::max(worst, nearest);
    }
    return worst;
}

// Animation frames of one colour each, told apart by colourOfFrame.
OverlayState solidFrames();
cv::Vec3b colourOfFrame(int k);

}  // namespace camar::test
