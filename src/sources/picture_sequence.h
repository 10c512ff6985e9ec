#pragma once

#include "sources/frame_source.h"

#include <memory>
#include <string>
#include <vector>

namespace camar {

// Pictures as the frames of a video: the pictures of a folder, or the pictures a numbered
// pattern names. Each picture is decoded when its frame is asked for, as 8-bit B, G, R whatever
// its own type (readPicture with cv::IMREAD_COLOR, as a single picture is); one that does not
// decode or is above the frame limit ends the source with a failure. A run that is not told how
// many frames to take takes them all.
class PictureSequence : public FrameSource {
public:
    // Opens `folder`: every file with a picture's ending (see hasPictureEnding) in name order,
    // numbers compared by value ("frame2.png" before "frame10.png"); other files and
    // sub-folders are skipped. Decodes its first picture. Null when the folder holds no picture
    // or its first does not decode, with one line in `error`.
    static std::unique_ptr<PictureSequence> openFolder(const std::string& folder, std::string& error);

    // Opens the pictures `pattern` numbers with its first printf whole-number conversion (%d,
    // %4d, %04d: padded with spaces or zeros to the width, as printf writes the number), from
    // the smallest number whose name exists to the first number after it whose name does not;
    // names the conversion writes otherwise ("f05.png" for "f%d.png") do not count. Decodes the
    // first picture. Null, with one line in `error`, when no name matches, when one of the
    // names is not a regular file (a FIFO, a device: see notRegularFile) or when the first
    // picture does not decode.
    static std::unique_ptr<PictureSequence> openPattern(const std::string& pattern, std::string& error);

    bool grab() override;
    bool query(cv::Mat& frame) override;
    void release() override;
    SourceInfo info() const override;
    std::string failure() const override { return failed; }

private:
    explicit PictureSequence(std::vector<std::string> pictureFiles) : files(std::move(pictureFiles)) {}
    // The sequence of `pictureFiles` (not empty) with its first picture decoded; null, with
    // one line in `error`, when it does not decode.
    static std::unique_ptr<PictureSequence> start(std::vector<std::string> pictureFiles, std::string& error);

    std::vector<std::string> files;
    std::size_t next = 0;  // the index in `files` of the next frame
    cv::Mat ahead;         // the first picture, decoded on opening, not yet handed out
    cv::Size firstSize;
    std::string failed;
};

// Whether `name` holds a printf whole-number conversion (%d, %4d, %04d), as a numbered picture
// pattern does.
bool holdsNumberConversion(const std::string& name);

// Whether `a` comes before `b` in name order with numbers compared by value: runs of digits
// compare as numbers, everything else character by character; names equal so (such as
// "f01" and "f1") fall back to plain character order.
bool namesInOrder(const std::string& a, const std::string& b);

}  // namespace camar
