#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <string>

namespace camar {

// The largest picture or video frame the program takes: 8192 x 8192 pixels (any shape of at
// most as many pixels). A header alone can claim gigabytes of pixels; anything larger is
// refused before it is decoded where the library allows it, and as soon as its size is known
// otherwise. The demo camera's sides share the bound.
inline constexpr int kMaxFrameSide = 8192;
inline constexpr std::int64_t kMaxFramePixels = std::int64_t{kMaxFrameSide} * kMaxFrameSide;

// Whether a picture or frame of `size` is within the limit.
bool withinFrameLimit(cv::Size size);

// The limit in words, for messages: "8192 x 8192 pixels".
std::string frameLimitText();

// OpenCV reads its decoder limit, OPENCV_IO_MAX_IMAGE_PIXELS, once as its library loads,
// before main, and aborts the program on a value it cannot read (empty, a word, a sign, a
// space). The program calls this from its preinit array, before any library's initialiser runs:
// every entry of the variable in `env`, the environment array the process starts with, is made
// to hold kMaxFramePixels. The array is changed in place, entry by entry, because the C
// library takes that array as the environment after this, undoing a setenv. Returns true when
// an entry held anything but digits, which the caller reports; a number is replaced silently.
// Where the variable is absent there is no entry to change: prepareLibraries adds it.
bool takeOverDecoderLimit(char** env);

// Puts the libraries under the program's rules before any of them is used: OpenCV's own
// decoder limit becomes kMaxFramePixels and FFmpeg says nothing on standard error. OpenCV
// reads its limit once, when its library loads, so when the environment does not hold it yet
// the program is started again on `argv` with it (through /proc/self/exe); returns when the
// environment is in place, or when it cannot be (decoderLimitInPlace is then false).
void prepareLibraries(char** argv);

// Whether OpenCV decodes under kMaxFramePixels: false when prepareLibraries could not start the
// program again with the limit in its environment (one too large to pass on, E2BIG). Pictures
// are then checked from their header by the program itself before they are decoded (see
// readPicture).
bool decoderLimitInPlace();

}  // namespace camar
