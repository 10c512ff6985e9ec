#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace camar {

// The labeling behind CBlobLabeling, computed on runs of foreground pixels instead of pixel by
// pixel. Rewrites the 8-bit single-channel `image` in place: pixels of surviving regions hold
// their label 1 .. n, all others 0. Fills `rects` with the n regions' rectangles (see
// CBlobLabeling for the area, numbering and rectangle rules) and returns n. When the label
// limit is hit it returns 0 with `rects` empty and the image all zero.
//
// Extra memory: a parent entry per provisional region (at most one per two pixels, so at most
// 2 bytes a pixel) plus a few records per column.
int labelRegions(cv::Mat& image, int minArea, std::vector<cv::Rect>& rects);

}  // namespace camar
