#pragma once

#include <opencv2/core.hpp>

namespace camar::bench {

// A grey camera-like frame of the given size: a sheet of paper with a thick dark hand-drawn
// frame on it, in front of a cluttered desk under uneven light, with sensor noise. The same
// seed gives the same frame.
cv::Mat cameraLikeGrey(int width, int height, unsigned seed);

// The frame as the tracker sees it: Otsu's threshold, inverted so that ink is 255.
cv::Mat binarised(const cv::Mat& grey);

}  // namespace camar::bench
