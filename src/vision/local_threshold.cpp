#include "vision/local_threshold.h"

#include <opencv2/imgproc.hpp>

namespace camar {

int localWindowSide(int rows) { return std::max(3, (rows / 4) | 1); }

void thresholdLocally(const cv::Mat& grey, cv::Mat& ink) {
    if (grey.empty() || grey.type() != CV_8UC1) {
        ink.release();
        return;
    }
    const int side = localWindowSide(grey.rows);
    cv::Mat level;
    cv::blur(grey, level, cv::Size(side, side), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    level.convertTo(level, CV_8U, kInkFraction);
    cv::compare(grey, level, ink, cv::CMP_LT);
}

}  // namespace camar
