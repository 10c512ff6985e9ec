/*
 * Plays a video endlessly by reopening it by path whenever its frames run out, with one frame read
 * in advance to prove at opening that it plays.
 */
#include "sources/looping_video.h"

#include "sources/open_frame_source.h"

namespace camar {

std::unique_ptr<LoopingVideo> LoopingVideo::open(const std::string& path, std::string& error) {
    auto source = openFrameSource(path, error);
    if (!source) return nullptr;
    cv::Mat first;
    if (!source->query(first)) {
        const std::string failure = source->failure();
        error = failure.empty() ? "'" + path + "' has no frame" : failure;
        return nullptr;
    }
    return std::unique_ptr<LoopingVideo>(new LoopingVideo(path, std::move(source), std::move(first)));
}

bool LoopingVideo::next(cv::Mat& frame) {
    // Only the first call finds the frame open() read; moving it out leaves `ahead` empty.
    // `source` is null after a failed reopening.
    if (ahead.empty() && !(source && source->query(ahead))) {
        // At the end: from the start again.
        std::string error;
        source = openFrameSource(path, error);
        if (!source || !source->query(ahead)) return false;
    }
    frame = std::move(ahead);
    return true;
}

}  // namespace camar
