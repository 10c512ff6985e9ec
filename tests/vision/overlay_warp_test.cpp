/*
 * Checks how an overlay gets onto a mark: sorting the corners, warping the chosen picture into the
 * frame, and the perspective warp itself, compared pixel for pixel with OpenCV's. Most WarpOverlay
 * tests share one rectangle and one scrambled set of corners, and judge by the frame's pixels, the
 * corners handed back and frameNo. Each solid animation frame has a colour of its own, so a single
 * pixel tells which one was drawn. frameNo lives in the OverlayState passed in, so within a test
 * the order of calls matters.
 */
#include "vision/overlay_warp.h"
#include "mark_fixtures.h"
#include "vision/perspective_warp.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace camar {
namespace {

struct OrderCase {
    std::string name;
    MarkCorners in, out;
};

TEST(OrderCorners, SortsByYThenPairsByX) {
    // The expected order is clockwise from the top left. In the diamonds the two side corners tie
    // at y = 50, and the right one must join the top pair whichever of them is listed first;
    // otherwise the overlay would turn by a quarter when the same mark is listed differently.
    const std::vector<OrderCase> cases{
        {"scrambled", {{{12, 90}, {90, 12}, {10, 10}, {88, 95}}}, {{{10, 10}, {90, 12}, {88, 95}, {12, 90}}}},
        {"equal y in the top pair",
         {{{50, 10}, {20, 10}, {80, 90}, {20, 90}}},
         {{{20, 10}, {50, 10}, {80, 90}, {20, 90}}}},
        {"already ordered", {{{0, 0}, {9, 1}, {8, 9}, {1, 8}}}, {{{0, 0}, {9, 1}, {8, 9}, {1, 8}}}},
        {"a diamond", {{{50, 0}, {100, 50}, {50, 100}, {0, 50}}}, {{{50, 0}, {100, 50}, {50, 100}, {0, 50}}}},
        {"a diamond, other start",
         {{{0, 50}, {50, 100}, {100, 50}, {50, 0}}},
         {{{50, 0}, {100, 50}, {50, 100}, {0, 50}}}},
    };
    for (const OrderCase& c : cases) {
        MarkCorners corners = c.in;
        orderCorners(corners);
        EXPECT_EQ(corners, c.out) << c.name;
    }
}

using test::colourOfFrame;
using test::solidFrames;

// The seed is fixed, so a given size always yields the same picture. The upper bound 256 is
// exclusive, which keeps the values within a byte.
cv::Mat noiseFrame(cv::Size size) {
    cv::Mat frame(size, CV_8UC3);
    cv::RNG(7).fill(frame, cv::RNG::UNIFORM, 0, 256);
    return frame;
}

const cv::Rect kRect(100, 60, 160, 140);
// Relative to the top left of kRect, not to the frame, and listed as bottom right, top left, top
// right, bottom left, so that each warp has to sort them first.
const MarkCorners kScrambled{{{150, 130}, {10, 12}, {140, 8}, {18, 120}}};

// The filled quad in frame coordinates, widened by `grow` pixels or, when negative, narrowed by as
// many: 2 and -2 both use a 5 x 5 kernel, and 0 leaves the quad as drawn.
cv::Mat quadMask(cv::Size size, const MarkCorners& ordered, int grow) {
    cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
    std::vector<cv::Point> quad;
    for (const cv::Point& p : ordered) quad.push_back(p + kRect.tl());
    cv::fillConvexPoly(mask, quad, cv::Scalar(255));
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, {2 * std::abs(grow) + 1, 2 * std::abs(grow) + 1});
    if (grow > 0) cv::dilate(mask, mask, kernel);
    if (grow < 0) cv::erode(mask, mask, kernel);
    return mask;
}

// Pixels under `mask` where the two pictures differ.
int differingPixels(const cv::Mat& a, const cv::Mat& b, const cv::Mat& mask) {
    cv::Mat difference;
    cv::absdiff(a, b, difference);
    cv::cvtColor(difference, difference, cv::COLOR_BGR2GRAY);
    cv::threshold(difference, difference, 0, 255, cv::THRESH_BINARY);
    return cv::countNonZero(difference & mask);
}

TEST(WarpOverlay, CoversTheQuadAndLeavesTheRestOfTheFrameAlone) {
    OverlayState state = solidFrames();
    const cv::Mat before = noiseFrame({400, 300});
    cv::Mat frame = before.clone();
    MarkCorners corners = kScrambled;
    WarpOverlay(frame, kRect, corners, state, 0);
    const MarkCorners ordered{{{10, 12}, {140, 8}, {150, 130}, {18, 120}}};
    // The corners are passed by reference and come back sorted.
    EXPECT_EQ(corners, ordered);

    cv::Mat outside;
    // The outside starts 2 pixels beyond the quad and the inside 2 pixels within it, so the band
    // along the edge, where rounding decides which pixels are covered, is not judged.
    cv::bitwise_not(quadMask(frame.size(), ordered, 2), outside);
    EXPECT_EQ(differingPixels(frame, before, outside), 0);
    const cv::Mat inside = quadMask(frame.size(), ordered, -2);
    // An empty mask would let the next check pass without comparing anything; the quad itself
    // covers about 15,000 square pixels.
    ASSERT_GT(cv::countNonZero(inside), 10000);
    EXPECT_EQ(differingPixels(frame, cv::Mat(frame.size(), CV_8UC3, cv::Scalar(colourOfFrame(1))), inside), 0);
}

