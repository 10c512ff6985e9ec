#pragma once

#include <QImage>

#include <opencv2/core.hpp>

namespace camar {

// A Qt image showing the pixels of an 8-bit OpenCV image: one channel as grey, three as B, G, R,
// four as B, G, R, alpha. The image refers to `image`'s pixels without copying them, so it is
// valid only while `image` lives unchanged. An empty image, or one of another kind, gives a null
// image.
QImage viewOfMat(const cv::Mat& image);

}  // namespace camar
