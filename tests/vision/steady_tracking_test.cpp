// The tick with the tracking options beyond the stored ones: refine, adaptive, steady, allMarks.
#include "mark_fixtures.h"
#include "vision/tick.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace camar {
namespace {

using test::colourOfFrame;
using test::Quad;

const cv::Size kSize(640, 480);
using test::fineMarkFrame;
using test::FineQuad;
using test::Look;
using test::Stroke;
using test::turned;
using test::worstError;

// How far refined corners may lie from the true ones: the fixture inks the fine pixels its
// outline touches, which moves each side out by up to 1/16 pixel, and adds noise.
constexpr double kRefinedError = 0.2;
// Where a hand-drawn side turns into its corner, only a few pixels follow the corner.
constexpr double kHandDrawnError = 0.3;

TickOptions refined() {
    TickOptions options;
    options.refine = true;
    return options;
}

struct RefineCase {
    std::string name;
    std::vector<Stroke> strokes;  // relative to the mark's centre
    double storedAtLeast;         // how far off the stored corner search is, at least
};

TEST(SteadyTracking, RefinedCornersLieOnTheTrueEdgesWhateverTouchesThem) {
    const cv::Point2f centre(318.4f, 236.7f);
    const FineQuad truth = turned(centre, 170.3f, 17.0);
    const cv::Point2f topRight = truth[1] - centre;
    const std::vector<RefineCase> cases{
        {"a clean mark", {}, 0},
        {"a stroke off one side",
         {{(truth[0] + truth[1]) * 0.5f - centre, (truth[0] + truth[1]) * 0.5f - centre + cv::Point2f(10, -60)}},
         0},
        {"a stroke grazing a side",
         {{truth[2] * 0.8f + truth[3] * 0.2f - centre, truth[2] * 0.5f + truth[3] * 0.5f - centre + cv::Point2f(0, 9)}},
         0},
        {"a stroke running off a corner", {{topRight, topRight * 1.35f}}, 8},
    };
    for (const RefineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Stroke> strokes;
        for (const Stroke& s : c.strokes) strokes.push_back({centre + s.from, centre + s.to, s.width});
        const cv::Mat frame = fineMarkFrame(truth, strokes);

        cv::Mat copy = frame.clone();
        OverlayState state = test::solidFrames();
        const TickResult stored = runTick(copy, TickOptions{}, state);
        ASSERT_TRUE(stored.mark && stored.mark->ordered);
        EXPECT_GE(worstError(*stored.mark->ordered, truth), c.storedAtLeast);

        copy = frame.clone();
        const TickResult result = runTick(copy, refined(), state);
        ASSERT_TRUE(result.mark && result.mark->ordered);
        EXPECT_LE(worstError(*result.mark->ordered, truth), kRefinedError);
        EXPECT_EQ(copy.at<cv::Vec3b>(cv::Point(centre)), colourOfFrame(2))
            << "the overlay is warped onto the refined corners";
    }
}

TEST(SteadyTracking, RefineReachesTheFramesEdgesAndSmallMarks) {
    const std::vector<std::pair<std::string, FineQuad>> cases{
        {"a corner a pixel from the frame's left edge", turned({88.0f, 240}, 150, 10)},
        {"a corner half a pixel from the frame's bottom edge", turned({400, 479.0f - 86.35f}, 150, 10)},
        {"the smallest mark the search takes", turned({320, 240}, 100, 5)},
    };
    for (const auto& [name, mark] : cases) {
        SCOPED_TRACE(name);
        cv::Mat frame = fineMarkFrame(mark);
        OverlayState state;
        const TickResult result = runTick(frame, refined(), state);
        ASSERT_TRUE(result.mark && result.mark->ordered);
        EXPECT_LE(worstError(*result.mark->ordered, mark), kRefinedError);
    }
}

// A hand-drawn mark: the lines of its sides cross off the ink's corners, yet the corners are
// found where the ink ends.
struct HandCase {
    FineQuad mark;
    Look look;
};

const std::vector<HandCase>& handDrawnMarks() {
    static const std::vector<HandCase> kCases{
        {turned({320, 240}, 170, 12), {2.5f, 0}},
        {turned({320, 240}, 170, 12), {-2.5f, 0}},
        {turned({300, 250}, 200, -20), {2, 8}},
        {turned({330, 230}, 150, 35), {-1.5f, -10}},
        {turned({320, 240}, 300, 5), {3, 10}},
        {turned({310, 240}, 120, -40), {1, 6}},
        {turned({340, 250}, 240, 27), {-3, -7, 0.7f, 0.3f}},
        // Sides that bow a little and run straight into their corners: their lines look straight
        // there, yet cross about half a pixel off the ink's corners.
        {turned({320, 240}, 170, 12), {0.5f, 0}},
    };
    return kCases;
}

TEST(SteadyTracking, RefinedCornersOfHandDrawnMarksLieWhereTheInkEnds) {
    for (const HandCase& c : handDrawnMarks()) {
        SCOPED_TRACE(testing::Message() << "bulge " << c.look.bulge << ", turn " << c.look.turn);
        for (const bool adaptive : {false, true}) {
            cv::Mat frame = fineMarkFrame(c.mark, {}, c.look);
            OverlayState state;
            TickOptions options = refined();
            options.adaptive = adaptive;
            const TickResult result = runTick(frame, options, state);
            ASSERT_TRUE(result.mark && result.mark->ordered);
            EXPECT_LE(worstError(*result.mark->ordered, c.mark), kHandDrawnError) << "adaptive " << adaptive;
        }
    }
}

// Whatever level the threshold cuts the ink at, and however the mark is lit, its refined corners
// stay where they are: every edge position comes from the grey levels.
TEST(SteadyTracking, TheThresholdAndTheLightDoNotMoveRefinedCorners) {
    for (const HandCase& c : handDrawnMarks()) {
        SCOPED_TRACE(testing::Message() << "bulge " << c.look.bulge << ", turn " << c.look.turn);
        const auto corners = [&](const Look& look, bool adaptive) {
            cv::Mat frame = fineMarkFrame(c.mark, {}, look);
            OverlayState state;
            TickOptions options = refined();
            options.adaptive = adaptive;
            const TickResult result = runTick(frame, options, state);
            EXPECT_TRUE(result.mark && result.mark->ordered);
            return result.mark && result.mark->ordered ? *result.mark->ordered : MarkQuad{};
        };
        Look dim = c.look;
        dim.light = 0.7f;
        dim.falloff = 0.2f;
        const MarkQuad otsu = corners(c.look, false);
        for (const MarkQuad& other : {corners(c.look, true), corners(dim, false), corners(dim, true)}) {
            for (std::size_t k = 0; k < 4; ++k) EXPECT_LE(cv::norm(other[k] - otsu[k]), 0.05) << k;
        }
    }
}

// A pen stroke touching a hand-drawn side near a corner does not move the corner. One running
// off the corner itself, however wide and whichever way, hides the few pixels that follow the
// corner's turn, so the corner is found less precisely (the model of corner and stroke together
// keeps it within 0.45 pixels here; the edges beyond the stroke alone, up to 0.64).
TEST(SteadyTracking, StrokesAtAndNearAHandDrawnCornerDoNotMoveIt) {
    const HandCase& c = handDrawnMarks()[2];
    const FineQuad& m = c.mark;
    const cv::Point2f centre = (m[0] + m[1] + m[2] + m[3]) * 0.25f;
    // The point `length` pixels from `at` away from the mark's centre, turned by `degrees`.
    const auto outwards = [&](cv::Point2f at, float length, double degrees = 0) {
        const cv::Point2f d = at - centre;
        const double a = degrees * CV_PI / 180, cosine = std::cos(a), sine = std::sin(a);
        const cv::Point2f turned(static_cast<float>(cosine * d.x - sine * d.y),
                                 static_cast<float>(sine * d.x + cosine * d.y));
        return at + turned * (length / static_cast<float>(cv::norm(d)));
    };
    const auto offSide = [&](std::size_t corner, std::size_t next, float share, float length) {
        const cv::Point2f at = m[corner] + (m[next] - m[corner]) * share;
        const cv::Point2f side = m[next] - m[corner];
        cv::Point2f normal = cv::Point2f(side.y, -side.x) * (1.0f / static_cast<float>(cv::norm(side)));
        if (normal.dot(at - centre) < 0) normal = -normal;
        return Stroke{at, at + normal * length, 3};
    };
    struct StrokeCase {
        std::string name;
        std::vector<Stroke> strokes;
        double error;
    };
    constexpr double kOnTheCorner = 0.45;
    const std::vector<StrokeCase> cases{
        {"a stroke off a side near a corner", {offSide(1, 2, 0.06f, 60)}, kHandDrawnError},
        {"strokes off both sides near a corner", {offSide(3, 2, 0.08f, 50), offSide(3, 0, 0.05f, 70)}, kHandDrawnError},
        {"strokes near three corners",
         {offSide(0, 1, 0.07f, 40), offSide(1, 0, 0.1f, 60), offSide(2, 3, 0.05f, 45)},
         kHandDrawnError},
        {"a stroke running off a corner", {{m[0], outwards(m[0], 80), 3}}, kOnTheCorner},
        {"a wide stroke running off a corner", {{m[1], outwards(m[1], 60), 7}}, kOnTheCorner},
        {"a stroke running off a corner askew", {{m[3], outwards(m[3], 70, 35), 4}}, kOnTheCorner},
        {"a stroke near a corner and one off the next corner",
         {offSide(1, 2, 0.06f, 60), {m[2], outwards(m[2], 70), 4}},
         kOnTheCorner},
    };
    for (const StrokeCase& sc : cases) {
        SCOPED_TRACE(sc.name);
        cv::Mat frame = fineMarkFrame(m, sc.strokes, c.look);
        OverlayState state;
        const TickResult result = runTick(frame, refined(), state);
        ASSERT_TRUE(result.mark && result.mark->ordered);
        EXPECT_LE(worstError(*result.mark->ordered, m), sc.error);
    }
}

// The marks the stored noise filter or mark test refuses although they are plainly there: one
// held close, and ones with something joined to the ring that enlarges the region's rectangle.
// Any tracking option finds them; with refine their corners are exact.
TEST(SteadyTracking, TrackingOptionsFindMarksHeldCloseOrJoinedToStrokes) {
    const FineQuad close = turned({320, 240}, 396, 5);  // 9 tenths of the frame's height
    const FineQuad mark = turned({300, 250}, 170, 14);
    const cv::Point2f topRight = mark[1], bottomLeft = mark[3];
    const cv::Point2f leftMiddle = (mark[0] + mark[3]) * 0.5f;
    const std::vector<std::pair<std::string, cv::Mat>> cases{
        {"a mark filling 9 tenths of the frame's height", fineMarkFrame(close)},
        {"a stroke joined to a corner", fineMarkFrame(mark, {{topRight, topRight + cv::Point2f(130, -100), 5}})},
        {"a finger joined to a side", fineMarkFrame(mark, {{leftMiddle, leftMiddle + cv::Point2f(-150, 60), 24}})},
        {"strokes joined at two corners", fineMarkFrame(mark, {{topRight, topRight + cv::Point2f(90, -40), 4},
                                                               {bottomLeft, bottomLeft + cv::Point2f(-60, 120), 4}})},
    };
    const auto justOne = [](bool TickOptions::*option) {
        TickOptions options;
        options.*option = true;
        return options;
    };
    for (const auto& [name, frame] : cases) {
        SCOPED_TRACE(name);
        const FineQuad& truth = name == cases.front().first ? close : mark;
        const cv::Point2f centre = (truth[0] + truth[1] + truth[2] + truth[3]) * 0.25f;
        cv::Mat copy = frame.clone();
        OverlayState state;
        EXPECT_FALSE(runTick(copy, TickOptions{}, state).mark) << "the stored options refuse it";
        for (bool TickOptions::*option :
             {&TickOptions::refine, &TickOptions::adaptive, &TickOptions::steady, &TickOptions::allMarks}) {
            copy = frame.clone();
            OverlayState fresh;
            const TickResult result = runTick(copy, justOne(option), fresh);
            ASSERT_TRUE(result.mark && result.mark->ordered);
            const MarkQuad& found = *result.mark->ordered;
            EXPECT_GE(cv::pointPolygonTest(std::vector<cv::Point2f>(found.begin(), found.end()), centre, false), 0);
            if (option == &TickOptions::refine) {
                EXPECT_LE(worstError(found, truth), kRefinedError);
            }
        }
    }
}

// Neither the paper inside a dark surround nor a ring too thin, too thick or round passes for a
// mark when the options lift the noise filter's upper limit. (The adaptive threshold is left
// off: against the local mean the middle of a large dark square is paper, and it is a ring.)
TEST(SteadyTracking, TrackingOptionsStillRefuseWhatIsNoMark) {
    const auto sheet = [] { return cv::Mat(kSize, CV_8UC3, cv::Scalar::all(210)); };
    std::vector<std::pair<std::string, cv::Mat>> cases;
    cases.emplace_back("the sheet framed by a dark desk", sheet());
    cv::rectangle(cases.back().second, cv::Rect(0, 0, 640, 480), cv::Scalar::all(40), 30);
    cases.emplace_back("a thin outline", sheet());
    cv::rectangle(cases.back().second, cv::Rect(200, 120, 240, 240), cv::Scalar::all(30), 6);
    cases.emplace_back("a dark square with a small hole", sheet());
    cv::rectangle(cases.back().second, cv::Rect(170, 90, 300, 300), cv::Scalar::all(30), cv::FILLED);
    cv::rectangle(cases.back().second, cv::Rect(305, 225, 30, 30), cv::Scalar::all(210), cv::FILLED);
    cases.emplace_back("a round ring", sheet());
    cv::circle(cases.back().second, {320, 240}, 120, cv::Scalar::all(30), 50);
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        cv::Mat copy = input.clone();
        OverlayState state;
        TickOptions options;
        options.refine = options.steady = options.allMarks = true;
        EXPECT_TRUE(runTick(copy, options, state).marks.empty());
    }
}

