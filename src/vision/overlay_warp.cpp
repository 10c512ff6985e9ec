/*
 * Picks the image to show this tick and draws it in perspective onto a four-cornered mark in the
 * frame. The corners are sorted into a fixed order, shifted from region to frame coordinates and
 * paired with the overlay's own corners to give the transform. The animation position lives in the
 * caller's OverlayState, so each animation tick changes it.
 */
#include "vision/overlay_warp.h"

#include "vision/perspective_warp.h"

#include <opencv2/imgproc.hpp>

#include <utility>

namespace camar {
namespace {

template <typename Quad>
void orderQuad(Quad& corners) {
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = i + 1; j < 4; ++j) {
            if (corners[i].y > corners[j].y) std::swap(corners[i], corners[j]);
        }
    }
    if (corners[0].x > corners[1].x) std::swap(corners[0], corners[1]);
    // The test is reversed against the top pair because the order runs clockwise: the bottom right
    // corner comes before the bottom left.
    if (corners[3].x > corners[2].x) std::swap(corners[2], corners[3]);
}

}  // namespace

void orderCorners(MarkCorners& corners) { orderQuad(corners); }

void orderCorners(MarkQuad& corners) { orderQuad(corners); }

OverlaySource overlaySourceOf(int boxIndex) {
    return boxIndex == 1 ? OverlaySource::Picture : OverlaySource::Animation;
}

cv::Mat nextOverlay(OverlayState& display, OverlaySource source) {
    // Returning here leaves frameNo alone, so the animation later resumes where it stopped.
    if (!display.picture.empty() && source == OverlaySource::Picture) return display.picture;
    if (display.frameNo < 0 || display.frameNo >= OverlayState::kFrameCount) display.frameNo = 0;
    ++display.frameNo;
    const cv::Mat& frame = display.frames[static_cast<std::size_t>(display.frameNo - 1)];
    // Wraps as soon as the last frame is taken: 24 becomes 25, frames[24] is used, and 0 is
    // stored.
    if (display.frameNo >= OverlayState::kFrameCount) display.frameNo = 0;
    constexpr int kSide = OverlayState::kFrameSide;
    if (frame.rows != kSide || frame.cols != kSide || frame.type() != CV_8UC3) {
        return cv::Mat(kSide, kSide, CV_8UC3, cv::Scalar::all(0));
    }
    return frame;
}

void warpOnto(cv::Mat& frame, const cv::Mat& overlay, const MarkQuad& ordered) {
    const auto w = static_cast<float>(overlay.cols);
    const auto h = static_cast<float>(overlay.rows);
    // Must run in the same order as `ordered`, or the overlay would land turned or mirrored.
    const cv::Point2f source[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // The transform is kept in 32-bit floats, as the warp receives it.
    cv::Mat transform;
    cv::getPerspectiveTransform(source, ordered.data()).convertTo(transform, CV_32F);
    warpPerspectiveTransparent(overlay, frame, transform);
}

void WarpOverlay(cv::Mat& frame, const cv::Rect& rect, MarkCorners& corners, OverlayState& display, int sourceIndex) {
    const cv::Mat overlay = nextOverlay(display, overlaySourceOf(sourceIndex));
    orderCorners(corners);
    warpOnto(frame, overlay, toFrameQuad(corners, rect.tl()));
}

}  // namespace camar
