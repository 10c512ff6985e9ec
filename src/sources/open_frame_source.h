#pragma once

#include "sources/frame_source.h"

#include <memory>
#include <string>

namespace camar {

// Opens the source a user names:
// - "demo", or "demo:WIDTHxHEIGHT" for another size: the synthetic camera;
// - a whole number: the camera of that index;
// - a name with "://": a stream;
// - a folder: its pictures in name order (see PictureSequence);
// - a file with a still picture's ending (see hasPictureEnding): that picture;
// - any other file: a video, such as .mp4, .avi, or a motion JPEG (.mjpeg, .mjpg);
// - a name that is no file but holds a printf number, such as "frames/%04d.png": the numbered
//   pictures in order, from the first that exists to the first missing number.
// A FIFO, a device or a socket is refused unopened (see notRegularFile). Pictures and frames
// above the frame limit (frame_limits.h) are refused. On failure returns
// null and says why in one line in `error`.
std::unique_ptr<FrameSource> openFrameSource(const std::string& name, std::string& error);

// What a source name stands for, told from the name alone as openFrameSource tells it apart:
// the demo camera, a camera index, a stream, a numbered picture pattern, or a file or folder.
// A pattern that is also the name of a file opens as that file.
enum class SourceNameKind { Demo, Camera, Stream, Pattern, Path };
SourceNameKind sourceNameKind(const std::string& name);

}  // namespace camar
