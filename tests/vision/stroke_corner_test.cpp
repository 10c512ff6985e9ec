#include "vision/stroke_corner.h"

#include "vision/corner_model.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace camar {
namespace {

constexpr int kFine = 8;  // fine pixels a frame pixel
// The model's disc and the reach of the sides' turn into the corner, as for a mark whose sides are
// about 100 pixels long.
constexpr double kDisc = 8, kTurnReach = 4.8;

// A 64 x 64 frame of a right-angled corner of ink (level 30) at `corner`, its edges running right
// and down from it, on paper (220), with the strokes (level 70, drawn first so the mark's ink
// lies over them) running at their angles (degrees) from the corner or from a point along its top
// edge, their edges blurred by `strokeBlur` pixels (a pen whose ink bleeds into the paper),
// supersampled, lit by a light that changes by `light` (its share each way per pixel from the
// corner) and blurred a little as a lens does.
struct StrokeAt {
    double degrees;
    double width;
    double along = 0;  // pixels right of the corner the stroke starts, on the top edge
};

cv::Mat cornerFrame(cv::Point2d corner, const std::vector<StrokeAt>& strokes, cv::Point2d light = {},
                    double strokeBlur = 0) {
    cv::Mat fine(64 * kFine, 64 * kFine, CV_8UC1, cv::Scalar(220));
    const auto toFine = [](cv::Point2d p) {
        return cv::Point(cvRound((p.x + 0.5) * kFine), cvRound((p.y + 0.5) * kFine));
    };
    for (const StrokeAt& s : strokes) {
        const double a = s.degrees * CV_PI / 180;
        const cv::Point2d from = corner + cv::Point2d(s.along, 0);
        const cv::Point2d to = from + cv::Point2d(std::cos(a), std::sin(a)) * 40.0;
        cv::line(fine, toFine(from), toFine(to), cv::Scalar(70), cvRound(s.width * kFine));
    }
    if (strokeBlur > 0) cv::GaussianBlur(fine, fine, {0, 0}, strokeBlur * kFine);
    cv::rectangle(fine, toFine(corner), cv::Point(fine.cols, fine.rows), cv::Scalar(30), cv::FILLED);
    cv::Mat frame;
    cv::resize(fine, frame, {64, 64}, 0, 0, cv::INTER_AREA);
    frame.forEach<uchar>([&](uchar& grey, const int* at) {
        const double lit = 1 + light.dot(cv::Point2d(at[1], at[0]) - corner);
        grey = cv::saturate_cast<uchar>(grey * lit);
    });
    cv::GaussianBlur(frame, frame, {0, 0}, 0.6);
    return frame;
}

// A corner fit as the edges beyond the strokes leave it: off the true corner by `off`.
CornerFit fitOff(cv::Point2d corner, cv::Point2d off) {
    CornerFit fit;
    fit.corner = {corner + off, {{1, 0}, {0, 1}}};
    fit.blur = 0.8;
    fit.certainty = 0.6;
    fit.edgesMeet = fit.corner.at;
    return fit;
}

TEST(StrokeCorner, TheCornerUnderStrokesIsFoundFromTheModelOfBoth) {
    const cv::Point2d corner(30.375, 29.625);  // on a fine pixel's edge
    struct Case {
        std::string name;
        std::vector<StrokeAt> strokes;
        cv::Point2d off;  // of the fit it starts from, along the stroke, where edges alone are pulled
    };
    // The strokes leave the corner outwards (up and to the left), where the paper is.
    const std::vector<Case> cases{
        {"a stroke along the diagonal", {{-135, 3}}, {-0.5, -0.4}},
        {"a wide stroke", {{-135, 6}}, {-0.5, -0.4}},
        {"a stroke askew", {{-160, 3}}, {-0.5, -0.4}},
        {"two strokes", {{-105, 3}, {-175, 4}}, {-0.5, -0.4}},
        // So close in direction that their dark pixels show as one stroke in the disc.
        {"two strokes 30 degrees apart", {{-120, 3}, {-150, 4}}, {-0.5, -0.4}},
        {"two strokes 50 degrees apart", {{-110, 4}, {-160, 4}}, {-0.5, -0.4}},
        // Farther than a pixel: the model still pins the corner down, so the move is kept.
        {"a wide stroke, started 1.5 pixels off", {{-135, 6}}, {-1.06, -1.06}},
        {"a stroke askew, started 1.5 pixels off", {{-160, 3}}, {-1.4, -0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cv::Mat frame = cornerFrame(corner, c.strokes);
        const auto found = cornerWithStrokes(frame, fitOff(corner, c.off), kDisc, kTurnReach);
        ASSERT_TRUE(found.has_value());
        EXPECT_LE(cv::norm(*found - corner), 0.2);
    }
}

// How the picture shows the strokes and the mark. Under a lamp's falloff or at a shadow's edge
// the light changes across the disc: paper and ink taken as even there pull the model's edges
// towards the darker side, and with two strokes the fit went more than a pixel astray. A pen whose
// ink bleeds leaves a stroke with edges softer than the mark's: a model that blurs the stroke as
// it blurs the mark puts it where its edges show halfway, too narrow and too far off, and leaves
// the rest of its shade to pull the mark's edges.
TEST(StrokeCorner, TheCornerUnderStrokesIsFoundWhereTheLightChangesOrTheStrokesAreSoft) {
    const cv::Point2d corner(30.375, 29.625);
    struct Case {
        std::string name;
        std::vector<StrokeAt> strokes;
        cv::Point2d light;
        double strokeBlur = 0;
    };
    const std::vector<Case> cases{
        {"a stroke, lighter to the right", {{-135, 3}}, {0.02, 0}},
        {"two strokes 30 degrees apart, lighter down and to the left", {{-120, 3}, {-150, 4}}, {-0.015, 0.015}},
        {"two strokes 50 degrees apart, lighter down and to the left", {{-110, 4}, {-160, 4}}, {-0.015, 0.015}},
        {"two strokes 50 degrees apart, lighter downwards", {{-110, 4}, {-160, 4}}, {0, 0.02}},
        {"a soft stroke along the diagonal", {{-135, 3}}, {}, 1.2},
        {"a soft wide stroke", {{-135, 6}}, {}, 1.2},
        {"a soft stroke askew", {{-160, 4}}, {}, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cv::Mat frame = cornerFrame(corner, c.strokes, c.light, c.strokeBlur);
        const auto found = cornerWithStrokes(frame, fitOff(corner, {-0.5, -0.4}), kDisc, kTurnReach);
        ASSERT_TRUE(found.has_value());
        EXPECT_LE(cv::norm(*found - corner), 0.2);
    }
}

// A stroke joined to a side a few pixels from the corner lies mostly in the corner model's disc,
// where it is left out of the fit, but hardly shows in the half disc that corrects the fit for a
// side turning into the corner: that fit must leave it out too, or it pulls the corner along it.
TEST(StrokeCorner, AStrokeJoinedToASideBesideTheCornerLeavesTheCornerInPlace) {
    const cv::Point2d corner(30.375, 29.625);
    const std::vector<StrokeAt> strokes{{-60, 2, 5}, {-90, 3, 6}};
    for (const StrokeAt& stroke : strokes) {
        SCOPED_TRACE(cv::format("%g pixels wide, %g along", stroke.width, stroke.along));
        const cv::Mat frame = cornerFrame(corner, {stroke});
        const auto fit = fitInkCorner(frame, {corner + cv::Point2d(0.4, -0.3), {{1, 0}, {0, 1}}}, 10);
        ASSERT_TRUE(fit.has_value());
        EXPECT_LE(cv::norm(refitTurned(frame, *fit, 12).corner.at - corner), 0.25);
    }
}

// In shade the sensor's noise is a large share of the contrast, and a small mark's disc holds few
// pixels: the fit in it alone can land more than half a pixel off. Where the fit is that unsure,
// the wider disc's pixels bring it back, whatever the noise.
TEST(StrokeCorner, AnUnsureCornerInShadeIsFittedInTheWiderDisc) {
    const cv::Point2d corner(30.375, 29.625);
    cv::Mat fine(64 * kFine, 64 * kFine, CV_8UC1, cv::Scalar(100));
    cv::rectangle(fine, cv::Point(cvRound((corner.x + 0.5) * kFine), cvRound((corner.y + 0.5) * kFine)),
                  cv::Point(fine.cols, fine.rows), cv::Scalar(40), cv::FILLED);
    cv::Mat clean;
    cv::resize(fine, clean, {64, 64}, 0, 0, cv::INTER_AREA);
    cv::GaussianBlur(clean, clean, {0, 0}, 0.8);
    double worst = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        cv::Mat noise(clean.size(), CV_32FC1), frame;
        cv::RNG(seed).fill(noise, cv::RNG::NORMAL, 0, 4);
        clean.convertTo(frame, CV_32FC1);
        frame += noise;
        frame.convertTo(frame, CV_8UC1);
        const auto fit = fitInkCorner(frame, {corner + cv::Point2d(0.4, -0.3), {{1, 0}, {0, 1}}}, 5);
        ASSERT_TRUE(fit.has_value()) << seed;
        worst = std::max(worst, cv::norm(refitTurned(frame, *fit, 6).corner.at - corner));
    }
    EXPECT_LE(worst, 0.4);
}

// With no stroke about it, the model is the edges alone, turned or not.
TEST(StrokeCorner, WithoutAStrokeTheEdgesAloneGiveTheCorner) {
    const cv::Point2d corner(30.375, 29.625);
    const cv::Mat frame = cornerFrame(corner, {});
    for (const double reach : {0.0, kTurnReach}) {
        SCOPED_TRACE(cv::format("turn reach %g", reach));
        const auto found = cornerWithStrokes(frame, fitOff(corner, {0.3, -0.2}), 2 * kDisc, reach);
        ASSERT_TRUE(found.has_value());
        EXPECT_LE(cv::norm(*found - corner), 0.05);
    }
}

TEST(StrokeCorner, NothingFromAFrameItCannotRead) {
    const cv::Point2d corner(30.375, 29.625);  // on a fine pixel's edge
    const cv::Mat frame = cornerFrame(corner, {{-135, 3}});
    cv::Mat wide;
    frame.convertTo(wide, CV_16UC1);
    EXPECT_FALSE(cornerWithStrokes(wide, fitOff(corner, {0.2, 0.1}), kDisc, kTurnReach));
    EXPECT_FALSE(cornerWithStrokes(cv::Mat(), fitOff(corner, {0.2, 0.1}), kDisc, kTurnReach));
}

}  // namespace
}  // namespace camar
