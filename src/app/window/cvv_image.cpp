/*
 * Keeps a copy of an image, converted to three channels on request, and paints it scaled into a
 * canvas.
 */
#include "app/window/cvv_image.h"

#include "app/window/mat_image.h"

#include <QPainter>

#include <opencv2/imgproc.hpp>

namespace camar {

void CvvImage::CopyOf(const cv::Mat& image, int desiredColor) {
    if (desiredColor > 0 && image.channels() == 1) {
        cv::cvtColor(image, FImage, cv::COLOR_GRAY2BGR);
    } else if (desiredColor > 0 && image.channels() == 4) {
        cv::cvtColor(image, FImage, cv::COLOR_BGRA2BGR);
    } else {
        // Also reached by three-channel images with a positive desiredColor, which need no
        // conversion.
        image.copyTo(FImage);
    }
}

void CvvImage::DrawToHDC(TCanvas& canvas, const QRect& rect) const {
    const QImage view = viewOfMat(FImage);
    if (view.isNull()) return;
    canvas.withPainter([&](QPainter& painter) { painter.drawImage(rect, view); });
}

}  // namespace camar
