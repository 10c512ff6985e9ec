#pragma once

#include "support/corner_errors.h"
#include "vision/mark_detection.h"
#include "vision/mark_quad.h"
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

using FineQuad = std::array<cv::Point2f, 4>;

// A pen stroke drawn with a fine mark (frame coordinates, its width in pixels).
struct Stroke {
    cv::Point2f from, to;
    int width = 3;
};

// How a fine mark is drawn and lit. With `bulge`, each outer side bows out by that many pixels in
// its middle, as a line drawn by hand does; with `turn`, each outer side turns by that many
// degrees (alternately either way) within a twentieth of its length as it runs into its
// corners, as a pen does where it starts and stops, its ink still ending at the corners. The
// light scales the grey levels by `light` at the frame's left edge, falling off by `falloff` of
// it towards the right edge, before the noise.
struct Look {
    float bulge = 0;
    float turn = 0;
    float light = 1;
    float falloff = 0;
};

// A light 640 x 480 colour frame with a dark mark whose outer corners lie at `outer` to within
// 1/16 pixel: drawn 8 times finer and averaged down, so its edges fall between pixels as a
// camera's do. Its interior is the quad shrunk by 0.6 towards its centre. `strokes` are dark
// lines drawn with it. A little noise is added.
cv::Mat fineMarkFrame(const FineQuad& outer, const std::vector<Stroke>& strokes = {}, const Look& look = {});

// A square of side `side` centred on `centre`, turned by `degrees`, clockwise on the screen.
FineQuad turned(cv::Point2f centre, float side, double degrees);

// Animation frames of one colour each, told apart by colourOfFrame.
OverlayState solidFrames();
cv::Vec3b colourOfFrame(int k);

}  // namespace camar::test
