#pragma once

#include "vision/mark_detection.h"
#include "vision/mark_quad.h"
#include "vision/overlay_state.h"
#include "vision/tick_options.h"

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace camar {

// A mark a tick processed: a region that passed the mark test and had a contour, or a mark
// held from an earlier tick: with steady tracking at its last corners, with holdThrough found
// again where it was though something covers part of it.
struct TickMark {
    int index = 0;                    // position among the filtered regions; -1 when held
    cv::Rect rect;                    // the region's rectangle in the frame
    MarkCorners corners{};            // as the corner search returned them, relative to rect
    std::optional<MarkQuad> ordered;  // the corners the overlay was warped onto, ordered by
                                      // orderCorners, in frame coordinates (whole numbers
                                      // unless refined or filtered); empty when annotated
    bool held = false;                // not found by the mark test this tick
    double covered = 0;               // with occlusion on: the share of the mark something covers
};

// What one tick leaves for the display, and what it found on the way.
struct TickResult {
    // False when the frame was missing or not 8-bit B, G, R, or when the tick failed: the
    // display keeps its previous picture.
    bool drawn = false;
    // The picture the display must show, 8-bit B, G, R of the frame's size. When it is the
    // camera frame it shares the frame's pixels; copy it before the frame is reused.
    cv::Mat display;
    std::vector<cv::Rect> regions;  // the labeling's rectangles after the size filters
    std::vector<cv::Rect> inner;    // the light interiors outlined in green (tracking off)
    std::optional<TickMark> mark;   // the first of `marks`
    std::vector<TickMark> marks;    // every mark shown: one at most unless allMarks is on
    // With occlusion on: 8-bit of the frame's size, 255 where something covers a mark shown
    // (findCover), whose pixels the overlay left as the camera saw them; empty otherwise.
    cv::Mat covered;
};

// One tick of the frame loop on a camera frame, which it changes in place (flip, overlay,
// annotation). By the options:
// - CBBinary off: the frame as captured, never flipped.
// - CBLabeling off: the grey frame binarised with Otsu's threshold (not inverted).
// - CBMarkTracking on: the frame with the overlay warped onto, or the corners drawn on, the
//   first mark found (every mark found with allMarks on; the animation advances once a tick).
// - CBMarkTracking off: the inverted black-and-white image in colour with a red rectangle
//   around every region that survived the filters and a green one around each qualifying
//   interior.
// The tracking options change how ink is told from paper (adaptive), where the corners lie
// (refine, steady), how many marks are shown (allMarks), whether a mark a finger cuts is still
// followed (holdThrough: a mark shown in the last tick that no mark found now continues, all of
// them with allMarks on, else only when no mark is found, is looked for where it was) and
// whether what covers a mark stays in front of its overlay (occlusion); any of them on also changes which
// regions are marks: the noise filter keeps regions however large (a mark held close may fill
// the frame), and with tracking on the mark test is the ring test (findMarkRing), which judges
// the interior against the ring's own ink rather than the region's rectangle. With all of them
// off the tick is exactly as above. With CBMV off, refined or filtered corners are annotated rounded, in
// clockwise order.
// An overlay the library's warp refuses (as wide or high as SHRT_MAX pixels) leaves the mark
// annotated, as with CBMV off. Any other exception inside ends the tick with nothing drawn.
TickResult runTick(cv::Mat& frame, const TickOptions& options, OverlayState& overlay);

}  // namespace camar
