/*
 * Gives each caller a deep copy of one picture until it is released.
 */
#include "sources/picture_source.h"

namespace camar {

bool PictureSource::query(cv::Mat& frame) {
    if (picture.empty()) {
        frame.release();
        return false;
    }
    picture.copyTo(frame);
    return true;
}

}  // namespace camar
