#pragma once

#include <opencv2/core.hpp>

#include <optional>
#include <string>

namespace camar {

// What a source is, as far as it is known once opened.
struct SourceInfo {
    std::string kind;           // "camera", "stream", "video", "picture", "picture sequence", "demo camera"
    cv::Size size;              // of the frames; empty when the source does not tell
    std::optional<int> frames;  // how many frames it holds, where known
    std::optional<double> fps;  // frames a second, where known
};

// The source in one line: "video 1280x720, 175 frames at 30 fps".
std::string describeSource(const SourceInfo& info);

// Where frames come from: a camera, a video or picture file, a sequence of pictures, a stream,
// or the demo camera. Frames are 8-bit B, G, R. A source that ends or fails answers false from
// then on.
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

    // What the source is; a source that does not say is a "source" of unknown size.
    virtual SourceInfo info() const { return {"source", {}, std::nullopt, std::nullopt}; }

    // Why the source stopped before its end, in one line (a frame above the limit, a picture
    // of a sequence that does not decode); empty when it ran out or was released.
    virtual std::string failure() const { return {}; }
};

}  // namespace camar
