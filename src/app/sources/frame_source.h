#pragma once

#include <opencv2/core.hpp>

#include <optional>

namespace camar {

// Where frames come from: a camera, a video or picture file, a stream, or the demo camera.
// Frames are 8-bit B, G, R. A source that ends or fails answers false from then on.
class FrameSource {
public:
    virtual ~FrameSource() = default;

    // Advances by one frame without handing it out.
    virtual bool grab() = 0;

    // Advances by one frame and hands it out in `frame`, which the caller may change. False
    // (and `frame` left empty) when there is no frame.
    virtual bool query(cv::Mat& frame) = 0;

    // Closes the source; every later call answers false.
    virtual void release() = 0;

    // How many frames a run takes when it is not told: empty means until the source ends.
    virtual std::optional<int> naturalLength() const { return std::nullopt; }
};

}  // namespace camar