// A mark in strong falloff: the light drops from full on the left to a quarter on the right, and
// a shadow band 60 pixels wide, its edges soft as a shadow's are, darkens a strip across the
// mark to half.
cv::Mat shadedFrame(const FineQuad& mark) {
    cv::Mat frame = fineMarkFrame(mark);
    cv::Mat light(kSize, CV_32FC3);
    for (int y = 0; y < kSize.height; ++y) {
        const double band = 1.0 / (1.0 + std::exp((std::abs(y - 230) - 30) / 6.0));
        for (int x = 0; x < kSize.width; ++x) {
            const double level = (1.0 - 0.75 * x / (kSize.width - 1)) * (1.0 - 0.5 * band);
            light.at<cv::Vec3f>(y, x) = cv::Vec3f::all(static_cast<float>(level));
        }
    }
    frame.convertTo(frame, CV_32FC3);
    frame = frame.mul(light);
    frame.convertTo(frame, CV_8UC3);
    return frame;
}

TEST(SteadyTracking, AdaptiveThresholdKeepsAMarkInShadeThatOtsuLoses) {
    const FineQuad truth = turned({400, 250}, 160, -12);
    const cv::Mat frame = shadedFrame(truth);
    cv::Mat copy = frame.clone();
    OverlayState state;
    const TickResult stored = runTick(copy, TickOptions{}, state);
    EXPECT_TRUE(!stored.mark || worstError(*stored.mark->ordered, truth) > 5) << "the global threshold loses the mark";

    TickOptions options = refined();
    options.adaptive = true;
    copy = frame.clone();
    const TickResult result = runTick(copy, options, state);
    ASSERT_TRUE(result.mark && result.mark->ordered);
    EXPECT_LE(worstError(*result.mark->ordered, truth), 0.3);
}

