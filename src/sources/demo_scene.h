#pragma once

#include "sources/demo_paper.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace camar {

// The demo camera's scene: a sheet of paper with a hand-drawn mark (a thick dark frame around
// a light interior, 10 cm across) held in front of a camera above a cluttered wooden desk
// under uneven light. The sheet moves, turns and tilts, and leaves the view now and then; the
// motion repeats every kDemoPeriod frames and the sensor noise differs from frame to frame.
// Frame k is a function of k, the size and the style alone.
inline constexpr int kDemoPeriod = 300;

// How the sheet moves.
enum class DemoMotion {
    Wander,  // moves, turns and tilts, leaving the view to the top and later to the right
    Still,   // held still where it is in frame 20 of Wander; only the noise changes
    Glide,   // circles in view at about 4 pixels a frame (at 640 x 480), turning slowly
};

// How the scene is lit.
enum class DemoLight {
    Desk,   // a lamp at the top left and a gentle falloff to the corners
    Shade,  // a strong falloff away from the lamp and a soft-edged shadow band across the view
};

// Variations of the scene for measuring trackers; the default is the demo camera's scene.
// With a mark other than DemoMarkKind::HandDrawn the sheet's edges are rendered by averaging
// 4 x 4 samples a pixel, as a camera's sensor integrates light, so sub-pixel positions in the
// picture match demoMarkCorners.
struct DemoStyle {
    DemoMotion motion = DemoMotion::Wander;
    DemoLight light = DemoLight::Desk;
    DemoPaperStyle paper;
};

// Frame k of the scene at `size` (8-bit B, G, R). The camera's vertical field of view is the
// same at every size; a wider frame sees more of the desk.
cv::Mat renderDemoFrame(int k, cv::Size size, const DemoStyle& style = {});

// The mark's four outer corners in frame k, in frame coordinates (pixel centres at integers),
// clockwise from the corner that is top-left on the paper; empty when any of them lies outside
// the frame.
std::optional<std::array<cv::Point2f, 4>> demoMarkCorners(int k, cv::Size size, const DemoStyle& style = {});

}  // namespace camar
