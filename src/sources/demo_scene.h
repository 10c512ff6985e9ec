#pragma once

#include "sources/demo_finger.h"
#include "sources/demo_paper.h"

#include <opencv2/core.hpp>

#include <array>
#include <map>
#include <optional>
#include <tuple>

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

// Where the sheet is held in the camera's coordinates: turned about the view axis and tilted
// about the paper's horizontal (tiltX) and vertical (tiltY) axes, in radians, with the centre of
// its mark at (x, y, z) cm, x to the right, y down, z along the view (0, 0 is the frame's
// centre). The camera's focal length is 1.15 frame heights, so the 10 cm mark seen face on at
// z cm is 11.5 / z frame heights across.
struct DemoPose {
    double turn = 0;
    double tiltX = 0;
    double tiltY = 0;
    double x = 0;
    double y = 0;
    double z = 37;
};

// Variations of the scene for measuring trackers; the default is the demo camera's scene.
// The mark and the paper around it are rendered by averaging 4 x 4 samples a pixel, as a
// camera's sensor integrates light, so sub-pixel positions in the picture match demoMarkCorners.
struct DemoStyle {
    DemoMotion motion = DemoMotion::Wander;
    DemoLight light = DemoLight::Desk;
    DemoPaperStyle paper;
    // Still: the sheet is held here instead of where it is in frame 20 of Wander. Glide: the mark
    // circles about here on an ellipse 12 x 10 cm across at 37 cm (in proportion to z, so it
    // moves about 4 pixels a frame at 480 lines wherever it is), turning slowly, instead of
    // about the view's axis tilted by 0.2 and -0.15. Wander ignores it.
    std::optional<DemoPose> pose;
    // A finger over the mark, drawn over the sheet before the light, the lens's softness and the
    // noise touch the frame, so that it is lit, softened and noisy as the rest; with the finger
    // away a frame is the same as without it.
    DemoFinger finger;
};

// Draws frames of the scene. It keeps what every frame of one size and light shares (the desk,
// the light over it, the paper without strokes), so that each frame draws only what moves.
// Whoever renders owns one: a renderer is never shared between threads, and what it keeps goes
// with it.
class DemoRenderer {
public:
    // Frame k of the scene at `size` (8-bit B, G, R). The camera's vertical field of view is the
    // same at every size; a wider frame sees more of the desk. The same as renderDemoFrame.
    cv::Mat render(int k, cv::Size size, const DemoStyle& style = {});

private:
    struct Backdrop {
        cv::Mat desk;
        cv::Mat light;
    };
    const Backdrop& backdrop(cv::Size size, DemoLight light);

    std::map<std::tuple<int, int, DemoLight>, Backdrop> backdrops;
    cv::Mat plainPaper;
};

// Frame k of the scene at `size`, drawn by a renderer of its own: for a frame or two; a run of
// frames is drawn faster by one DemoRenderer.
cv::Mat renderDemoFrame(int k, cv::Size size, const DemoStyle& style = {});

// The mark's four outer corners in frame k, in frame coordinates (pixel centres at integers),
// clockwise from the corner that is top-left on the paper; empty when any of them lies outside
// the frame.
std::optional<std::array<cv::Point2f, 4>> demoMarkCorners(int k, cv::Size size, const DemoStyle& style = {});

// The pixels of a `size` frame the finger covers in frame k: 255 where a pixel's centre, mapped
// onto the sheet's plane in front of the camera, lies inside the finger, else 0; 8-bit
// single-channel. The renderer draws by the same outline, and also tints the pixels along it whose
// centres lie just outside. All 0 when the style has no finger or the finger is away in frame k.
cv::Mat demoFingerMask(int k, cv::Size size, const DemoStyle& style);

}  // namespace camar
