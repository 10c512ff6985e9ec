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
using FineQuad = std::array<cv::Point2f, 4>;

constexpr int kFine = 8;  // the fine picture's pixels per frame pixel, each way

cv::Point fineVertex(cv::Point2f p) {
    // Frame pixel x covers fine pixels kFine x .. kFine x + kFine - 1, centred on kFine x + 3.5;
    // vertices carry 8 fractional bits.
    return {cvRound((kFine * p.x + 3.5f) * 256), cvRound((kFine * p.y + 3.5f) * 256)};
}

// A light frame with a dark mark whose outer corners lie at `outer` to within 1/16 pixel: drawn
// kFine times finer and averaged down, so its edges fall between pixels as a camera's do. Its
// interior is the quad shrunk by 0.6 towards its centre. `strokes` are dark lines drawn with it
// (frame coordinates). A little noise is added.
struct Stroke {
    cv::Point2f from, to;
    int width = 3;
};

// How the mark is drawn and lit. With `bulge`, each outer side bows out by that many pixels in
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

cv::Mat fineMarkFrame(const FineQuad& outer, const std::vector<Stroke>& strokes = {}, const Look& look = {}) {
    constexpr int kPoints = 200;  // along each outer side
    cv::Mat fine(kSize.height * kFine, kSize.width * kFine, CV_8UC1, cv::Scalar(210));
    const cv::Point2f centre = (outer[0] + outer[1] + outer[2] + outer[3]) * 0.25f;
    std::vector<std::vector<cv::Point>> ring(2);
    for (std::size_t k = 0; k < 4; ++k) {
        const cv::Point2f a = outer[k], b = outer[(k + 1) % 4];
        const cv::Point2f along = b - a;
        const auto length = static_cast<float>(cv::norm(along));
        const cv::Point2f out = cv::Point2f(along.y, -along.x) * (1.0f / length);
        const float sign = k % 2 == 0 ? 1.0f : -1.0f;
        const float hook = length * std::tan(look.turn * static_cast<float>(CV_PI) / 180);
        for (int i = 0; i < kPoints; ++i) {
            const float t = static_cast<float>(i) / kPoints;
            const float offset = look.bulge * std::sin(static_cast<float>(CV_PI) * t) +
                                 sign * hook * (t * std::exp(-20 * t) - (1 - t) * std::exp(-20 * (1 - t)));
            ring[0].push_back(fineVertex(a + along * t + out * offset));
        }
        ring[1].push_back(fineVertex(centre + (a - centre) * 0.6f));
    }
    cv::fillPoly(fine, ring, cv::Scalar(30), cv::LINE_8, 8);
    for (const Stroke& s : strokes)
        cv::line(fine, fineVertex(s.from), fineVertex(s.to), cv::Scalar(60), s.width * kFine, cv::LINE_8, 8);
    cv::Mat grey;
    cv::resize(fine, grey, kSize, 0, 0, cv::INTER_AREA);
    cv::Mat lit(kSize, CV_32FC1);
    for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
            const float level =
                look.light * (1 - look.falloff * static_cast<float>(x) / static_cast<float>(kSize.width - 1));
            lit.at<float>(y, x) = level * static_cast<float>(grey.at<uchar>(y, x));
        }
    }
    cv::Mat noise(kSize, CV_32FC1);
    cv::RNG(1).fill(noise, cv::RNG::NORMAL, 0, 3);
    lit += noise;
    lit.convertTo(grey, CV_8U);
    cv::Mat frame;
    cv::cvtColor(grey, frame, cv::COLOR_GRAY2BGR);
    return frame;
}

// A square of side `side` centred on `centre`, turned by `degrees`, clockwise on the screen.
FineQuad turned(cv::Point2f centre, float side, double degrees) {
    const double a = degrees * CV_PI / 180, h = side / 2.0;
    const cv::Point2d corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    FineQuad quad;
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2d c = corners[i];
        quad[i] = centre + cv::Point2f(cv::Point2d(c.x * std::cos(a) - c.y * std::sin(a),
                                                   c.x * std::sin(a) + c.y * std::cos(a)));
    }
    return quad;
}

// How far refined corners may lie from the true ones: the fixture inks the fine pixels its
// outline touches, which moves each side out by up to 1/16 pixel, and adds noise.
constexpr double kRefinedError = 0.2;
// Where a hand-drawn side turns into its corner, only a few pixels follow the corner.
constexpr double kHandDrawnError = 0.3;

double worstError(const MarkQuad& found, const FineQuad& truth) {
    double worst = 0;
    for (const cv::Point2f& p : found) {
        double nearest = 1e9;
        for (const cv::Point2f& t : truth) nearest = std::min(nearest, static_cast<double>(cv::norm(p - t)));
        worst = std::max(worst, nearest);
    }
    return worst;
}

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
// off the corner itself hides the few pixels that follow the corner's turn, so the corner is
// found from the edges beyond the stroke, less precisely.
TEST(SteadyTracking, StrokesAtAndNearAHandDrawnCornerDoNotMoveIt) {
    const HandCase& c = handDrawnMarks()[2];
    const FineQuad& m = c.mark;
    const cv::Point2f centre = (m[0] + m[1] + m[2] + m[3]) * 0.25f;
    const auto outwards = [&](cv::Point2f at, float length) {
        const cv::Point2f d = at - centre;
        return at + d * (length / static_cast<float>(cv::norm(d)));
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
    constexpr double kOnTheCorner = 0.6;
    const std::vector<StrokeCase> cases{
        {"a stroke off a side near a corner", {offSide(1, 2, 0.06f, 60)}, kHandDrawnError},
        {"strokes off both sides near a corner", {offSide(3, 2, 0.08f, 50), offSide(3, 0, 0.05f, 70)}, kHandDrawnError},
        {"strokes near three corners",
         {offSide(0, 1, 0.07f, 40), offSide(1, 0, 0.1f, 60), offSide(2, 3, 0.05f, 45)},
         kHandDrawnError},
        {"a stroke running off a corner", {{m[0], outwards(m[0], 80), 3}}, kOnTheCorner},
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
