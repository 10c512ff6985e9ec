#pragma once

#include "vision/overlay_state.h"

#include <opencv2/core.hpp>

#include <string>

namespace camar {

// The user picture from `path` as 8-bit B, G, R: a grey or four-channel or 16-bit picture is
// converted. Empty when the file is missing, a folder, above the frame limit or cannot be
// decoded, with one line in `error` (see readPicture).
cv::Mat loadUserPicture(const std::string& path, std::string& error);

// Decodes the animation frames JPG1 .. JPG25 from the program's own resources into
// `state.frames`. False when any of them is missing or does not decode to 176 x 176 colour;
// the others are still loaded.
bool loadAnimationFrames(OverlayState& state);

}  // namespace camar
