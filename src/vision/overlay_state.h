#pragma once

#include "vision/mark_smoothing.h"

#include <opencv2/core.hpp>

#include <array>
#include <vector>

namespace camar {

// What the overlay step reads and carries from tick to tick: the user picture, the animation
// frames, the position in the animation and, with steady tracking, the marks followed.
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

    // The marks followed with steady tracking on (TickOptions::steady). Clear it when a new
    // source opens, so nothing of the last one is carried over; the tick clears it itself when
    // the frame size changes.
    std::vector<MarkTrack> tracks;
    // The size of the frames `tracks` were followed in.
    cv::Size tracksFrame;
};

}  // namespace camar
