// The tick with a hand in front of the mark: what covers the mark stays in front of the overlay
// (occlusion), and a mark a finger cuts is still followed (holdThrough).
#include "mark_fixtures.h"
#include "vision/tick.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace camar {
namespace {

using test::fineMarkFrame;
using test::FineQuad;
using test::Look;
using test::turned;

const cv::Vec3b kSkin(120, 150, 205);
const cv::Vec3b kGlove(45, 42, 40);

// A finger lying over the frame: a band `width` pixels wide from `base` to `tip`, its end
// round, drawn 8 times finer and averaged down.
struct Finger {
    cv::Point2f base, tip;
    float width = 40;
    cv::Vec3b colour = kSkin;
};

// Draws the finger over `frame` and returns its true mask: 255 where it covers at least half
// of a pixel.
cv::Mat addFinger(cv::Mat& frame, const Finger& finger) {
    constexpr int kFine = 8;
    cv::Mat fine = cv::Mat::zeros(frame.rows * kFine, frame.cols * kFine, CV_8UC1);
    const auto at = [](cv::Point2f p) {
        return cv::Point(cvRound((kFine * p.x + 3.5f) * 16), cvRound((kFine * p.y + 3.5f) * 16));
    };
    const int thickness = cvRound(finger.width * kFine);
    cv::line(fine, at(finger.base), at(finger.tip), cv::Scalar(255), thickness, cv::LINE_8, 4);
    cv::Mat alpha;
    cv::resize(fine, alpha, frame.size(), 0, 0, cv::INTER_AREA);
    for (int y = 0; y < frame.rows; ++y) {
        for (int x = 0; x < frame.cols; ++x) {
            const float a = alpha.at<uchar>(y, x) / 255.0f;
            cv::Vec3b& p = frame.at<cv::Vec3b>(y, x);
            for (int c = 0; c < 3; ++c) p[c] = cv::saturate_cast<uchar>(p[c] * (1 - a) + finger.colour[c] * a);
        }
    }
    return alpha >= 128;
}

// The pixels whose centres lie inside `quad`, shrunk by `inset` pixels.
cv::Mat insideQuad(cv::Size size, const FineQuad& quad, int inset) {
    cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
    std::vector<cv::Point> corners;
    for (const cv::Point2f& p : quad) corners.emplace_back(cvRound(p.x * 16), cvRound(p.y * 16));
    cv::fillConvexPoly(mask, corners, cv::Scalar(255), cv::LINE_8, 4);
    if (inset > 0) cv::erode(mask, mask, cv::getStructuringElement(cv::MORPH_RECT, {2 * inset + 1, 2 * inset + 1}));
    return mask;
}

// The share of the pixels of `where` at which `shown` equals `camera` (kept) or differs from it.
double shareEqual(const cv::Mat& shown, const cv::Mat& camera, const cv::Mat& where) {
    cv::Mat differs;
    cv::absdiff(shown, camera, differs);
    cv::cvtColor(differs, differs, cv::COLOR_BGR2GRAY);
    const cv::Mat same = (differs == 0) & where;
    return static_cast<double>(cv::countNonZero(same)) / std::max(1, cv::countNonZero(where));
}

TickOptions handOptions() {
    TickOptions options;
    options.refine = true;
    options.occlusion = true;
    options.holdThrough = true;
    return options;
}

const cv::Point2f kCentre(321.3f, 238.6f);
const FineQuad kMark = turned(kCentre, 170.0f, 12.0);

// A point `out` pixels outside the mark's side k at `along` of its length (negative: inside).
cv::Point2f offSide(const FineQuad& quad, std::size_t k, float along, float out) {
    const cv::Point2f a = quad[k], b = quad[(k + 1) % 4];
    const cv::Point2f d = b - a;
    const cv::Point2f normal = cv::Point2f(d.y, -d.x) * (1.0f / static_cast<float>(cv::norm(d)));
    return a + d * along + normal * out;
}

// Across the middle of the bottom side, from below, its tip past the ring into the interior
// (the fixture's ring is a fifth of the side thick).
Finger sideFinger(cv::Vec3b colour = kSkin) {
    return {offSide(kMark, 2, 0.5f, 120), offSide(kMark, 2, 0.5f, -50), 44, colour};
}

// Over the bottom-left corner, coming in along its diagonal.
Finger cornerFinger() {
    const cv::Point2f out = kMark[3] - kCentre;
    return {kMark[3] + out * 0.8f, kMark[3] - out * 0.35f, 40, kSkin};
}

struct CoverCase {
    std::string name;
    Finger finger;
    int cleanTicks;         // ticks the mark is seen uncovered first
    bool overInteriorOnly;  // judge only the finger's pixels over the mark's light interior
};

TEST(Hands, AFingerOverTheMarkStaysInFrontOfTheOverlay) {
    const std::vector<CoverCase> cases{
        {"skin, after the mark was seen whole", sideFinger(), 4, false},
        {"skin, before the mark's look is learnt", sideFinger(), 1, false},
        {"a dark glove, after the mark was seen whole", sideFinger(kGlove), 4, true},
        {"skin over a corner", cornerFinger(), 4, false},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayState overlay = test::solidFrames();
        const cv::Mat clean = fineMarkFrame(kMark);
        for (int i = 0; i < c.cleanTicks; ++i) {
            cv::Mat frame = clean.clone();
            runTick(frame, handOptions(), overlay);
        }
        cv::Mat camera = clean.clone();
        const cv::Mat finger = addFinger(camera, c.finger);
        cv::Mat frame = camera.clone();
        const TickResult result = runTick(frame, handOptions(), overlay);
        ASSERT_TRUE(result.mark);
        const cv::Mat mark = insideQuad(frame.size(), kMark, 2);
        cv::Mat judged;
        cv::erode(finger, judged, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
        judged &= c.overInteriorOnly ? insideQuad(frame.size(), turned(kCentre, 170.0f * 0.6f, 12.0), 2) : mark;
        EXPECT_GE(shareEqual(frame, camera, judged), 0.95);

        cv::Mat nearFinger, uncovered;
        cv::dilate(finger, nearFinger, cv::getStructuringElement(cv::MORPH_RECT, {9, 9}));
        uncovered = insideQuad(frame.size(), kMark, 3) & ~nearFinger;
        EXPECT_LE(shareEqual(frame, camera, uncovered), 0.02);
        EXPECT_GT(result.mark->covered, 0.02);
        EXPECT_LT(result.mark->covered, 0.2);
    }
}

TEST(Hands, AMarkDrawnByHandWithStrokesIsNeverTakenForAHand) {
    const FineQuad outer = turned({300.5f, 250.2f}, 190.0f, -23.0);
    const std::vector<test::Stroke> strokes{
        {outer[0] + cv::Point2f(-2, -1), outer[0] + cv::Point2f(-60, -25), 3},
        {outer[2], outer[2] + cv::Point2f(40, 70), 4},
        {(outer[1] + outer[2]) * 0.5f, (outer[1] + outer[2]) * 0.5f + cv::Point2f(70, -10), 2}};
    const cv::Mat drawn = fineMarkFrame(outer, strokes, Look{2.0f, 7.0f, 1.0f, 0.3f});
    TickOptions options = handOptions();
    options.steady = true;
    OverlayState overlay = test::solidFrames();
    for (int i = 0; i < 6; ++i) {
        cv::Mat frame = drawn.clone();
        const TickResult result = runTick(frame, options, overlay);
        ASSERT_TRUE(result.mark);
        EXPECT_FALSE(result.mark->held);
        EXPECT_LT(result.mark->covered, 0.005) << "tick " << i;
        EXPECT_LE(shareEqual(frame, drawn, insideQuad(frame.size(), outer, 3)), 0.005) << "tick " << i;
    }
}

struct HoldCase {
    std::string name;
    Finger finger;
    Look look;
    double cornerError;  // how far the held corners may lie from the true ones
};

TEST(Hands, AMarkAFingerCutsIsHeldWithItsCornersUnderTheFinger) {
    const std::vector<HoldCase> cases{
        {"ruled, a finger across a side", sideFinger(), {}, 0.5},
        {"ruled, a finger over a corner", cornerFinger(), {}, 0.5},
        {"drawn by hand, a finger across a side", sideFinger(), {1.5f, 6.0f}, 2.0},
        {"drawn by hand, a finger over a corner", cornerFinger(), {1.5f, 6.0f}, 2.0},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cv::Mat clean = fineMarkFrame(kMark, {}, c.look);
        cv::Mat covered = clean.clone();
        addFinger(covered, c.finger);
        for (const bool hold : {false, true}) {
            TickOptions options = handOptions();
            options.holdThrough = hold;
            OverlayState overlay = test::solidFrames();
            cv::Mat frame = clean.clone();
            ASSERT_TRUE(runTick(frame, options, overlay).mark);
            for (int i = 0; i < 5; ++i) {
                frame = covered.clone();
                const TickResult result = runTick(frame, options, overlay);
                if (!hold) {
                    EXPECT_FALSE(result.mark) << "without holdThrough the cut mark is lost";
                    continue;
                }
                ASSERT_TRUE(result.mark) << "tick " << i;
                EXPECT_TRUE(result.mark->held);
                ASSERT_TRUE(result.mark->ordered);
                EXPECT_LE(test::worstError(*result.mark->ordered, kMark), c.cornerError) << "tick " << i;
            }
        }
    }
}

TEST(Hands, AMarkCoveredTooMuchIsDroppedNotGuessed) {
    const cv::Mat clean = fineMarkFrame(kMark);
    cv::Mat covered = clean.clone();
    // A hand over the lower part of the mark: its bottom side hidden, and most of the two beside.
    addFinger(covered, {offSide(kMark, 2, 0.5f, 40) - cv::Point2f(300, 0),
                        offSide(kMark, 2, 0.5f, 40) + cv::Point2f(300, 0), 220, kSkin});
    OverlayState overlay = test::solidFrames();
    cv::Mat frame = clean.clone();
    ASSERT_TRUE(runTick(frame, handOptions(), overlay).mark);
    frame = covered.clone();
    EXPECT_FALSE(runTick(frame, handOptions(), overlay).mark);
}

TEST(Hands, WithoutACoverTheHandOptionsChangeNothingShown) {
    const cv::Mat clean = fineMarkFrame(kMark, {}, Look{1.5f, 6.0f});
    TickOptions steady;
    steady.refine = steady.adaptive = steady.steady = true;
    TickOptions hands = steady;
    hands.occlusion = hands.holdThrough = true;
    OverlayState withoutHands = test::solidFrames(), withHands = test::solidFrames();
    for (int i = 0; i < 4; ++i) {
        cv::Mat a = clean.clone(), b = clean.clone();
        const TickResult without = runTick(a, steady, withoutHands);
        const TickResult with = runTick(b, hands, withHands);
        ASSERT_TRUE(without.mark && with.mark);
        EXPECT_EQ(*without.mark->ordered, *with.mark->ordered);
        EXPECT_EQ(cv::norm(a, b, cv::NORM_INF), 0);
        EXPECT_TRUE(without.covered.empty());
        EXPECT_EQ(cv::countNonZero(with.covered), 0);
    }
}

}  // namespace
}  // namespace camar
