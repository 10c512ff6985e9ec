#pragma once

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace camar {

// Writes what the display shows after each tick of a headless run: to one PNG (the last
// picture shown), to a video (.mp4 or .avi, 15 frames a second, every picture at the first
// one's size), or to a folder of PNGs named by frame number (000000.png ...). Every write is
// checked, and no output this run made is left half-written: a picture that fails is removed,
// and so is a video that is not finished. A file that was there before the run (the user's own,
// or a link they made) is written over but never removed.
class DisplayWriter {
public:
    // Checks, before any frame, that the output can be made: a file is created and removed
    // again (an existing one is opened for writing and left as it was); a folder is created,
    // with any folders missing above it, and a file is created and removed in it. A path that
    // is a FIFO, a device or a socket is refused without being opened. On failure
    // returns null, leaves no folder it made behind, and says why in one line in `error`.
    static std::unique_ptr<DisplayWriter> open(const std::string& path, std::string& error);

    // Unless finish() succeeded: removes a video begun (unless it was there before the run), and
    // the folders open() made when no picture was written into them.
    ~DisplayWriter();
    DisplayWriter(const DisplayWriter&) = delete;
    DisplayWriter& operator=(const DisplayWriter&) = delete;

    // The picture the display shows after tick `frame`. False with one line in `error` when it
    // cannot be written.
    bool write(int frame, const cv::Mat& display, std::string& error);

    // Completes the output once the run is over: writes the PNG, or closes the video and reads
    // it back to check that it holds every frame written. False with one line in `error` when
    // nothing was drawn or the output is incomplete, which is then removed unless it was there
    // before the run.
    bool finish(std::string& error);

private:
    enum class Kind { Png, Video, Folder };
    DisplayWriter(Kind outputKind, std::filesystem::path outputPath) : kind(outputKind), path(std::move(outputPath)) {}

    bool finishVideo(std::string& error);

    Kind kind;
    std::filesystem::path path;
    cv::Mat last;
    cv::VideoWriter video;
    cv::Size videoSize;
    int videoFrames = 0;
    std::vector<std::filesystem::path> madeFolders;  // by open(), deepest first
    bool existed = false;                            // the PNG or video was there before the run
    bool finished = false;
};

}  // namespace camar