// Warps once onto a black frame and returns a pixel near the quad's middle, whose corners average
// (79.5, 67.5). The state is the caller's, so each call may advance its animation; the corners are
// copied afresh because the warp reorders them.
cv::Vec3b centreAfterWarp(OverlayState& state, int sourceIndex) {
    cv::Mat frame(300, 400, CV_8UC3, cv::Scalar::all(0));
    MarkCorners corners = kScrambled;
    WarpOverlay(frame, kRect, corners, state, sourceIndex);
    return frame.at<cv::Vec3b>(kRect.y + 70, kRect.x + 80);
}

TEST(WarpOverlay, AnimationRunsOneToTwentyFiveThenStartsAgain) {
    OverlayState state = solidFrames();
    for (int tick = 1; tick <= 26; ++tick) {
        // Tick 25 shows frame 25 and tick 26 gives 25 % 25 + 1 = 1. frameNo holds the frame last
        // shown, except that it returns to 0 once the 25th is drawn.
        const int shown = (tick - 1) % 25 + 1;
        EXPECT_EQ(centreAfterWarp(state, 0), colourOfFrame(shown)) << tick;
        EXPECT_EQ(state.frameNo, tick == 25 ? 0 : shown) << tick;
    }
}

TEST(WarpOverlay, PictureSelectedPausesTheAnimation) {
    OverlayState state = solidFrames();
    centreAfterWarp(state, 0);
    centreAfterWarp(state, 0);
    state.picture = cv::Mat(50, 80, CV_8UC3, cv::Scalar(1, 2, 3));
    EXPECT_EQ(centreAfterWarp(state, 1), cv::Vec3b(1, 2, 3));
    // The picture leaves the counter at 2, so the next animation call resumes with frame 3 instead
    // of skipping one.
    EXPECT_EQ(state.frameNo, 2);
    EXPECT_EQ(centreAfterWarp(state, 0), colourOfFrame(3));
    EXPECT_EQ(centreAfterWarp(state, 2), colourOfFrame(4)) << "an index the box does not have: the animation";
    EXPECT_EQ(centreAfterWarp(state, -1), colourOfFrame(5));
    state.picture.release();
    EXPECT_EQ(centreAfterWarp(state, 1), colourOfFrame(6)) << "no picture: the animation instead";
}

