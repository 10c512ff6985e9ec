/*
 * Wraps OpenCV pixels in a Qt image, with the format chosen by channel count.
 */
#include "app/window/mat_image.h"

namespace camar {

QImage viewOfMat(const cv::Mat& image) {
    if (image.empty() || image.depth() != CV_8U) return {};
    QImage::Format format;
    switch (image.channels()) {
        case 1:
            format = QImage::Format_Grayscale8;
            break;
        case 3:
            format = QImage::Format_BGR888;
            break;
        case 4:
            format = QImage::Format_ARGB32;
            break;  // B, G, R, A in memory on little-endian machines
        default:
            return {};
    }
    // The row step is passed on because rows may be padded or belong to a wider image.
    return QImage(image.data, image.cols, image.rows, static_cast<qsizetype>(image.step), format);
}

}  // namespace camar
