#pragma once

#include <opencv2/core.hpp>

#include <optional>
#include <string>

namespace camar {

// The size a picture file claims in its header, read without decoding the picture: what the
// program checks against the frame limit when OpenCV's own decoder limit is not in place (see
// decoderLimitInPlace). Knows PNG, JPEG, BMP, WebP and the portable anymaps (PBM, PGM, PPM);
// empty for any other format, a file that cannot be read or a broken header.
std::optional<cv::Size> pictureHeaderSize(const std::string& path);

}  // namespace camar
