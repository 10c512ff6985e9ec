#include "sources/open_frame_source.h"

#include "sources/capture_source.h"
#include "sources/demo_camera.h"
#include "sources/frame_limits.h"
#include "sources/picture_file.h"
#include "sources/picture_sequence.h"
#include "sources/picture_source.h"
#include "sources/whole_number.h"

#include <opencv2/imgcodecs.hpp>

#include <filesystem>
#include <regex>

namespace camar {
namespace {

// A side of the demo camera's frames: 1 to kMaxFrameSide.
bool parseSide(const std::string& text, int& value) {
    value = parseWholeNumber(text).value_or(0);
    return value >= 1 && value <= kMaxFrameSide;
}

std::unique_ptr<FrameSource> openDemo(const std::string& name, std::string& error) {
    if (name == "demo") return std::make_unique<DemoCamera>();
    const std::string size = name.substr(5);
    const auto x = size.find('x');
    int width = 0, height = 0;
    if (x == std::string::npos || !parseSide(size.substr(0, x), width) || !parseSide(size.substr(x + 1), height)) {
        error = "bad demo size '" + size + "': expected WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxFrameSide);
        return nullptr;
    }
    return std::make_unique<DemoCamera>(cv::Size(width, height));
}

std::unique_ptr<FrameSource> openCapture(std::unique_ptr<CaptureSource> capture, const std::string& what,
                                         std::string& error) {
    if (capture->isOpened()) return capture;
    error = "cannot open " + what;
    return nullptr;
}

// An opened video or picture sequence: refused when its announced frame size is above the
// limit, before any frame is decoded, or when its first frame cannot be read.
std::unique_ptr<FrameSource> openFrames(std::unique_ptr<CaptureSource> frames, const std::string& what,
                                        std::string& error) {
    const cv::Size announced = frames->announcedSize();
    if (!withinFrameLimit(announced)) {
        error = what + " has frames of " + std::to_string(announced.width) + "x" + std::to_string(announced.height) +
                ", larger than " + frameLimitText();
        return nullptr;
    }
    if (!frames->probe()) {
        error = frames->failure().empty() ? "cannot read a frame of " + what : what + ": " + frames->failure();
        return nullptr;
    }
    return frames;
}

// A printf whole-number conversion (%d, %4d, %04d): a name holding one that is not a file of
// its own names a picture sequence.
const std::regex& numberConversion() {
    static const std::regex kConversion("%(0?)([0-9]*)d");
    return kConversion;
}

// Why a picture pattern did not open: the reader starts at number 0 or 1, so when a picture of
// either number exists it is the first and does not decode; otherwise no picture matches.
std::string patternFailure(const std::string& pattern) {
    std::smatch conversion;
    std::regex_search(pattern, conversion, numberConversion());
    const std::string before = conversion.prefix(), after = conversion.suffix();
    for (const int number : {0, 1}) {
        std::string digits = std::to_string(number);
        const std::string widthText = conversion[2];
        const std::size_t width = !widthText.empty() && widthText.size() <= 2 ? std::stoul(widthText) : 0;
        if (digits.size() < width) digits.insert(0, width - digits.size(), conversion[1].length() > 0 ? '0' : ' ');
        std::string error;
        std::error_code ec;
        const std::string first = before + digits + after;
        if (after.find('%') == std::string::npos && std::filesystem::is_regular_file(first, ec) &&
            readPicture(first, cv::IMREAD_COLOR, error).empty()) {
            return error;
        }
    }
    return "no picture matches '" + pattern + "'";
}

}  // namespace

SourceNameKind sourceNameKind(const std::string& name) {
    if (name == "demo" || name.rfind("demo:", 0) == 0) return SourceNameKind::Demo;
    if (allDigits(name)) return SourceNameKind::Camera;
    if (name.find("://") != std::string::npos) return SourceNameKind::Stream;
    if (std::regex_search(name, numberConversion())) return SourceNameKind::Pattern;
    return SourceNameKind::Path;
}

std::unique_ptr<FrameSource> openFrameSource(const std::string& name, std::string& error) {
    error.clear();
    const SourceNameKind kind = sourceNameKind(name);
    if (kind == SourceNameKind::Demo) return openDemo(name, error);
    if (kind == SourceNameKind::Camera) {
        const std::optional<int> index = parseWholeNumber(name);
        if (!index) {
            error = "bad camera index '" + name + "'";
            return nullptr;
        }
        return openCapture(std::make_unique<CaptureSource>(*index), "camera " + name, error);
    }
    if (kind == SourceNameKind::Stream) {
        return openCapture(std::make_unique<CaptureSource>(name, CaptureSource::Kind::Stream), "stream '" + name + "'",
                           error);
    }

    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) return PictureSequence::openFolder(name, error);
    if (!std::filesystem::is_regular_file(name, ec)) {
        if (kind == SourceNameKind::Pattern) {
            auto sequence = std::make_unique<CaptureSource>(name, CaptureSource::Kind::Sequence);
            if (!sequence->isOpened()) {
                error = patternFailure(name);
                return nullptr;
            }
            return openFrames(std::move(sequence), "picture sequence '" + name + "'", error);
        }
        error = "no such file '" + name + "'";
        return nullptr;
    }
    // The ending alone makes a still picture: a motion JPEG starts as a JPEG picture does, and
    // the video reader would take a broken picture for a one-frame video.
    if (hasPictureEnding(name)) {
        cv::Mat picture = readPicture(name, cv::IMREAD_COLOR, error);
        if (picture.empty()) return nullptr;
        return std::make_unique<PictureSource>(std::move(picture));
    }
    auto video = std::make_unique<CaptureSource>(name, CaptureSource::Kind::Video);
    if (!video->isOpened()) {
        error = "cannot open video '" + name + "'";
        return nullptr;
    }
    return openFrames(std::move(video), "video '" + name + "'", error);
}

}  // namespace camar
