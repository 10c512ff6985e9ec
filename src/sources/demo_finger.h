#pragma once

#include <opencv2/core.hpp>

#include <optional>

namespace camar {

// Where a finger of the hand holding the sheet lies over the mark. The finger lies flat on the
// sheet and moves with it; it reaches in from beyond the sheet's edge, so it covers the sheet's
// edge and the desk beside it too.
enum class DemoFingerPlace {
    None,    // no finger (the default)
    Side,    // across the middle of the mark's bottom side (on the paper, where a hand holding
             // the sheet from below puts its thumb), at right angles to the side, its tip 1.25
             // ring thicknesses (measured there) past the side into the mark: across the ring
             // and a little into the light interior
    Corner,  // over the mark's bottom-left corner (on the paper), along the line halving the
             // corner's angle, its tip one finger width past the corner, so that it covers the
             // corner and about 0.7 finger widths of each side from it
};

// The finger: a capsule on the sheet (the points within half its width of a straight segment,
// so its tip is round), its far end 6 cm beyond the sheet's edge when it is fully in. Bare skin
// (B, G, R about 110, 145, 205, varying a little along it, with a nail) or a dark grey glove
// (about 45, 42, 40, nearly as dark as the mark's ink), shaded as a cylinder lit from the lamp
// at the top left of the view, with a soft shadow on the sheet down and to the right of it
// that takes up to 35 % of the light.
//
// Now and then: frame k is at m = (k + 40) mod kDemoFingerPeriod of the finger's cycle. In
// frames m = 0 .. 9 it slides in along its own length, its tip (m + 1) / 11 of the way from the
// sheet's edge to its place; in m = 10 .. 59 it is fully in; in m = 60 .. 69 it slides out the
// same way, (70 - m) / 11 of the way in; in m = 70 .. 149 it is away. With DemoMotion::Wander
// it is over the mark in frames 120 .. 169 and 270 .. 19 (mod kDemoPeriod), while the mark is
// in view. With `always` it is fully in in every frame.
struct DemoFinger {
    DemoFingerPlace place = DemoFingerPlace::None;
    bool glove = false;   // a dark glove instead of bare skin
    bool always = false;  // in every frame, instead of now and then
    // Centimetres across on the sheet: a thumb is 1.6 to 2.2. Widths beyond 3 cm cover more of
    // the side than a third and come near the side's corners; a width that is not positive draws
    // no finger.
    double width = 1.9;
};

inline constexpr int kDemoFingerPeriod = 150;

// The finger in one frame, on the sheet in paper pixels: the points within `radius` of the
// segment from `back` to `tipCentre`.
struct FingerOnSheet {
    cv::Point2d back;
    cv::Point2d tipCentre;
    double radius = 0;
};

// Where the finger lies in frame k on `hand`'s sheet; nothing for DemoFingerPlace::None, a width
// that is not positive, or in the away part of the cycle.
std::optional<FingerOnSheet> fingerOnSheet(int k, const DemoFinger& finger, unsigned hand);

// How the finger is seen: `sheetToFrame` maps paper pixels to frame pixels (centres at
// integers), `lamp` and `view` are unit directions towards the lamp and towards the camera in
// the sheet's axes (x and y along the paper's, z into the paper, away from the camera).
struct FingerView {
    cv::Matx33d sheetToFrame;
    cv::Vec3d lamp;
    cv::Vec3d view;
};

// Draws the finger and its shadow onto `frame` (8-bit B, G, R). A pixel within about a pixel of
// the finger's outline is the mean of 4 x 4 samples, as the sheet's mark is drawn: a sample whose
// point on the sheet's plane lies inside the finger takes the finger's colour there, any other the
// pixel's colour under the shadow at the pixel's centre. Any other pixel takes the finger's colour
// or the shadowed colour at its centre, both of which change smoothly.
void drawFinger(cv::Mat& frame, const FingerOnSheet& finger, const FingerView& view, bool glove);

// 255 at the pixels of a `size` frame whose centres, mapped onto the sheet's plane in front of
// the camera, lie inside the finger; 0 elsewhere. 8-bit single-channel.
cv::Mat fingerMask(cv::Size size, const FingerOnSheet& finger, const cv::Matx33d& sheetToFrame);

}  // namespace camar
