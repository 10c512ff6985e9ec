#pragma once

#include "app/sources/frame_source.h"

#include <opencv2/videoio.hpp>

#include <string>

namespace camar {

// A camera by index, or a video file or stream URL, read through OpenCV's capture.
class CaptureSource : public FrameSource {
public:
    explicit CaptureSource(int cameraIndex);
    explicit CaptureSource(const std::string& fileOrUrl);

    bool isOpened() const { return capture.isOpened(); }

    bool grab() override;
    bool query(cv::Mat& frame) override;
    void release() override;

private:
    cv::VideoCapture capture;
};

}  // namespace camar
