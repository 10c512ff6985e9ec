#pragma once

#include "vision/mark_detection.h"

#include <opencv2/core.hpp>

namespace camar {

// Draws a mark's corners into `frame` in place, in the order the corner search returned them:
// green lines 0-1, 0-2, 0-3, 1-2, 1-3, 2-3; then for each corner a blue circle of radius 2 and,
// 5 pixels to its right, its frame coordinates as "(x, y)" in magenta. `corners` are relative
// to `rect`'s top-left corner.
void AnnotateMark(cv::Mat& frame, const cv::Rect& rect, const MarkCorners& corners);

}  // namespace camar
