#pragma once

#include "sources/frame_source.h"

#include <memory>
#include <string>

namespace camar {

// A video played over and over, one frame a call: what goes on the mark when the user chooses
// a video for the overlay. Any source openFrameSource opens will do (a picture loops on its one
// frame); a camera or a stream has no end to loop at.
class LoopingVideo {
public:
    // Opens `path` and reads its first frame. Null when it does not open or gives no frame,
    // with one line in `error`.
    static std::unique_ptr<LoopingVideo> open(const std::string& path, std::string& error);

    // The next frame, 8-bit B, G, R; after the last, the first again. False when the video can
    // no longer be read (its file gone, say), with `frame` unchanged.
    bool next(cv::Mat& frame);

private:
    LoopingVideo(std::string videoPath, std::unique_ptr<FrameSource> opened, cv::Mat first)
        : path(std::move(videoPath)), source(std::move(opened)), ahead(std::move(first)) {}

    std::string path;
    std::unique_ptr<FrameSource> source;
    cv::Mat ahead;  // the frame read and not handed out yet
};

}  // namespace camar