TEST(SteadyTracking, AllMarksGetTheOverlay) {
    const std::vector<std::vector<Quad>> scenes{
        {test::turnedSquare({170, 130}, 120, 5), test::turnedSquare({470, 330}, 120, -8)},
        {test::turnedSquare({120, 120}, 110, 5), test::turnedSquare({480, 130}, 110, 12),
         test::turnedSquare({300, 350}, 110, -3)},
    };
    for (const auto& marks : scenes) {
        SCOPED_TRACE(marks.size());
        for (const bool all : {false, true}) {
            cv::Mat frame = test::frameWithMarks(kSize, marks);
            OverlayState state = test::solidFrames();
            TickOptions options;
            options.allMarks = all;
            const TickResult result = runTick(frame, options, state);
            ASSERT_EQ(result.marks.size(), all ? marks.size() : 1u);
            ASSERT_TRUE(result.mark);
            EXPECT_EQ(result.mark->index, result.marks.front().index);
            int covered = 0;
            for (const Quad& q : marks) covered += frame.at<cv::Vec3b>((q[0] + q[2]) / 2) == colourOfFrame(1);
            EXPECT_EQ(covered, all ? static_cast<int>(marks.size()) : 1)
                << "one animation frame for all marks of a tick";
            EXPECT_EQ(state.frameNo, 1);
        }
    }
}

