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

// A still hand-drawn demo mark as the user draws and holds it.
struct Scene {
    std::string name;
    unsigned hand;
    DemoLight light;
    bool strokes;
    DemoPose pose;
    DemoMotion motion = DemoMotion::Still;
    int first = 0;  // the first of the three frames checked
};

// Checks that in each of three frames of each scene, with refine and adaptive on, the mark
// is found with every corner within `limit` pixels of the truth.
void expectCornersWithin(const std::vector<Scene>& scenes, double limit) {
    const cv::Size size(640, 480);
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        DemoStyle style;
        style.motion = scene.motion;
        style.light = scene.light;
        style.paper.mark = DemoMarkKind::HandDrawn;
        style.paper.hand = scene.hand;
        style.paper.strokes = scene.strokes;
        style.pose = scene.pose;
        DemoRenderer renderer;
        for (int k = scene.first; k < scene.first + 3; ++k) {
            const auto truth = demoMarkCorners(k, size, style);
            ASSERT_TRUE(truth) << k;
            cv::Mat frame = renderer.render(k, size, style);
            TickOptions options;
            options.refine = options.adaptive = true;
            OverlayState state;
            const TickResult result = runTick(frame, options, state);
            ASSERT_TRUE(result.mark && result.mark->ordered) << k;
            EXPECT_LE(worstError(*result.mark->ordered, *truth), limit) << k;
        }
    }
}

// Marks held close, their rings thicker than their interiors are wide, so the edge points of a
// side must reach across the whole ink of the sides beside it to come near its corners; one in
// shade with a corner 4 pixels from the frame's bottom edge, where the corner model has only a
// small disc and must start near the corner.
TEST(HandDrawnDemoMarks, HeldCloseWithAThickRing) {
    expectCornersWithin(
        {{"in shade, a corner near the frame's edge",
          1018,
          DemoLight::Shade,
          false,
          {0, -0.28, 0.13, -0.55, 0.11, 13.15}},
         {"tilted back, with strokes", 1017, DemoLight::Desk, true, {0.08, 0.46, 0.09, 0.83, 0.78, 18.1}},
         {"turned, with strokes", 1007, DemoLight::Desk, true, {0.22, -0.05, 0, -2.83, 0.68, 17.8}}},
        1.0);
}

// Sides drawn by hand that run nearly straight into a corner, yet whose whole lines cross more
// than half a pixel off the ink's corner: the corner is where the ink's edges meet.
TEST(HandDrawnDemoMarks, SidesNearlyStraightIntoACorner) {
    expectCornersWithin({{"turned, tilted, a side straight into the top right corner",
                          1032,
                          DemoLight::Desk,
                          false,
                          {0.59, -0.41, 0.25, 4.1, -4.27, 24.07}},
                         {"tilted, with strokes, sides straight into the top left corner",
                          1001,
                          DemoLight::Desk,
                          true,
                          {-0.065, -0.12, -0.22, 3.08, 0.35, 16.6}}},
                        0.5);
}

// Sides drawn by hand whose ends run straight along their lines into a corner, and still turn in
// its last pixels: they wander off their lines elsewhere, so they were not ruled, and the corner
// is where the ink's edges meet, not where the sides' lines cross. (A corner a stroke covers
// scatters by a tenth of a pixel from frame to frame, hence the limit.)
TEST(HandDrawnDemoMarks, SidesStraightAtTheirEndsButNotRuled) {
    expectCornersWithin({{"in shade, turned, a stroke over the bottom left corner",
                          13022,
                          DemoLight::Shade,
                          true,
                          {-0.5449, -0.0397, 0.0071, 0.0357, 0.2743, 18.264}},
                         {"tilted, a stroke off the bottom right corner",
                          17023,
                          DemoLight::Desk,
                          true,
                          {-0.0315, -0.2891, 0.4183, -3.8976, -4.462, 24.645}},
                         {"turned and tilted, held far",
                          19025,
                          DemoLight::Desk,
                          true,
                          {-0.7034, -0.597, 0.1888, -3.6018, 4.5583, 32.894}}},
                        0.4);
}

// A stroke that continues a side past its corner, held close in shade with the corner near the
// frame's top edge: the edges beyond the stroke leave the corner free to slide along it, and the
// model of the ink and the stroke together, though less sure of it than in a whole disc, puts it
// back where the ink's edges meet.
TEST(HandDrawnDemoMarks, AStrokeContinuingASideNearTheFramesEdge) {
    expectCornersWithin({{"in shade, held close, a stroke up from the top right corner",
                          15006,
                          DemoLight::Shade,
                          true,
                          {-0.054, 0.0047, 0.0894, -0.2345, 0.0794, 13.445},
                          DemoMotion::Still,
                          6}},
                        0.6);
}

