#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace camar::test {

// The labeling computed the plain way, pixel by pixel, with a depth-first fill that walks back
// along came-from links held in a per-pixel visit map. Slow and obviously faithful to the rules;
// the fast labeler is checked against it. Meant for images of 0 and 255 only.
struct OracleLabeling {
    int count = 0;
    bool limitHit = false;        // the label limit voided the labeling
    std::vector<cv::Rect> rects;  // count entries
    cv::Mat labels;               // the labelled image; meaningless when limitHit
};

OracleLabeling oracleLabel(const cv::Mat& source, int minArea);

// The mask of region `label` inside `rect`, read from an oracle's labelled image.
cv::Mat oracleMask(const OracleLabeling& result, int index, int label);

}  // namespace camar::test
