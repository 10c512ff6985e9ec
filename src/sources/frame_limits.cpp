#include "sources/frame_limits.h"

#include <unistd.h>
#include <array>
#include <cstdlib>
#include <cstring>

namespace camar {
namespace {

constexpr const char* kDecoderLimitVariable = "OPENCV_IO_MAX_IMAGE_PIXELS";
// The variable's entry as the program wants it.
constexpr char kDecoderLimitText[] = "OPENCV_IO_MAX_IMAGE_PIXELS=67108864";
constexpr std::size_t kEntryNameLength = 27;  // up to and with the equals sign

constexpr std::int64_t digitsValue(const char* digits) {
    std::int64_t value = 0;
    for (; *digits != '\0'; ++digits) value = value * 10 + (*digits - '0');
    return value;
}
static_assert(digitsValue(kDecoderLimitText + kEntryNameLength) == kMaxFramePixels);

// The copy the environment holds (what getenv hands out may be written to), set up without
// running any code: it is used before the program's own initialisers run.
constinit std::array<char, sizeof kDecoderLimitText> decoderLimitEntry = std::to_array(kDecoderLimitText);

// Cleared when the program could not be started again with the limit in its environment.
bool limitInPlace = true;

bool allDigitsText(const char* text) {
    if (*text == '\0') return false;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9') return false;
    }
    return true;
}

}  // namespace

bool takeOverDecoderLimit(char** env) {
    bool unreadable = false;
    for (char** entry = env; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, kDecoderLimitText, kEntryNameLength) != 0) continue;
        if (!allDigitsText(*entry + kEntryNameLength)) unreadable = true;
        *entry = decoderLimitEntry.data();
    }
    return unreadable;
}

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
    // Still here: the arguments and environment could not be passed on (too large: E2BIG), so
    // OpenCV keeps the limit it read as it loaded.
    limitInPlace = false;
}

bool decoderLimitInPlace() { return limitInPlace; }

}  // namespace camar
