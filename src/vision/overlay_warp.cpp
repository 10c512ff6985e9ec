#include "vision/overlay_warp.h"

#include "vision/perspective_warp.h"

#include <opencv2/imgproc.hpp>

#include <utility>

namespace camar {
namespace {

// The animation frame as the warp takes it: bottom row first.
cv::Mat animationOverlay(const cv::Mat& frame) {
    constexpr int side = OverlayState::kFrameSide;
    if (frame.rows != side || frame.cols != side || frame.type() != CV_8UC3) {
        return cv::Mat(side, side, CV_8UC3, cv::Scalar::all(0));
    }
    cv::Mat overlay;
    cv::flip(frame, overlay, 0);
    return overlay;
}

}  // namespace

void orderCorners(MarkCorners& corners) {
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = i + 1; j < 4; ++j) {
            if (corners[i].y > corners[j].y) std::swap(corners[i], corners[j]);
        }
    }
    if (corners[0].x > corners[1].x) std::swap(corners[0], corners[1]);
    if (corners[3].x > corners[2].x) std::swap(corners[2], corners[3]);
}

void WarpOverlay(cv::Mat& frame, const cv::Rect& rect, MarkCorners& corners, OverlayState& display,
                 int sourceIndex) {
    cv::Mat overlay;
    if (!display.picture.empty() && sourceIndex == 1) {
        overlay = display.picture;
    } else {
        if (display.frameNo < 0 || display.frameNo >= OverlayState::kFrameCount) display.frameNo = 0;
        ++display.frameNo;
        overlay = animationOverlay(display.frames[static_cast<std::size_t>(display.frameNo - 1)]);
        if (display.frameNo >= OverlayState::kFrameCount) display.frameNo = 0;
    }

    const auto w = static_cast<float>(overlay.cols);
    const auto h = static_cast<float>(overlay.rows);
    const cv::Point2f source[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    orderCorners(corners);
    cv::Point2f target[4];
    for (std::size_t k = 0; k < 4; ++k) {
        target[k] = cv::Point2f(static_cast<float>(rect.x + corners[k].x), static_cast<float>(rect.y + corners[k].y));
    }

    // The transform is kept in 32-bit floats, as the warp receives it.
    cv::Mat transform;
    cv::getPerspectiveTransform(source, target).convertTo(transform, CV_32F);
    warpPerspectiveTransparent(overlay, frame, transform);
}

}  // namespace camar
