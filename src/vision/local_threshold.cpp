#include "vision/local_threshold.h"

#include <opencv2/imgproc.hpp>

namespace camar {
namespace {

constexpr int kShrink = 4;

// The level below which a pixel of `shrunk` is ink by the mean of the `side` square about it.
cv::Mat inkLevel(const cv::Mat& shrunk, int side, double fraction) {
    cv::Mat mean, level, share;
    cv::blur(shrunk, mean, cv::Size(side, side), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    mean.convertTo(share, CV_8U, fraction);
    cv::subtract(mean, cv::Scalar::all(kMinInkDepth), level);
    cv::min(level, share, level);
    return level;
}

}  // namespace

int localWindowSide(int rows) { return std::max(3, (rows / 4) | 1); }

void thresholdLocally(const cv::Mat& grey, cv::Mat& ink) {
    if (grey.empty() || grey.type() != CV_8UC1) {
        ink.release();
        return;
    }
    // The window's mean changes little from one pixel to the next, so it is taken on the frame
    // shrunk kShrink times each way and enlarged back.
    const cv::Size small((grey.cols + kShrink - 1) / kShrink, (grey.rows + kShrink - 1) / kShrink);
    cv::Mat shrunk;
    cv::resize(grey, shrunk, small, 0, 0, cv::INTER_LINEAR);
    const int side = std::max(3, (localWindowSide(grey.rows) / kShrink) | 1);
    cv::Mat level = inkLevel(shrunk, side, kInkFraction);
    cv::max(level, inkLevel(shrunk, 2 * side + 1, kWideInkFraction), level);
    cv::resize(level, level, grey.size(), 0, 0, cv::INTER_LINEAR);
    // Each pixel is judged with its 3 x 3 neighbourhood (Gaussian weights), so the sensor's noise
    // does not speckle the paper and the desk where their light is near the threshold.
    cv::Mat smooth;
    cv::GaussianBlur(grey, smooth, cv::Size(3, 3), 0, 0, cv::BORDER_REPLICATE);
    cv::compare(smooth, level, ink, cv::CMP_LT);
}

}  // namespace camar
