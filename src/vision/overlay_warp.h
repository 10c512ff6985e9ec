#pragma once

#include "vision/mark_detection.h"
#include "vision/mark_quad.h"
#include "vision/overlay_state.h"

#include <opencv2/core.hpp>

namespace camar {

// Orders corners in place to top-left, top-right, bottom-right, bottom-left (top meaning
// smaller y): an exchange sort by ascending y that never exchanges equal y with each other, then
// the top pair and the bottom pair each put in x order.
void orderCorners(MarkCorners& corners);
void orderCorners(MarkQuad& corners);

// What goes on the mark.
enum class OverlaySource { Animation, Picture };

// The overlay the window's overlay box names by its item index: 1 is the user picture, any other
// index the animation (so an index the box does not have still shows something).
OverlaySource overlaySourceOf(int boxIndex);

// The overlay of this tick: `display.picture` for OverlaySource::Picture when there is a
// picture; otherwise the next animation frame, which advances `display.frameNo` (1 .. 25, then
// back to 0). Pictures and frames are taken top row first, so both read upright on a mark seen
// upright. An animation frame of another size or type gives a black frame.
cv::Mat nextOverlay(OverlayState& display, OverlaySource source);

// Warps `overlay` onto `frame` (8-bit B, G, R), changed in place: the overlay's full width and
// height map onto `ordered` (frame coordinates, ordered by orderCorners), interpolated
// bilinearly; only frame pixels whose source position falls inside the overlay are written. A
// quadrilateral so degenerate that the transform cannot be inverted leaves the frame unchanged.
void warpOnto(cv::Mat& frame, const cv::Mat& overlay, const MarkQuad& ordered);

// Warps this tick's overlay (nextOverlay of overlaySourceOf(sourceIndex)) onto the mark in
// `frame` (warpOnto). `rect` is the mark region's rectangle in the frame and `corners` its
// corners relative to `rect`'s top-left corner; they are left ordered (orderCorners).
void WarpOverlay(cv::Mat& frame, const cv::Rect& rect, MarkCorners& corners, OverlayState& display, int sourceIndex);

}  // namespace camar
