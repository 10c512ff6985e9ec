// Writes the animation frames and the sample user picture into a resources folder:
//   make_frames RESOURCES_DIR
// frames/JPG1.jpg .. frames/JPG35.jpg: 176 x 176 baseline colour JPEGs of a bar-graph level
// meter, green at the bottom through yellow to red at the top, one level per frame, the level
// rising and falling over 24 frames (so frames 1 .. 25 loop smoothly); the frame's number is
// printed small at the bottom so a frame and its orientation can be told apart.
// zem.jpg: a colourful 320 x 240 landscape with the word "zem", upright.
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 176;
constexpr int kFrames = 35;
constexpr int kSegments = 16;

const std::vector<int> kJpegParams{cv::IMWRITE_JPEG_QUALITY, 92, cv::IMWRITE_JPEG_PROGRESSIVE, 0};

int levelOf(int frame) {
    const int phase = (frame - 1) % 24;
    return 1 + static_cast<int>(std::lround(15.0 * (1.0 - std::abs(phase - 12) / 12.0)));
}

// Green at the bottom segment, yellow in the upper middle, red at the top (B, G, R).
cv::Scalar segmentColour(int segment) {
    const double t = static_cast<double>(segment) / (kSegments - 1);
    const cv::Vec3d green(40, 210, 40), yellow(30, 220, 235), red(40, 40, 230);
    const cv::Vec3d c = t < 0.6 ? green + (yellow - green) * (t / 0.6) : yellow + (red - yellow) * ((t - 0.6) / 0.4);
    return {c[0], c[1], c[2]};
}

cv::Mat meterFrame(int frame) {
    cv::Mat image(kSide, kSide, CV_8UC3, cv::Scalar(28, 24, 22));
    cv::rectangle(image, cv::Rect(8, 6, kSide - 16, kSide - 12), cv::Scalar(60, 56, 52), 2, cv::LINE_AA);
    const int level = levelOf(frame);
    const int top = 14, bottom = kSide - 28, pitch = (bottom - top) / kSegments;
    for (int s = 0; s < kSegments; ++s) {
        const int y = bottom - (s + 1) * pitch;
        const cv::Scalar colour = segmentColour(s);
        const cv::Scalar shown = s < level ? colour : colour * 0.22;
        cv::rectangle(image, cv::Rect(30, y + 1, kSide - 60, pitch - 2), shown, cv::FILLED);
    }
    const std::string label = cv::format("%02d", frame);
    cv::putText(image, label, cv::Point(kSide / 2 - 14, kSide - 10), cv::FONT_HERSHEY_SIMPLEX, 0.6,
                cv::Scalar(220, 220, 220), 1, cv::LINE_AA);
    return image;
}

cv::Mat samplePicture() {
    const int w = 320, h = 240;
    cv::Mat image(h, w, CV_8UC3);
    for (int y = 0; y < h; ++y) {
        const double t = static_cast<double>(y) / h;
        image.row(y).setTo(cv::Scalar(230 - 120 * t, 120 + 60 * t, 60 + 190 * t));
    }
    cv::circle(image, cv::Point(240, 70), 34, cv::Scalar(60, 220, 255), cv::FILLED, cv::LINE_AA);
    std::vector<cv::Point> hills{{0, 170},   {60, 140},  {130, 165}, {200, 130},
                                 {270, 160}, {320, 145}, {320, 240}, {0, 240}};
    cv::fillPoly(image, std::vector<std::vector<cv::Point>>{hills}, cv::Scalar(60, 160, 70), cv::LINE_AA);
    std::vector<cv::Point> field{{0, 205}, {110, 190}, {220, 200}, {320, 185}, {320, 240}, {0, 240}};
    cv::fillPoly(image, std::vector<std::vector<cv::Point>>{field}, cv::Scalar(40, 120, 180), cv::LINE_AA);
    cv::putText(image, "zem", cv::Point(28, 105), cv::FONT_HERSHEY_DUPLEX, 2.6, cv::Scalar(150, 40, 200), 5,
                cv::LINE_AA);
    cv::putText(image, "zem", cv::Point(28, 105), cv::FONT_HERSHEY_DUPLEX, 2.6, cv::Scalar(255, 255, 255), 2,
                cv::LINE_AA);
    return image;
}

bool write(const std::filesystem::path& path, const cv::Mat& image) {
    if (cv::imwrite(path.string(), image, kJpegParams)) return true;
    std::cerr << "make_frames: cannot write " << path << '\n';
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_frames RESOURCES_DIR\n";
        return 2;
    }
    const std::filesystem::path resources(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(resources / "frames", ec);
    if (ec) {
        std::cerr << "make_frames: cannot create " << resources / "frames"
                  << ": " << ec.message() << '\n';
        return 1;
    }
    for (int k = 1; k <= kFrames; ++k) {
        if (!write(resources / "frames" / cv::format("JPG%d.jpg", k), meterFrame(k))) return 1;
    }
    return write(resources / "zem.jpg", samplePicture()) ? 0 : 1;
}
