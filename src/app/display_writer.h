#pragma once

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace camar {

// Writes what the display shows after each tick of a headless run: to one PNG (the last
// picture shown), to a video (.mp4 or .avi, 15 frames a second, every picture at the first
// one's size), or to a folder of PNGs named by frame number (000000.png ...).
class DisplayWriter {
public:
    // Checks that `path` can be written to, creating nothing yet. On failure returns null and
    // says why in one line in `error`.
    static std::unique_ptr<DisplayWriter> open(const std::string& path, std::string& error);

    // The picture the display shows after tick `frame`.
    bool write(int frame, const cv::Mat& display, std::string& error);

    // Completes the output once the run is over.
    bool finish(std::string& error);

private:
    enum class Kind { Png, Video, Folder };
    DisplayWriter(Kind outputKind, std::filesystem::path outputPath) : kind(outputKind), path(std::move(outputPath)) {}

    Kind kind;
    std::filesystem::path path;
    cv::Mat last;
    cv::VideoWriter video;
    cv::Size videoSize;
};

}  // namespace camar