TEST(SteadyTracking, SteadyHoldsAMissedMarkForThreeTicks) {
    const FineQuad truth = turned({320, 240}, 160, 8);
    const cv::Mat withMark = fineMarkFrame(truth), without(kSize, CV_8UC3, cv::Scalar::all(210));
    TickOptions options = refined();
    options.steady = true;
    OverlayState state = test::solidFrames();
    cv::Mat frame = withMark.clone();
    ASSERT_TRUE(runTick(frame, options, state).mark);
    for (int missed = 1; missed <= 4; ++missed) {
        frame = without.clone();
        const TickResult result = runTick(frame, options, state);
        ASSERT_TRUE(result.drawn);
        if (missed > 3) {
            EXPECT_FALSE(result.mark);
            EXPECT_EQ(frame.at<cv::Vec3b>(240, 320), cv::Vec3b(210, 210, 210));
            continue;
        }
        ASSERT_TRUE(result.mark) << missed;
        EXPECT_TRUE(result.mark->held);
        EXPECT_EQ(result.mark->index, -1);
        EXPECT_LE(worstError(*result.mark->ordered, truth), kRefinedError);
        EXPECT_EQ(frame.at<cv::Vec3b>(240, 320), colourOfFrame(1 + missed)) << "the overlay stays on the held mark";
    }
}

// Corners followed in a large frame mean nothing in a small one: the filter restarts and no
// mark is held outside the new frame.
TEST(SteadyTracking, SteadyRestartsWhenTheFrameSizeChanges) {
    TickOptions options;
    options.steady = true;
    OverlayState state = test::solidFrames();
    cv::Mat large = test::frameWithMarks({1920, 1080}, {test::turnedSquare({1500, 800}, 200, 10)});
    ASSERT_TRUE(runTick(large, options, state).mark);
    cv::Mat small(48, 64, CV_8UC3, cv::Scalar::all(210));
    const TickResult result = runTick(small, options, state);
    ASSERT_TRUE(result.drawn);
    EXPECT_TRUE(result.marks.empty());
    EXPECT_TRUE(state.tracks.empty());
}

}  // namespace
}  // namespace camar
