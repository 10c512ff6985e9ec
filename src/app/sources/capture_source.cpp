#include "app/sources/capture_source.h"

namespace camar {

// Cameras on Linux are Video4Linux devices; asking that backend alone spares probing the
// others, some of which leak memory when no camera answers.
CaptureSource::CaptureSource(int cameraIndex) : capture(cameraIndex, cv::CAP_V4L2) {}

CaptureSource::CaptureSource(const std::string& fileOrUrl) : capture(fileOrUrl) {}

bool CaptureSource::probe() {
    if (!ahead.empty()) return true;
    return capture.isOpened() && capture.read(ahead) && !ahead.empty();
}

bool CaptureSource::grab() {
    if (!ahead.empty()) {
        ahead.release();
        return true;
    }
    return capture.isOpened() && capture.grab();
}

bool CaptureSource::query(cv::Mat& frame) {
    frame.release();
    if (!ahead.empty()) {
        frame = std::move(ahead);
        ahead.release();
        return true;
    }
    if (!capture.isOpened() || !capture.read(frame) || frame.empty()) {
        frame.release();
        return false;
    }
    return true;
}

void CaptureSource::release() {
    ahead.release();
    capture.release();
}

}  // namespace camar
