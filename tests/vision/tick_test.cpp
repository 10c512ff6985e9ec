/*
 * Feeds synthetic frames holding dark marks, plain blocks or nothing into runTick and checks the
 * displayed image, the regions, the mark found and the animation counter. Many checks read single
 * pixels: the overlay frames come from solidFrames, so comparing one pixel with colourOfFrame(n)
 * tells which frame was warped and where. runTick can draw into the frame it is given, so tests
 * that need the captured picture later clone it before the call. OverlayState outlives a tick, and
 * several tests run consecutive ticks on one state to see what carries over. The option paths
 * share one parameterised test driven by a table.
 */
#include "vision/tick.h"
#include "mark_fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace camar {
namespace {

using test::colourOfFrame;
using test::Quad;

const cv::Size kSize(640, 480);
const Quad kMark = test::turnedSquare({300, 220}, 160, 20);

cv::Mat markFrame() { return test::frameWithMarks(kSize, {kMark}); }

// Size and type are compared first because cv::norm raises an error on mismatched images; the
// short circuit turns a mismatch into a plain false. NORM_INF is the largest absolute channel
// difference, so 0 means that every value is equal.
bool samePixels(const cv::Mat& a, const cv::Mat& b) {
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

// The image must be 8-bit with three channels, since at<cv::Vec3b> does not convert. The point is
// (x, y) and the result is in blue, green, red order.
cv::Vec3b at(const cv::Mat& image, cv::Point p) { return image.at<cv::Vec3b>(p); }

TEST(Tick, StoredOptionsWithoutAMarkShowTheFrameUnchanged) {
    cv::Mat frame = test::frameWithMarks(kSize, {});
    cv::rectangle(frame, cv::Rect(100, 100, 120, 80), cv::Scalar::all(0), cv::FILLED);
    const cv::Mat before = frame.clone();
    OverlayState state = test::solidFrames();
    const TickResult result = runTick(frame, TickOptions{}, state);
    ASSERT_TRUE(result.drawn);
    EXPECT_TRUE(samePixels(result.display, before));
    // A region's width and height are last pixel minus first: the block fills columns 100 to 219,
    // giving 119, and rows 100 to 179, giving 79.
    EXPECT_EQ(result.regions, (std::vector<cv::Rect>{{100, 100, 119, 79}}));
    EXPECT_FALSE(result.mark);
    EXPECT_EQ(state.frameNo, 0);
}

TEST(Tick, StoredOptionsWarpTheAnimationOntoTheMark) {
    cv::Mat frame = markFrame();
    const cv::Mat before = frame.clone();
    OverlayState state = test::solidFrames();
    const TickResult result = runTick(frame, TickOptions{}, state);
    ASSERT_TRUE(result.drawn);
    ASSERT_TRUE(result.mark);
    EXPECT_EQ(result.mark->index, 0);
    MarkCorners found = result.mark->corners;
    // The corners are relative to the mark's rectangle, so its top-left is added before comparing
    // them with kMark. The ordered corners below are already in frame coordinates and need no
    // shift.
    for (cv::Point& p : found) p += result.mark->rect.tl();
    EXPECT_LE(test::cornerError(found, kMark), 3.0);
    ASSERT_TRUE(result.mark->ordered);
    EXPECT_LE(test::cornerError(*result.mark->ordered, kMark), 3.0);
    // Comparing data pointers proves that both images share one pixel buffer; equal contents alone
    // would also pass for a copy.
    EXPECT_EQ(result.display.data, frame.data) << "the display shows the frame itself";
    EXPECT_EQ(at(frame, {300, 220}), colourOfFrame(1));
    EXPECT_EQ(at(frame, {20, 20}), at(before, {20, 20}));
    EXPECT_EQ(state.frameNo, 1);
}

// Starts from default options, so a table row states only what it changes. The parameter is a
// plain function pointer, which only lambdas without captures convert to.
TickOptions with(void (*change)(TickOptions&)) {
    TickOptions options;
    change(options);
    return options;
}

// A tenth of the way along the diagonal from corner 0 to corner 2. kMark must stay defined above
// this line, because namespace-scope objects are initialised in order of definition.
const cv::Point kInkPixel = (kMark[0] * 9 + kMark[2]) / 10;  // on the mark's dark frame
const cv::Point kPaperPixel(20, 20);

// What one option path's check sees once the tick has run on a copy of the mark frame.
struct PathRun {
    // The references point at locals of the test body, so a PathRun is valid only during the check
    // call. `original` is the untouched picture and `frame` the one the tick may have drawn on.
    const cv::Mat& original;
    const cv::Mat& frame;
    const TickResult& result;
    const OverlayState& state;
};

// One option path: the options that select it, whether the animation holds frames, and what the
// tick must show.
struct PathCase {
    std::string name;
    std::string shows;
    TickOptions options;
    bool animated;
    // Must return void, as the ASSERT macros need; a failed ASSERT leaves the check, not the
    // calling test body.
    void (*check)(const PathRun&);
};

const PathCase kPaths[] = {
    {"BinaryOff", "the frame as captured, never flipped",
     with([](TickOptions& o) { o.CBBinary = false, o.CBVFlip = true; }), false,
     [](const PathRun& run) {
         EXPECT_TRUE(run.result.drawn);
         // CBVFlip is on in this row, so equality with the original also shows that the flip is
         // skipped.
         EXPECT_TRUE(samePixels(run.result.display, run.original));
         EXPECT_TRUE(run.result.regions.empty());
     }},
    {"LabelingOff", "Otsu's black and white, not inverted", with([](TickOptions& o) { o.CBLabeling = false; }), false,
     [](const PathRun& run) {
         ASSERT_TRUE(run.result.drawn);
         // Dark ink stays black and paper white here; the TrackingOff row expects the opposite
         // values at the same two pixels.
         EXPECT_EQ(at(run.result.display, kInkPixel), cv::Vec3b(0, 0, 0));
         EXPECT_EQ(at(run.result.display, kPaperPixel), cv::Vec3b(255, 255, 255));
         EXPECT_FALSE(run.result.mark);
     }},
    {"TrackingOff", "the inverted view with red and green rectangles, no overlay",
     with([](TickOptions& o) { o.CBMarkTracking = false; }), true,
     [](const PathRun& run) {
         const TickResult& r = run.result;
         ASSERT_TRUE(r.drawn);
         // The rectangles and the inversion go to a separate display image, leaving the frame
         // itself untouched.
         EXPECT_TRUE(samePixels(run.frame, run.original));
         ASSERT_EQ(r.regions.size(), 1u);
         ASSERT_EQ(r.inner.size(), 1u);
         const cv::Rect outer = r.regions[0], inner = r.inner[0];
         EXPECT_EQ(at(r.display, kInkPixel), cv::Vec3b(255, 255, 255));
         EXPECT_EQ(at(r.display, kPaperPixel), cv::Vec3b(0, 0, 0));
         EXPECT_EQ(at(r.display, {outer.x, outer.y + outer.height / 3}), cv::Vec3b(0, 0, 255));
         // The far edge is at x + width, not one less, because a region's width is already one
         // below its pixel count: x 100 with width 119 ends on pixel 219.
         EXPECT_EQ(at(r.display, {outer.x + outer.width, outer.y + outer.height + 0}), cv::Vec3b(0, 0, 255));
         EXPECT_EQ(at(r.display, {inner.x + inner.width / 2, inner.y}), cv::Vec3b(0, 255, 0));
         EXPECT_EQ(at(r.display, {inner.x + inner.width / 2, inner.y + inner.height}), cv::Vec3b(0, 255, 0));
         EXPECT_FALSE(r.mark);
         // The state holds animation frames in this row, so a counter still at 0 shows that having
         // frames is not enough to advance it.
         EXPECT_EQ(run.state.frameNo, 0);
     }},
    {"MarkSearchOff", "the plain frame", with([](TickOptions& o) { o.CBFindMark = false; }), false,
     [](const PathRun& run) {
         EXPECT_TRUE(samePixels(run.result.display, run.original));
         EXPECT_FALSE(run.result.mark);
     }},
    {"OverlayOff", "the corners annotated, the animation paused", with([](TickOptions& o) { o.CBMV = false; }), false,
     [](const PathRun& run) {
         const TickResult& r = run.result;
         ASSERT_TRUE(r.mark);
         EXPECT_FALSE(r.mark->ordered);
         EXPECT_EQ(run.state.frameNo, 0);
         const cv::Point corner = r.mark->corners[0] + r.mark->rect.tl();
         // Pure blue in channel order, two pixels to the right of the first corner, is the
         // annotation drawn into the frame.
         EXPECT_EQ(at(run.frame, corner + cv::Point(2, 0)), cv::Vec3b(255, 0, 0));
         EXPECT_EQ(at(run.frame, {325, 220}), at(run.original, {325, 220})) << "no overlay";
     }},
    {"FlipOn", "the overlay lands on the mark as flipped", with([](TickOptions& o) { o.CBVFlip = true; }), true,
     [](const PathRun& run) {
         ASSERT_TRUE(run.result.mark);
         Quad flipped;
         // A vertical flip sends row y to height - 1 - y, so the mark's centre row 220 becomes 480
         // - 1 - 220 = 259, the row sampled below.
         for (std::size_t i = 0; i < 4; ++i) flipped[i] = {kMark[i].x, kSize.height - 1 - kMark[i].y};
         ASSERT_TRUE(run.result.mark->ordered);
         EXPECT_LE(test::cornerError(*run.result.mark->ordered, flipped), 3.0);
         EXPECT_EQ(at(run.frame, {300, kSize.height - 1 - 220}), colourOfFrame(1));
     }},
};

class TickPath : public ::testing::TestWithParam<PathCase> {};

// Supplies the last part of each test's name in place of a number. GoogleTest requires these to be
// unique and made of letters, digits and underscores, which limits what PathCase::name may hold.
std::string pathName(const ::testing::TestParamInfo<PathCase>& path) { return path.param.name; }

TEST_P(TickPath, ShowsWhatItShould) {
    const PathCase& path = GetParam();
    SCOPED_TRACE(path.shows);
    const cv::Mat original = markFrame();
    cv::Mat frame = original.clone();
    // Rows that are not animated run with a default state, so their checks cannot rely on overlay
    // frames.
    OverlayState state = path.animated ? test::solidFrames() : OverlayState{};
    const TickResult result = runTick(frame, path.options, state);
    path.check({original, frame, result, state});
}

INSTANTIATE_TEST_SUITE_P(Tick, TickPath, ::testing::ValuesIn(kPaths), pathName);

// Dark rectangles filled with `sizes` pixels (their rectangles are one less each way).
cv::Mat frameWithBlocks(const std::vector<cv::Rect>& blocks) {
    cv::Mat frame(kSize, CV_8UC3, cv::Scalar::all(200));
    for (const cv::Rect& b : blocks) cv::rectangle(frame, b, cv::Scalar::all(0), cv::FILLED);
    return frame;
}

TEST(Tick, NoiseFilterKeepsRegionsOfPlausibleSize) {
    // Sizes sit at the filter's edges: 32 pixels give a region of 31, which is kept, while 31 give
    // 30, which is dropped in either direction. The 514-wide block gives 513, just over four
    // fifths of 640, and is dropped; the 270-high one is kept.
    const cv::Mat frame = frameWithBlocks(
        {{20, 20, 32, 32}, {100, 20, 31, 32}, {200, 20, 32, 31}, {60, 100, 514, 40}, {30, 200, 40, 270}});
    const std::vector<cv::Rect> kept{{20, 20, 31, 31}, {30, 200, 39, 269}};
    const std::vector<cv::Rect> all{
        {20, 20, 31, 31}, {100, 20, 30, 31}, {200, 20, 31, 30}, {60, 100, 513, 39}, {30, 200, 39, 269}};
    for (const bool noise : {true, false}) {
        cv::Mat copy = frame.clone();
        OverlayState state;
        TickOptions options;
        options.CBNoise = noise;
        EXPECT_EQ(runTick(copy, options, state).regions, noise ? kept : all);
    }
    // 385 filled rows give a region 384 high, exactly four fifths of 480, so the upper limit
    // itself is excluded.
    cv::Mat tall = frameWithBlocks({{30, 50, 40, 385}});
    OverlayState state;
    EXPECT_TRUE(runTick(tall, TickOptions{}, state).regions.empty()) << "384 high is dropped at 480";
}

TEST(Tick, OnlyTheFirstMarkInRegionOrderIsProcessed) {
    const Quad upper = test::turnedSquare({470, 130}, 150, 10), lower = test::turnedSquare({170, 330}, 150, -10);
    // The lower mark is passed first, yet the upper one must come out as index 0: position in the
    // frame decides, not drawing order.
    cv::Mat frame = test::frameWithMarks(kSize, {lower, upper});
    OverlayState state = test::solidFrames();
    const TickResult r = runTick(frame, TickOptions{}, state);
    ASSERT_TRUE(r.mark);
    EXPECT_EQ(r.mark->index, 0);
    EXPECT_LE(test::cornerError(*r.mark->ordered, upper), 3.0);
    EXPECT_EQ(at(frame, {470, 130}), colourOfFrame(1));
    EXPECT_EQ(at(frame, {170, 330}), cv::Vec3b(200, 200, 200));
}

TEST(Tick, AnimationAdvancesOnlyWhileTheAnimationIsWarpedOntoAMark) {
    const cv::Mat withMark = markFrame(), withoutMark = test::frameWithMarks(kSize, {});
    OverlayState state = test::solidFrames();
    // Clones the input so that it can be reused, while `state` is captured by reference and
    // carries over between calls. The returned pixel is the mark's centre after drawing. Source 0
    // selects the animation and 1 the picture.
    auto tick = [&](const cv::Mat& input, int source) {
        cv::Mat frame = input.clone();
        TickOptions options;
        options.CBoxSource = source;
        runTick(frame, options, state);
        return at(frame, {300, 220});
    };
    // The loop has 25 frames: ticks 1 to 25 show frames 1 to 25, the counter then wraps to 0, and
    // the next tick shows frame 1 again.
    for (int n = 1; n <= 25; ++n) ASSERT_EQ(tick(withMark, 0), colourOfFrame(n)) << n;
    EXPECT_EQ(state.frameNo, 0);
    EXPECT_EQ(tick(withMark, 0), colourOfFrame(1));
    tick(withoutMark, 0);
    EXPECT_EQ(state.frameNo, 1);
    state.picture = cv::Mat(60, 60, CV_8UC3, cv::Scalar(9, 8, 7));
    EXPECT_EQ(tick(withMark, 1), cv::Vec3b(9, 8, 7));
    EXPECT_EQ(state.frameNo, 1);
    EXPECT_EQ(tick(withMark, 0), colourOfFrame(2)) << "resumes where it stopped";
}

TEST(Tick, BadFramesGiveADefinedResult) {
    OverlayState state = test::solidFrames();
    cv::Mat empty;
    EXPECT_FALSE(runTick(empty, TickOptions{}, state).drawn);
    cv::Mat grey(100, 100, CV_8UC1, cv::Scalar(0));
    EXPECT_FALSE(runTick(grey, TickOptions{}, state).drawn);
    for (const int side : {1, 2}) {
        for (const bool tracking : {true, false}) {
            cv::Mat tiny(side, side, CV_8UC3, cv::Scalar(10, 20, 30));
            TickOptions options;
            options.CBMarkTracking = tracking;
            // With the noise filter off, a tiny region is not discarded for its size, so later
            // steps have to cope with it.
            options.CBNoise = false;
            const TickResult r = runTick(tiny, options, state);
            EXPECT_TRUE(r.drawn) << side;
            EXPECT_EQ(r.display.size(), cv::Size(side, side));
            EXPECT_FALSE(r.mark);
        }
    }
    // Hundreds of regions: more than the labeling can number, so none.
    cv::Mat board(kSize, CV_8UC3, cv::Scalar::all(220));
    for (int y = 0; y < kSize.height; y += 12) {
        // Odd rows start 12 pixels further right, giving a checkerboard in which no two squares
        // share a side. 40 rows of 27 squares make 1080, the last in each odd row cut off by the
        // frame's edge.
        for (int x = (y / 12) % 2 * 12; x < kSize.width; x += 24)
            cv::rectangle(board, cv::Rect(x, y, 12, 12), cv::Scalar::all(0), cv::FILLED);
    }
    const TickResult r = runTick(board, TickOptions{}, state);
    EXPECT_TRUE(r.drawn);
    EXPECT_TRUE(r.regions.empty());
    EXPECT_EQ(state.frameNo, 0);
}

// An overlay the library's warp refuses (as wide as SHRT_MAX pixels, within the picture limit)
// leaves the mark annotated as with the warp off, never dropped; the next tick warps as before.
TEST(Tick, AnOverlayTheWarpRefusesLeavesTheMarkAnnotated) {
    OverlayState state = test::solidFrames();
    state.picture = cv::Mat(1, 40000, CV_8UC3, cv::Scalar(1, 2, 3));
    TickOptions options;
    options.CBoxSource = 1;
    cv::Mat frame = markFrame();
    const TickResult refused = runTick(frame, options, state);
    ASSERT_TRUE(refused.drawn);
    ASSERT_TRUE(refused.mark);
    EXPECT_FALSE(refused.mark->ordered);
    // The reference image comes from the same options with only the warp switched off, run on its
    // own frame and state so that the refused tick cannot influence it.
    TickOptions annotating = options;
    annotating.CBMV = false;
    cv::Mat annotated = markFrame();
    OverlayState fresh = test::solidFrames();
    runTick(annotated, annotating, fresh);
    EXPECT_TRUE(samePixels(frame, annotated));

    // Reuses the state from the refused tick: seeing frame 1 shows that the refusal did not
    // advance the animation.
    options.CBoxSource = 0;
    frame = markFrame();
    const TickResult next = runTick(frame, options, state);
    EXPECT_TRUE(next.drawn);
    EXPECT_EQ(at(frame, {300, 220}), colourOfFrame(1));
}

// A mark wider than the library's remap takes (32767 pixels), in a frame within the frame
// limit: the animation covers it from end to end.
TEST(Tick, AMarkWiderThanTheLibrarysRemapIsWarped) {
    const Quad wide{cv::Point(4000, 50), cv::Point(37000, 50), cv::Point(37000, 250), cv::Point(4000, 250)};
    cv::Mat frame = test::frameWithMarks({42000, 300}, {wide});
    OverlayState state = test::solidFrames();
    const TickResult result = runTick(frame, TickOptions{}, state);
    ASSERT_TRUE(result.drawn);
    ASSERT_TRUE(result.mark);
    EXPECT_TRUE(result.mark->ordered);
    // The mark is 33000 pixels wide; the samples lie 100 pixels inside its left edge, at its
    // middle and 400 pixels inside its right edge, so an overlay covering only part of the width
    // fails.
    for (const int x : {4100, 20500, 36600}) EXPECT_EQ(at(frame, {x, 150}), colourOfFrame(1)) << x;
}

}  // namespace
}  // namespace camar
