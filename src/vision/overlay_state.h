#pragma once

#include "vision/mark_cover.h"
#include "vision/mark_quad.h"
#include "vision/mark_smoothing.h"

#include <opencv2/core.hpp>

#include <array>
#include <vector>

namespace camar {

// What the overlay step reads and carries from tick to tick: the user picture, the animation
// frames, the position in the animation and what the tracking options follow from tick to tick.
struct OverlayState {
    static constexpr int kFrameCount = 25;
    static constexpr int kFrameSide = 176;

    // The user picture, 8-bit three-channel B, G, R with its top row first; empty when there is
    // none.
    cv::Mat picture;

    // Number of the animation frame shown last: 0 before the first, then 1 .. kFrameCount.
    int frameNo = 0;

    // frames[k - 1] holds animation frame k as decoded: kFrameSide x kFrameSide, 8-bit B, G, R,
    // top row first. An entry of another size or type is warped as a black frame.
    std::array<cv::Mat, kFrameCount> frames;

    // What the tracking options follow. Clear them when a new source opens, so nothing of the
    // last one is carried over; the tick clears them itself when the frame size changes.
    // The marks followed with steady tracking on (TickOptions::steady).
    std::vector<MarkTrack> tracks;
    // With holdThrough on, the corners of the marks shown in the last tick (clockwise on the
    // screen, frame coordinates): where a mark the mark test no longer finds is looked for.
    std::vector<MarkQuad> shown;
    // With occlusion on, how each mark looked while nothing covered it.
    std::vector<MarkLook> looks;
    // The size of the frames the marks above were followed in.
    cv::Size tracksFrame;
};

}  // namespace camar
