#include "app/sources/capture_source.h"

namespace camar {

CaptureSource::CaptureSource(int cameraIndex) : capture(cameraIndex) {}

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
