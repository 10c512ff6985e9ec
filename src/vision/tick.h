#pragma once

#include "vision/mark_detection.h"
#include "vision/overlay_state.h"
#include "vision/tick_options.h"

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace camar {

// The mark a tick processed: the first region in region order that passed the mark test and
// had a contour.
struct TickMark {
    int index = 0;                         // position among the filtered regions
    cv::Rect rect;                         // the region's rectangle in the frame
    MarkCorners corners{};                 // as the corner search returned them, relative to rect
    std::optional<MarkCorners> ordered;    // after the overlay step ordered them, in frame
                                           // coordinates; empty when the mark was annotated
};

// What one tick leaves for the display, and what it found on the way.
struct TickResult {
    // False when the frame was missing or not 8-bit B, G, R, or when the tick failed: the
    // display keeps its previous picture.
    bool drawn = false;
    // The picture the display must show, 8-bit B, G, R of the frame's size. When it is the
    // camera frame it shares the frame's pixels; copy it before the frame is reused.
    cv::Mat display;
    std::vector<cv::Rect> regions;   // the labeling's rectangles after the size filters
    std::vector<cv::Rect> inner;     // the light interiors outlined in green (tracking off)
    std::optional<TickMark> mark;
};

// One tick of the frame loop on a camera frame, which it changes in place (flip, overlay,
// annotation). By the options:
// - CBBinary off: the frame as captured, never flipped.
// - CBLabeling off: the grey frame binarised with Otsu's threshold (not inverted).
// - CBMarkTracking on: the frame with the overlay warped onto, or the corners drawn on, the
//   first mark found.
// - CBMarkTracking off: the inverted black-and-white image in colour with a red rectangle
//   around every region that survived the filters and a green one around each qualifying
//   interior.
// Any exception inside ends the tick with nothing drawn.
TickResult runTick(cv::Mat& frame, const TickOptions& options, OverlayState& overlay);

}  // namespace camar
