#pragma once

#include "app/sources/frame_source.h"

#include <memory>
#include <string>

namespace camar {

// Opens the source a user names:
// - "demo", or "demo:WIDTHxHEIGHT" for another size: the synthetic camera;
// - a whole number: the camera of that index;
// - a name with "://": a stream;
// - otherwise a file: a picture (by its content), else a video.
// On failure returns null and says why in one line in `error`.
std::unique_ptr<FrameSource> openFrameSource(const std::string& name, std::string& error);

}  // namespace camar
