/*
 * Turns a source name into an opened frame source, or null with a reason in `error`. The name is
 * first classified by its text alone, so demo, camera and stream names never touch the file
 * system. What remains is looked up on disk as a folder, a special file, a regular file or,
 * failing these, a numbered pattern. Videos must also pass a size check and give a first frame
 * before they are handed out.
 */
#include "sources/open_frame_source.h"

#include "sources/capture_source.h"
#include "sources/demo_camera.h"
#include "sources/file_kind.h"
#include "sources/frame_limits.h"
#include "sources/picture_file.h"
#include "sources/picture_sequence.h"
#include "sources/picture_source.h"
#include "sources/whole_number.h"

#include <opencv2/imgcodecs.hpp>

#include <filesystem>

namespace camar {
namespace {

// A side of the demo camera's frames: 1 to kMaxFrameSide.
bool parseSide(const std::string& text, int& value) {
    // Text that is no whole number becomes 0, which the range check refuses along with a real 0.
    value = parseWholeNumber(text).value_or(0);
    return value >= 1 && value <= kMaxFrameSide;
}

std::unique_ptr<FrameSource> openDemo(const std::string& name, std::string& error) {
    if (name == "demo") return std::make_unique<DemoCamera>();
    // Skips "demo:", which sourceNameKind has already matched, so "demo:640x480" leaves "640x480",
    // split at the first 'x' into 640 and 480.
    const std::string size = name.substr(5);
    const auto x = size.find('x');
    int width = 0, height = 0;
    if (x == std::string::npos || !parseSide(size.substr(0, x), width) || !parseSide(size.substr(x + 1), height)) {
        error = "bad demo size '" + size + "': expected WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxFrameSide);
        return nullptr;
    }
    return std::make_unique<DemoCamera>(cv::Size(width, height));
}

// For cameras and streams: being open is enough here, and no frame is read or measured first.
std::unique_ptr<FrameSource> openCapture(std::unique_ptr<CaptureSource> capture, const std::string& what,
                                         std::string& error) {
    if (capture->isOpened()) return capture;
    error = "cannot open " + what;
    return nullptr;
}

// An opened video: refused when its announced frame size is above the limit, before any frame
// is decoded, or when its first frame cannot be read.
std::unique_ptr<FrameSource> openFrames(std::unique_ptr<CaptureSource> frames, const std::string& what,
                                        std::string& error) {
    const cv::Size announced = frames->announcedSize();
    if (!withinFrameLimit(announced)) {
        error = what + " has frames of " + std::to_string(announced.width) + "x" + std::to_string(announced.height) +
                ", larger than " + frameLimitText();
        return nullptr;
    }
    if (!frames->probe()) {
        // The source's own reason is preferred; the general wording stands in when it gives none.
        error = frames->failure().empty() ? "cannot read a frame of " + what : what + ": " + frames->failure();
        return nullptr;
    }
    return frames;
}

}  // namespace

// The order of the tests decides names that fit several: a file named "7" is taken as camera 7,
// and a stream address holding "%d" stays a stream, not a pattern.
SourceNameKind sourceNameKind(const std::string& name) {
    if (name == "demo" || name.rfind("demo:", 0) == 0) return SourceNameKind::Demo;
    if (allDigits(name)) return SourceNameKind::Camera;
    if (name.find("://") != std::string::npos) return SourceNameKind::Stream;
    if (holdsNumberConversion(name)) return SourceNameKind::Pattern;
    return SourceNameKind::Path;
}

std::unique_ptr<FrameSource> openFrameSource(const std::string& name, std::string& error) {
    error.clear();
    const SourceNameKind kind = sourceNameKind(name);
    if (kind == SourceNameKind::Demo) return openDemo(name, error);
    if (kind == SourceNameKind::Camera) {
        const std::optional<int> index = parseWholeNumber(name);
        // A name made of digits can still fail to parse as an int, so the index is checked before
        // a camera is tried.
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
    // Must come before the regular-file test, which would report an existing FIFO or device as "no
    // such file".
    if (const std::string notFile = notRegularFile(name); !notFile.empty()) {
        error = "'" + name + "' is " + notFile;
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(name, ec)) {
        // Reached only when no file has this exact name, so an existing file called "a%d.png"
        // opens as itself.
        if (kind == SourceNameKind::Pattern) return PictureSequence::openPattern(name, error);
        error = "no such file '" + name + "'";
        return nullptr;
    }
    // The ending alone makes a still picture: a motion JPEG starts as a JPEG picture does, and
    // the video reader would take a broken picture for a one-frame video.
    if (hasPictureEnding(name)) {
        // IMREAD_COLOR converts grey, 16-bit and transparent pictures to the 8-bit B, G, R that a
        // FrameSource promises.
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
