#pragma once

#include <opencv2/core.hpp>

#include <filesystem>
#include <string>

namespace camar {

// The ending of `path` in lower case, with its dot (".jpg"); empty when it has none.
std::string lowerCaseEnding(const std::filesystem::path& path);

// Whether `path` names a still picture by its ending (.jpg, .jpeg, .png, .bmp, .tif, .tiff,
// .webp and the other still formats OpenCV reads, in any case), whatever the file holds. A
// motion JPEG (.mjpeg, .mjpg) is not a still picture: it is a video of JPEG frames.
bool hasPictureEnding(const std::filesystem::path& path);

// Decodes the picture at `path` with cv::imread's `flags`. Empty on failure, with one line in
// `error`: a folder, a missing file, one that is not a regular file (a FIFO or a device, refused
// without being opened: see notRegularFile), a picture above the frame limit (see frame_limits.h,
// refused from its header: by OpenCV where its limit is in place, otherwise by
// pictureHeaderSize, which refuses the formats it does not know) or one that does not decode.
cv::Mat readPicture(const std::string& path, int flags, std::string& error);

}  // namespace camar
