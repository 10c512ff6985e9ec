/*
 * Draws synthetic pictures whose mark corners are known beforehand, so that results can be
 * measured against them. One path draws at eight times the frame's scale with fractional vertices,
 * averages down, then applies light and noise; the other fills whole-pixel quads in two flat greys
 * that lie on either side of the ink threshold. The noise seed is fixed and no state is kept, so
 * the same arguments give the same picture.
 */
#include "mark_fixtures.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>

namespace camar::test {
namespace {

const cv::Size kFineSize(640, 480);
constexpr int kFine = 8;  // the fine picture's pixels per frame pixel, each way

// For example, p.x = 10 lies at 83.5 fine pixels and is returned as 83.5 * 256 = 21376, so the
// drawing calls must be given a shift of 8.
cv::Point fineVertex(cv::Point2f p) {
    // Frame pixel x covers fine pixels kFine x .. kFine x + kFine - 1, centred on kFine x + 3.5;
    // vertices carry 8 fractional bits.
    return {cvRound((kFine * p.x + 3.5f) * 256), cvRound((kFine * p.y + 3.5f) * 256)};
}

}  // namespace

cv::Mat fineMarkFrame(const FineQuad& outer, const std::vector<Stroke>& strokes, const Look& look) {
    constexpr int kPoints = 200;  // along each outer side
    cv::Mat fine(kFineSize.height * kFine, kFineSize.width * kFine, CV_8UC1, cv::Scalar(210));
    const cv::Point2f centre = (outer[0] + outer[1] + outer[2] + outer[3]) * 0.25f;
    std::vector<std::vector<cv::Point>> ring(2);
    for (std::size_t k = 0; k < 4; ++k) {
        const cv::Point2f a = outer[k], b = outer[(k + 1) % 4];
        const cv::Point2f along = b - a;
        const auto length = static_cast<float>(cv::norm(along));
        // With y downwards this points out of a quad listed clockwise: a top side running (1, 0)
        // gives (0, -1). Listed the other way, a positive bulge would bow inwards.
        const cv::Point2f out = cv::Point2f(along.y, -along.x) * (1.0f / length);
        const float sign = k % 2 == 0 ? 1.0f : -1.0f;
        const float hook = length * std::tan(look.turn * static_cast<float>(CV_PI) / 180);
        for (int i = 0; i < kPoints; ++i) {
            const float t = static_cast<float>(i) / kPoints;
            // The first hook term leaves the corner with slope tan(turn) and peaks at t = 1/20:
            // for length 200 and turn 10 that is about 35.3 * 0.0184 = 0.65 pixel. Both terms all
            // but vanish at the ends, so the corners stay put.
            const float offset = look.bulge * std::sin(static_cast<float>(CV_PI) * t) +
                                 sign * hook * (t * std::exp(-20 * t) - (1 - t) * std::exp(-20 * (1 - t)));
            ring[0].push_back(fineVertex(a + along * t + out * offset));
        }
        ring[1].push_back(fineVertex(centre + (a - centre) * 0.6f));
    }
    // Both outlines go into one call, so that the even-odd rule leaves the inner one as a hole.
    cv::fillPoly(fine, ring, cv::Scalar(30), cv::LINE_8, 8);
    for (const Stroke& s : strokes)
        cv::line(fine, fineVertex(s.from), fineVertex(s.to), cv::Scalar(60), s.width * kFine, cv::LINE_8, 8);
    cv::Mat grey;
    // Each 8 x 8 block becomes its mean: half ink and half paper gives (30 + 210) / 2 = 120.
    cv::resize(fine, grey, kFineSize, 0, 0, cv::INTER_AREA);
    cv::Mat lit(kFineSize, CV_32FC1);
    for (int y = 0; y < kFineSize.height; ++y) {
        for (int x = 0; x < kFineSize.width; ++x) {
            const float level =
                look.light * (1 - look.falloff * static_cast<float>(x) / static_cast<float>(kFineSize.width - 1));
            lit.at<float>(y, x) = level * static_cast<float>(grey.at<uchar>(y, x));
        }
    }
    cv::Mat noise(kFineSize, CV_32FC1);
    cv::RNG(1).fill(noise, cv::RNG::NORMAL, 0, 3);
    // Added after the light, the noise keeps its spread in shade; in float, sums outside 0 to 255
    // are clipped only by the conversion below.
    lit += noise;
    lit.convertTo(grey, CV_8U);
    cv::Mat frame;
    cv::cvtColor(grey, frame, cv::COLOR_GRAY2BGR);
    return frame;
}

FineQuad turned(cv::Point2f centre, float side, double degrees) {
    const double a = degrees * CV_PI / 180, h = side / 2.0;
    const cv::Point2d corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    FineQuad quad;
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2d c = corners[i];
        // With y downwards a positive angle turns clockwise on the screen: at 90 degrees (-h, -h)
        // goes to (h, -h).
        quad[i] = centre + cv::Point2f(cv::Point2d(c.x * std::cos(a) - c.y * std::sin(a),
                                                   c.x * std::sin(a) + c.y * std::cos(a)));
    }
    return quad;
}

cv::Mat frameWithMarks(cv::Size size, const std::vector<Quad>& marks, double innerScale) {
    cv::Mat frame(size, CV_8UC3, cv::Scalar::all(200));
    for (const Quad& outer : marks) {
        cv::Point2d centre(0, 0);
        for (const cv::Point& p : outer) centre += cv::Point2d(p) * 0.25;
        std::vector<cv::Point> inner;
        for (const cv::Point& p : outer) {
            const cv::Point2d q = centre + (cv::Point2d(p) - centre) * innerScale;
            inner.emplace_back(cvRound(q.x), cvRound(q.y));
        }
        cv::fillConvexPoly(frame, std::vector<cv::Point>(outer.begin(), outer.end()), cv::Scalar::all(0));
        cv::fillConvexPoly(frame, inner, cv::Scalar::all(200));
    }
    return frame;
}

Quad turnedSquare(cv::Point2d centre, double side, double degrees) {
    const double a = degrees * CV_PI / 180, h = side / 2;
    const cv::Point2d u(std::cos(a) * h, std::sin(a) * h), v(-std::sin(a) * h, std::cos(a) * h);
    const cv::Point2d corners[4] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
    Quad quad;
    for (int i = 0; i < 4; ++i)
        quad[static_cast<std::size_t>(i)] = cv::Point(cvRound(corners[i].x), cvRound(corners[i].y));
    return quad;
}

cv::Mat inkOf(const cv::Mat& frame) {
    cv::Mat grey, mono;
    cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
    // Inverted, so a grey of 100 or less becomes ink and 101 or more becomes paper.
    cv::threshold(grey, mono, 100, 255, cv::THRESH_BINARY_INV);
    return mono;
}

// The colours differ from one k to the next, and 9 * k fits a byte up to k = 28.
cv::Vec3b colourOfFrame(int k) { return {static_cast<uchar>(9 * k), static_cast<uchar>(255 - 9 * k), 77}; }

OverlayState solidFrames() {
    OverlayState state;
    for (int k = 1; k <= OverlayState::kFrameCount; ++k) {
        state.frames[static_cast<std::size_t>(k - 1)] = cv::Mat(176, 176, CV_8UC3, cv::Scalar(colourOfFrame(k)));
    }
    return state;
}

}  // namespace camar::test
