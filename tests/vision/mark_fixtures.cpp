#include "mark_fixtures.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>

namespace camar::test {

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
    cv::threshold(grey, mono, 100, 255, cv::THRESH_BINARY_INV);
    return mono;
}

cv::Vec3b colourOfFrame(int k) { return {static_cast<uchar>(9 * k), static_cast<uchar>(255 - 9 * k), 77}; }

OverlayState solidFrames() {
    OverlayState state;
    for (int k = 1; k <= OverlayState::kFrameCount; ++k) {
        state.frames[static_cast<std::size_t>(k - 1)] = cv::Mat(176, 176, CV_8UC3, cv::Scalar(colourOfFrame(k)));
    }
    return state;
}

}  // namespace camar::test