TEST(WarpOverlay, AnimationAndPictureBothReadUprightOnTheMark) {
    cv::Mat halves(176, 176, CV_8UC3, cv::Scalar(0, 0, 255));
    // The seam at row 88 lands halfway down the mark, so the samples at 10 and 90 of its 100 rows
    // are well clear of blending. An overlay turned upside down would swap the two colours.
    halves.rowRange(88, 176).setTo(cv::Scalar(255, 0, 0));  // red above, blue below
    OverlayState state;
    state.frames.fill(halves);
    state.picture = halves;
    const cv::Rect rect(20, 20, 100, 100);
    for (const int source : {0, 1}) {
        cv::Mat frame(150, 150, CV_8UC3, cv::Scalar::all(0));
        MarkCorners corners{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
        WarpOverlay(frame, rect, corners, state, source);
        EXPECT_EQ(frame.at<cv::Vec3b>(rect.y + 10, rect.x + 50), cv::Vec3b(0, 0, 255)) << source;
        EXPECT_EQ(frame.at<cv::Vec3b>(rect.y + 90, rect.x + 50), cv::Vec3b(255, 0, 0)) << source;
    }
}

TEST(WarpOverlay, DegenerateCornersLeaveTheFrameUnchanged) {
    // All four corners in one place, four on one line, and two coinciding so that only a triangle
    // is left: none of them spans a quadrilateral.
    const std::vector<MarkCorners> cases{{{{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
                                         {{{0, 0}, {10, 10}, {20, 20}, {30, 30}}},
                                         {{{0, 0}, {0, 0}, {40, 0}, {0, 40}}}};
    for (const MarkCorners& c : cases) {
        OverlayState state = solidFrames();
        const cv::Mat before = noiseFrame({200, 150});
        cv::Mat frame = before.clone();
        MarkCorners corners = c;
        WarpOverlay(frame, cv::Rect(10, 10, 50, 50), corners, state, 0);
        EXPECT_EQ(cv::norm(frame, before, cv::NORM_INF), 0);
        // The animation moves on even though nothing was drawn, so a mark that is degenerate for
        // one tick does not hold it up.
        EXPECT_EQ(state.frameNo, 1);
    }
}

TEST(WarpOverlay, MissingAnimationFrameWarpsBlack) {
    OverlayState state;
    EXPECT_EQ(centreAfterWarp(state, 0), cv::Vec3b(0, 0, 0));
    // The counter advances here too, though no frame has been set in the state.
    EXPECT_EQ(state.frameNo, 1);
}

TEST(WarpPerspectiveTransparent, MatchesTheLibrarysWarpPixelForPixel) {
    cv::RNG rng(11);
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        const int width = i % 4 == 0 ? 640 : rng.uniform(1, 500), height = i % 4 == 0 ? 480 : rng.uniform(1, 400);
        const int sw = rng.uniform(1, 260), sh = rng.uniform(1, 260);
        cv::Mat target(height, width, CV_8UC3), source(sh, sw, CV_8UC3);
        rng.fill(target, cv::RNG::UNIFORM, 0, 256);
        rng.fill(source, cv::RNG::UNIFORM, 0, 256);
        const cv::Point2f from[4] = {{0, 0},
                                     {static_cast<float>(sw), 0},
                                     {static_cast<float>(sw), static_cast<float>(sh)},
                                     {0, static_cast<float>(sh)}};
        cv::Point2f to[4];
        // The centre may lie up to 20 pixels outside the target, so that many quads are cut by its
        // edges.
        const float cx = static_cast<float>(rng.uniform(-20, width + 20)),
                    cy = static_cast<float>(rng.uniform(-20, height + 20));
        const float r = static_cast<float>(rng.uniform(2, 220));
        const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            // Mostly convex quadrilaterals like a mark's, now and then a crossed or wild one.
            const float spread = i % 5 == 0 ? 3 * r : r / 2;
            // With r = 100 the usual spread of 50 keeps each corner 50 to 150 from the centre on
            // its own side. The wild spread of 300 lets it range from -200 to 400 along that
            // direction, so sides can cross.
            to[k] = {cx + sx[k] * r + rng.uniform(-spread, spread), cy + sy[k] * r + rng.uniform(-spread, spread)};
        }
        cv::Mat transform;
        cv::getPerspectiveTransform(from, to).convertTo(transform, CV_32F);
        // Cloned before the warp under test writes into target: with a transparent border, pixels
        // the source does not reach keep their old value, so both warps must start from the same
        // picture.
        cv::Mat expected = target.clone();
        cv::Mat inverse;
        // cv::invert returns 0 for a singular matrix, and such a case is skipped. The test uses
        // the single-precision transform, since that is what both warps are given.
        if (cv::invert(cv::Mat_<double>(transform), inverse) == 0) continue;
        cv::warpPerspective(source, expected, transform, expected.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
        ASSERT_TRUE(warpPerspectiveTransparent(source, target, transform));
        ASSERT_EQ(cv::norm(target, expected, cv::NORM_INF), 0) << "case " << i;
        ++compared;
    }
    // Keeps the skipping honest: at least 351 of the 400 cases must really have been compared.
    EXPECT_GT(compared, 350);
}

// The library's remap takes maps below 32767 pixels each way; a mark wider or higher than that
// (within the frame limit) is still warped, pixel for pixel as the library's warp does it.
TEST(WarpPerspectiveTransparent, WarpsMarksBeyondTheLibrarysRemapWidth) {
    cv::RNG rng(12);
    cv::Mat source(176, 176, CV_8UC3);
    rng.fill(source, cv::RNG::UNIFORM, 0, 256);
    const cv::Point2f from[4] = {{0, 0}, {176, 0}, {176, 176}, {0, 176}};
    // One size exceeds the limit in width and the other in height; 40 pixels the other way keep
    // the pictures small.
    for (const cv::Size size : {cv::Size(40000, 40), cv::Size(40, 40000)}) {
        cv::Mat target(size, CV_8UC3, cv::Scalar::all(200));
        const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        // The corners are uneven and partly fractional, so the transform is a true perspective and
        // not a plain scaling.
        const cv::Point2f to[4] = {{1.5f, 2}, {w - 3, 1}, {w - 2, h - 2.5f}, {2, h - 1}};
        cv::Mat transform;
        cv::getPerspectiveTransform(from, to).convertTo(transform, CV_32F);
        cv::Mat expected = target.clone();
        cv::warpPerspective(source, expected, transform, expected.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
        ASSERT_TRUE(warpPerspectiveTransparent(source, target, transform));
        EXPECT_EQ(cv::norm(target, expected, cv::NORM_INF), 0) << size;
    }
}

}  // namespace
}  // namespace camar
