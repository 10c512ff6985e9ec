#pragma once

#include "sources/frame_source.h"

#include <opencv2/videoio.hpp>

#include <string>

namespace camar {

// A camera by index (through Video4Linux), or a video file or stream URL (through FFmpeg), read
// through OpenCV's capture. Naming the back end spares
// OpenCV probing the others, which is slow and leaks memory when nothing answers. A frame above
// the frame limit ends the source with a failure. A video or stream gives up an open or a read
// that has not answered within kStreamTimeoutMs (the open fails, the read ends the source); a
// camera is asked for the smallest driver queue, so that its frames wait as little as can be.
class CaptureSource : public FrameSource {
public:
    enum class Kind { Camera, Video, Stream };
    static constexpr int kStreamTimeoutMs = 5000;

    explicit CaptureSource(int cameraIndex);
    // A video or stream (not Kind::Camera) named `name`.
    CaptureSource(const std::string& name, Kind kind);

    bool isOpened() const { return capture.isOpened(); }

    // The frame size the back end announces before any frame is read; empty when it does not.
    cv::Size announcedSize() const;

    // Reads the first frame ahead, to tell a readable video from a file the reader merely
    // accepted; the frame is still handed out by the next grab or query.
    bool probe();

    bool grab() override;
    bool query(cv::Mat& frame) override;
    void release() override;
    SourceInfo info() const override;
    std::string failure() const override { return failed; }

private:
    bool readChecked(cv::Mat& frame);

    Kind kind;
    cv::VideoCapture capture;
    cv::Mat ahead;  // the frame probe read, not yet handed out
    std::string failed;
};

}  // namespace camar
