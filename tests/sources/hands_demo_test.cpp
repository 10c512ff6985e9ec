#include "sources/demo_scene.h"
#include "support/corner_errors.h"
#include "vision/tick.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace camar {
namespace {

using test::worstError;

// A still demo mark drawn by hand, with strokes, which a finger slides onto and stays on.
struct FingerScene {
    std::string name;
    DemoLight light;
    DemoFingerPlace place;
    bool glove;
    double width;  // the finger's
    DemoPose pose;
};

// Checks that with the steady options and both hand options on, the mark is shown in every
// frame while the finger comes in and stays, every corner (the covered one too) within `limit`
// pixels of the truth.
void expectTrackedWithin(const FingerScene& scene, double limit) {
    SCOPED_TRACE(scene.name);
    const cv::Size size(640, 480);
    DemoStyle style;
    style.motion = DemoMotion::Still;
    style.light = scene.light;
    style.paper.mark = DemoMarkKind::HandDrawn;
    style.paper.hand = 2300;
    style.paper.strokes = true;
    style.finger.place = scene.place;
    style.finger.glove = scene.glove;
    style.finger.width = scene.width;
    style.pose = scene.pose;
    TickOptions options;
    options.refine = options.adaptive = options.steady = options.occlusion = options.holdThrough = true;
    OverlayState overlay;
    for (auto& picture : overlay.frames) picture = cv::Mat(64, 64, CV_8UC3, cv::Scalar(255, 0, 255));
    DemoRenderer renderer;
    // From before the finger comes in (frame 110 of its cycle) to well after it settles.
    for (int k = 100; k < 140; ++k) {
        const auto truth = demoMarkCorners(k, size, style);
        ASSERT_TRUE(truth) << k;
        cv::Mat frame = renderer.render(k, size, style);
        const TickResult result = runTick(frame, options, overlay);
        ASSERT_TRUE(result.mark && result.mark->ordered) << k;
        EXPECT_LE(worstError(*result.mark->ordered, *truth), limit) << k;
    }
}

// A dark glove across a side cuts the ring; the sides left in view bow, as sides drawn by hand
// do, by more than a pixel off their lines, and the mark is held all the same.
TEST(HandsOnDemoMarks, AGloveAcrossASideOfAMarkWhoseSidesBow) {
    expectTrackedWithin({"a glove across the left side",
                         DemoLight::Desk,
                         DemoFingerPlace::Side,
                         true,
                         2.2,
                         {0.087, 0.238, -0.729, -5.386, -1.762, 22.865}},
                        1.0);
}

// A finger over a corner, in shade, leaving the ring whole: the mark is still found, and the
// corner under the finger, which its sides' edges no longer reach, stays where the mark carries
// it rather than drifting to where the lines drawn out over the covered part of its bowing sides
// cross (5 to 18 pixels off). In the ticks the mark is held, the seen corners' noise moves it a
// little.
TEST(HandsOnDemoMarks, AFingerOverACornerOfAFoundMark) {
    expectTrackedWithin({"a finger over the bottom left corner",
                         DemoLight::Shade,
                         DemoFingerPlace::Corner,
                         false,
                         1.724,
                         {-0.278, -0.536, -0.572, -1.522, -0.369, 13.612}},
                        2.0);
}

}  // namespace
}  // namespace camar
