#include "sources/capture_source.h"

#include "sources/frame_limits.h"

#include <climits>
#include <vector>

namespace camar {
namespace {

const char* kindName(CaptureSource::Kind kind) {
    switch (kind) {
        case CaptureSource::Kind::Camera:
            return "camera";
        case CaptureSource::Kind::Video:
            return "video";
        case CaptureSource::Kind::Stream:
            return "stream";
    }
    return "video";
}

// What FFmpeg is opened with: its own time-outs are 30 s and more, and its opens are serialised
// behind one lock, so one silent stream would hold up every other open for that long.
std::vector<int> ffmpegParameters() {
    return {cv::CAP_PROP_OPEN_TIMEOUT_MSEC, CaptureSource::kStreamTimeoutMs, cv::CAP_PROP_READ_TIMEOUT_MSEC,
            CaptureSource::kStreamTimeoutMs};
}

}  // namespace

CaptureSource::CaptureSource(int cameraIndex) : kind(Kind::Camera), capture(cameraIndex, cv::CAP_V4L2) {
    // The driver's smallest queue: a frame waiting in it is a frame shown late. Drivers that
    // do not take it keep their own.
    if (capture.isOpened()) capture.set(cv::CAP_PROP_BUFFERSIZE, 1);
}

CaptureSource::CaptureSource(const std::string& name, Kind sourceKind)
    : kind(sourceKind), capture(name, cv::CAP_FFMPEG, ffmpegParameters()) {}

cv::Size CaptureSource::announcedSize() const {
    return {static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH)),
            static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT))};
}

bool CaptureSource::readChecked(cv::Mat& frame) {
    if (!failed.empty() || !capture.isOpened()) return false;
    try {
        if (!capture.read(frame) || frame.empty()) return false;
    } catch (const cv::Exception& e) {
        failed = std::string("cannot read the next frame: ") + e.err;
        return false;
    }
    if (!withinFrameLimit(frame.size())) {
        failed = "a frame of " + std::to_string(frame.cols) + "x" + std::to_string(frame.rows) + " is larger than " +
                 frameLimitText();
        return false;
    }
    return true;
}

bool CaptureSource::probe() {
    if (!ahead.empty()) return true;
    if (readChecked(ahead)) return true;
    ahead.release();
    return false;
}

bool CaptureSource::grab() {
    if (!ahead.empty()) {
        ahead.release();
        return true;
    }
    return failed.empty() && capture.isOpened() && capture.grab();
}

bool CaptureSource::query(cv::Mat& frame) {
    frame.release();
    if (!ahead.empty()) {
        frame = std::move(ahead);
        return true;
    }
    if (!readChecked(frame)) {
        frame.release();
        return false;
    }
    return true;
}

void CaptureSource::release() {
    ahead.release();
    capture.release();
}

SourceInfo CaptureSource::info() const {
    SourceInfo result{kindName(kind), ahead.empty() ? announcedSize() : ahead.size(), std::nullopt, std::nullopt};
    // Back ends answer 0, negative or absurd values for what they do not know.
    const double frames = capture.get(cv::CAP_PROP_FRAME_COUNT);
    if (frames >= 1 && frames <= INT_MAX) result.frames = static_cast<int>(frames);
    const double fps = capture.get(cv::CAP_PROP_FPS);
    if (fps > 0 && fps <= 1000) result.fps = fps;
    return result;
}

}  // namespace camar
