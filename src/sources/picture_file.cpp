/*
 * Recognises still pictures by their ending and decodes them under the frame limit. readPicture
 * first rules out paths that are not regular files, then checks the claimed size itself if
 * OpenCV's limit is not in place, then decodes, and measures the result once more. Each failure
 * returns an empty picture with its reason in `error`.
 */
#include "sources/picture_file.h"

#include "sources/file_kind.h"
#include "sources/frame_limits.h"
#include "sources/picture_header.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace camar {

std::string lowerCaseEnding(const std::filesystem::path& path) {
    std::string ending = path.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending;
}

// Only the last ending counts: "a.PNG" matches as ".png", "a.png.zip" does not, and a file named
// just ".png" has no ending at all.
bool hasPictureEnding(const std::filesystem::path& path) {
    static constexpr std::array<std::string_view, 21> kEndings{
        ".jpg", ".jpeg", ".jpe", ".png", ".bmp", ".dib", ".tif", ".tiff", ".webp", ".jp2", ".pbm",
        ".pgm", ".ppm",  ".pnm", ".pxm", ".pfm", ".sr",  ".ras", ".hdr",  ".pic",  ".exr"};
    return std::find(kEndings.begin(), kEndings.end(), lowerCaseEnding(path)) != kEndings.end();
}

cv::Mat readPicture(const std::string& path, int flags, std::string& error) {
    std::error_code ec;
    // Folders are caught first because notRegularFile lets them through with an empty answer, as
    // it does missing paths, which the third test catches.
    if (std::filesystem::is_directory(path, ec)) {
        error = "'" + path + "' is a folder, not a picture";
        return {};
    }
    if (const std::string kind = notRegularFile(path); !kind.empty()) {
        error = "'" + path + "' is " + kind;
        return {};
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file '" + path + "'";
        return {};
    }
    const std::string tooLarge = "picture '" + path + "' is larger than " + frameLimitText();
    if (!decoderLimitInPlace()) {
        // The decoder would take any size the header claims: the header is read here first.
        const std::optional<cv::Size> claimed = pictureHeaderSize(path);
        if (!claimed) {
            error = "cannot tell the size of picture '" + path + "' before decoding it (OpenCV's limit of " +
                    frameLimitText() + " is not in place)";
            return {};
        }
        if (!withinFrameLimit(*claimed)) {
            error = tooLarge;
            return {};
        }
    }
    cv::Mat picture;
    try {
        picture = cv::imread(path, flags);
    } catch (const cv::Exception& e) {
        // OpenCV's own limit refuses the picture from its header with a failed assertion
        // naming the limit.
        error = e.err.find("CV_IO_MAX_IMAGE") != std::string::npos ? tooLarge : "cannot decode picture '" + path + "'";
        return {};
    }
    // cv::imread reports most failures by returning an empty picture instead of throwing, so both
    // ways are handled.
    if (picture.empty()) {
        error = "cannot decode picture '" + path + "'";
        return {};
    }
    // The limit is on the pixel count, not the sides: 16384 x 4096 just passes, 8192 x 8193 does
    // not.
    if (!withinFrameLimit(picture.size())) {
        error = tooLarge;
        return {};
    }
    return picture;
}

}  // namespace camar
