#include "app/sources/capture_source.h"

namespace camar {

CaptureSource::CaptureSource(int cameraIndex) : capture(cameraIndex) {}

CaptureSource::CaptureSource(const std::string& fileOrUrl) : capture(fileOrUrl) {}

bool CaptureSource::grab() { return capture.isOpened() && capture.grab(); }

bool CaptureSource::query(cv::Mat& frame) {
    frame.release();
    if (!capture.isOpened() || !capture.read(frame) || frame.empty()) {
        frame.release();
        return false;
    }
    return true;
}

void CaptureSource::release() { capture.release(); }

}  // namespace camar
