/*
 * Chooses the kind of source from the form of its name, testing for the demo, a camera index, a
 * stream and a file in that order. Cameras and streams need only open; a video file must also
 * yield its first frame, and a picture is decoded at once.
 */
#include "app/sources/open_frame_source.h"

#include "app/sources/capture_source.h"
#include "app/sources/demo_camera.h"
#include "app/sources/picture_source.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

namespace camar {
namespace {

constexpr int kMaxDemoSide = 8192;

// The unsigned char parameter matters: isdigit is undefined for the negative values a plain char
// can hold.
bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The digit test comes first because from_chars would accept a minus sign. `value` can be changed
// even on failure: "9000" is stored and then refused as above kMaxDemoSide.
bool parseSide(const std::string& text, int& value) {
    if (!allDigits(text)) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 1 && value <= kMaxDemoSide;
}

std::unique_ptr<FrameSource> openDemo(const std::string& name, std::string& error) {
    if (name == "demo") return std::make_unique<DemoCamera>();
    // Skips the five characters of "demo:", which the caller has matched. "demo:640x480" leaves
    // "640x480", split at the first 'x'; a second 'x' would stay in the height and fail there.
    const std::string size = name.substr(5);
    const auto x = size.find('x');
    int width = 0, height = 0;
    if (x == std::string::npos || !parseSide(size.substr(0, x), width) || !parseSide(size.substr(x + 1), height)) {
        error = "bad demo size '" + size + "': expected WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxDemoSide);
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

}  // namespace

std::unique_ptr<FrameSource> openFrameSource(const std::string& name, std::string& error) {
    error.clear();
    if (name == "demo" || name.rfind("demo:", 0) == 0) return openDemo(name, error);
    // Digits win over files: a file called "0" is reached only by a name such as "./0".
    if (allDigits(name)) {
        int index = 0;
        // The text is all digits here, so this fails only when the number does not fit an int.
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
        if (ec != std::errc() || end != name.data() + name.size()) {
            error = "bad camera index '" + name + "'";
            return nullptr;
        }
        return openCapture(std::make_unique<CaptureSource>(index), "camera " + name, error);
    }
    if (name.find("://") != std::string::npos) {
        return openCapture(std::make_unique<CaptureSource>(name), "stream '" + name + "'", error);
    }

    std::error_code ec;
    // With the error_code overload a failed lookup gives false instead of an exception.
    if (!std::filesystem::is_regular_file(name, ec)) {
        error = "no such file '" + name + "'";
        return nullptr;
    }
    // A name with a picture's ending is a picture even when its content is not: the video
    // reader would take a broken picture for a one-frame video.
    if (cv::haveImageReader(name) || cv::haveImageWriter(name)) {
        // IMREAD_COLOR gives the 8-bit B, G, R that FrameSource promises, whatever the file holds.
        cv::Mat picture = cv::imread(name, cv::IMREAD_COLOR);
        if (picture.empty()) {
            error = "cannot decode picture '" + name + "'";
            return nullptr;
        }
        return std::make_unique<PictureSource>(std::move(picture));
    }
    // openCapture is not used here because it returns a FrameSource, which has no probe.
    auto video = std::make_unique<CaptureSource>(name);
    if (!video->isOpened() || !video->probe()) {
        error = "cannot open video '" + name + "'";
        return nullptr;
    }
    return video;
}

}  // namespace camar
