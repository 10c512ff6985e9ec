#pragma once

#include "sources/frame_source.h"

#include <memory>
#include <string>
#include <vector>

namespace camar {

// The pictures of a folder as the frames of a video: every file with a picture's ending (see
// hasPictureEnding) in name order, numbers compared by value ("frame2.png" before
// "frame10.png"); other files and sub-folders are skipped. Each picture is decoded when its
// frame is asked for; one that does not decode or is above the frame limit ends the source with
// a failure. A run that is not told how many frames to take takes them all.
class PictureSequence : public FrameSource {
public:
    // Opens `folder` and decodes its first picture. Null when the folder holds no picture or its
    // first does not decode, with one line in `error`.
    static std::unique_ptr<PictureSequence> openFolder(const std::string& folder, std::string& error);

    bool grab() override;
    bool query(cv::Mat& frame) override;
    void release() override;
    SourceInfo info() const override;
    std::string failure() const override { return failed; }

private:
    explicit PictureSequence(std::vector<std::string> pictureFiles) : files(std::move(pictureFiles)) {}

    std::vector<std::string> files;
    std::size_t next = 0;  // the index in `files` of the next frame
    cv::Mat ahead;         // the first picture, decoded on opening, not yet handed out
    cv::Size firstSize;
    std::string failed;
};

// Whether `a` comes before `b` in name order with numbers compared by value: runs of digits
// compare as numbers, everything else character by character; names equal so (such as
// "f01" and "f1") fall back to plain character order.
bool namesInOrder(const std::string& a, const std::string& b);

}  // namespace camar
