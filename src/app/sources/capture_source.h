#pragma once

#include "app/sources/frame_source.h"

#include <opencv2/videoio.hpp>

#include <string>
#include <utility>

namespace camar {

// A camera by index (a Video4Linux device), or a video file or stream URL, read through
// OpenCV's capture.
class CaptureSource : public FrameSource {
public:
    explicit CaptureSource(int cameraIndex);
    explicit CaptureSource(const std::string& fileOrUrl);

    bool isOpened() const { return capture.isOpened(); }

    // Reads the first frame ahead, to tell a readable video from a file the reader merely
    // accepted; the frame is still handed out by the next grab or query.
    bool probe();

    bool grab() override;
    bool query(cv::Mat& frame) override;
    void release() override;

private:
    cv::VideoCapture capture;
    cv::Mat ahead;   // the frame probe read, not yet handed out
};

}  // namespace camar
