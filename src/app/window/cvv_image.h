#pragma once

#include "platform/graphics/canvas.h"

#include <QRect>

#include <opencv2/core.hpp>

namespace camar {

// Holds one image, the display buffer, and draws it stretched into a canvas.
class CvvImage {
public:
    // Replaces the buffer with a copy of `image`. With a negative `desiredColor` the copy keeps
    // the image's kind (one channel stays grey, three stay colour); with a positive one the copy
    // has three channels, a grey image becoming three equal channels, so it looks the same.
    void CopyOf(const cv::Mat& image, int desiredColor);

    // Draws the buffer stretched over `rect` of `canvas` (nearest pixel); an empty buffer draws
    // nothing.
    void DrawToHDC(TCanvas& canvas, const QRect& rect) const;

    const cv::Mat& GetImage() const { return FImage; }

private:
    cv::Mat FImage;
};

}  // namespace camar
