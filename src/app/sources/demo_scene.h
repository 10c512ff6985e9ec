#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace camar {

// The demo camera's scene: a sheet of paper with a hand-drawn mark (a thick dark frame around
// a light interior, 10 cm across) held in front of a camera above a cluttered wooden desk
// under uneven light. The sheet moves, turns and tilts, and leaves the view now and then; the
// motion repeats every kDemoPeriod frames and the sensor noise differs from frame to frame.
// Frame k is a function of k and the size alone.
inline constexpr int kDemoPeriod = 300;

// Frame k of the scene at `size` (8-bit B, G, R). The camera's vertical field of view is the
// same at every size; a wider frame sees more of the desk.
cv::Mat renderDemoFrame(int k, cv::Size size);

// The mark's four outer corners in frame k, in frame coordinates, clockwise from the corner
// that is top-left on the paper; empty when any of them lies outside the frame.
std::optional<std::array<cv::Point2f, 4>> demoMarkCorners(int k, cv::Size size);

}  // namespace camar
