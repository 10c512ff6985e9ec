#include "sources/frame_limits.h"

#include <unistd.h>
#include <cstdlib>

namespace camar {
namespace {

constexpr const char* kDecoderLimitVariable = "OPENCV_IO_MAX_IMAGE_PIXELS";

}  // namespace

bool withinFrameLimit(cv::Size size) {
    return size.width >= 0 && size.height >= 0 && std::int64_t{size.width} * size.height <= kMaxFramePixels;
}

std::string frameLimitText() {
    return std::to_string(kMaxFrameSide) + " x " + std::to_string(kMaxFrameSide) + " pixels";
}

void prepareLibraries(char** argv) {
    // FFmpeg's level for quiet (AV_LOG_QUIET); OpenCV reads it when it first opens a file.
    ::setenv("OPENCV_FFMPEG_LOGLEVEL", "-8", 1);
    const std::string limit = std::to_string(kMaxFramePixels);
    const char* current = std::getenv(kDecoderLimitVariable);
    if (current != nullptr && limit == current) return;
    ::setenv(kDecoderLimitVariable, limit.c_str(), 1);
    ::execv("/proc/self/exe", argv);
}

}  // namespace camar