// A stroke as dark as the ink running off a corner ends in what looks like a corner of its own:
// the corner stays where the ink's edges meet.
TEST(HandDrawnDemoMarks, AStrokeAsDarkAsTheInkRunningOffACorner) {
    expectCornersWithin({{"gliding, a stroke off the bottom left corner",
                          1102,
                          DemoLight::Desk,
                          true,
                          {0.032, -0.073, 0.186, 2.76, -1.09, 19.19},
                          DemoMotion::Glide,
                          98}},
                        1.0);
}

// A stroke joined to a side near an acute corner bends that side's end, so that the lines
// through the sides' ends cross far beyond the corner, where the corner model, started there,
// finds no edges: it is started again from the crossing of the sides' whole lines, and the corner
// stays where the ink's edges meet.
TEST(HandDrawnDemoMarks, ASideBentNearAnAcuteCornerByAStrokeJoinedToIt) {
    expectCornersWithin({{"turned and tilted, a stroke joined near the bottom corner",
                          19022,
                          DemoLight::Desk,
                          true,
                          {0.7365, -0.576, -0.221, 7.105, 2.772, 26.28}}},
                        1.0);
}

// A stroke running off a corner of a large mark hides the few pixels where the sides turn into
// it, and straight edges fitted to what it leaves cross half a pixel or more off the corner; the
// model of the ink and the strokes, its edges turning into the corner, puts it where they meet.
// (The second mark's bottom left corner lies 15 pixels from the frame's edge, which cuts the wide
// disc the turns are fitted in: there the corner is a third of a pixel off.)
TEST(HandDrawnDemoMarks, SidesTurningIntoACornerAStrokeRunsOff) {
    expectCornersWithin({{"a black stroke off the top right corner",
                          1707,
                          DemoLight::Desk,
                          true,
                          {0.0363, -0.0521, -0.0307, 0.3781, -0.6773, 19.2195}},
                         {"a blue stroke off the top left corner, turned and tilted",
                          3530,
                          DemoLight::Desk,
                          true,
                          {-0.1119, -0.1946, -0.2114, 1.1465, -0.4647, 13.4428}}},
                        0.4);
}

// A stroke on a corner a few pixels from the frame's edge leaves the corner model too little of
// its disc to fit, and the sides' lines must tell where the corner is. A side drawn by hand
// wanders off its line, which then crosses the next one pixels off the corner; the lines through
// the sides' tips meet near it.
TEST(HandDrawnDemoMarks, ACoveredCornerAtTheFramesEdgeWhereNoModelFits) {
    expectCornersWithin({{"in shade, held close, a blue stroke on the bottom left corner",
                          3709,
                          DemoLight::Shade,
                          true,
                          {-0.2022, -0.5246, -0.4312, 0.1545, -0.5316, 13.0464}},
                         {"held close, a blue stroke on the bottom left corner",
                          3527,
                          DemoLight::Desk,
                          true,
                          {-0.1028, -0.0108, 0.0089, 0.1834, 0.1778, 13.4180}},
                         {"held close, a black stroke on the bottom right corner",
                          3933,
                          DemoLight::Desk,
                          true,
                          {0.1434, -0.1472, 0.3959, 1.1058, -0.4412, 13.8030}}},
                        1.2);
}

// A stroke as dark as the ink leaving a side a few pixels from a corner, askew, ends in a corner
// of ink whose edges run along the stroke, not the sides: the model, started off the corner, can
// settle there and use more of its disc than at the mark's own corner, which still counts.
TEST(HandDrawnDemoMarks, AStrokeLeavingASideNearACornerEndsInNoCornerOfTheMark) {
    expectCornersWithin({{"in shade, held close, a stroke off the left side near the top left corner",
                          4333,
                          DemoLight::Shade,
                          true,
                          {0.0121, -0.0181, -0.0760, 0, 0, 12.8794}}},
                        1.0);
}

// In shade, held close and tilted, a black stroke runs off the top left corner and another leaves a
// side beside it. The sides' turns could take up what the model misses of the strokes and
// carry the corner most of a pixel off; a turn sharper than a hand draws into a corner is not kept.
TEST(HandDrawnDemoMarks, StrokesHidingACornerDoNotTurnItsSidesAway) {
    expectCornersWithin({{"in shade, held close and tilted, strokes off and beside the top left corner",
                          7918,
                          DemoLight::Shade,
                          true,
                          {-0.0691, 0.6046, -0.1781, 1.5362, 0.6095, 13.1166}}},
                        0.4);
}

}  // namespace
}  // namespace camar
