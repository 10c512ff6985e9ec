/*
 * Encodes a tiny real JPEG in memory, then overwrites the dimensions in its frame header before
 * saving it, so the claimed size is false while the compressed data stays that of 16 x 16 pixels.
 */
#include "oversized_picture.h"

#include <opencv2/imgcodecs.hpp>

#include <fstream>
#include <vector>

namespace camar::test {

void writeJpegClaiming(const std::filesystem::path& file, int side) {
    std::vector<uchar> bytes;
    cv::imencode(".jpg", cv::Mat(16, 16, CV_8UC3, cv::Scalar(1, 2, 3)), bytes);
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {  // start of frame: height, then width
            for (const std::size_t at : {i + 5, i + 7}) {
                // Each dimension takes two bytes, high byte first: 32000 becomes 0x7D, 0x00.
                bytes[at] = static_cast<uchar>(side >> 8);
                bytes[at + 1] = static_cast<uchar>(side & 0xFF);
            }
            break;
        }
    }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace camar::test
