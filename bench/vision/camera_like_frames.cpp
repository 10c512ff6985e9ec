/*
 * Paints a synthetic grey camera frame and turns such frames into black and white. The layers are
 * drawn back to front: desk, clutter, paper, mark and writing, then blur and noise over the whole,
 * so each covers what lies under it. One generator supplies the random places, sizes and shades in
 * drawing order, so adding or moving a draw changes the values of those after it.
 */
#include "camera_like_frames.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <random>
#include <vector>

namespace camar::bench {

cv::Mat cameraLikeGrey(int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    // Lengths are given for a frame 640 wide and scaled by this: at 1280 it is 2, so a radius
    // drawn between 5 and 40 becomes 10 to 80 pixels.
    const double s = width / 640.0;

    // Desk: a wood-like gradient, lit from one side.
    cv::Mat grey(height, width, CV_8UC1);
    for (int y = 0; y < height; ++y) {
        auto* row = grey.ptr<uchar>(y);
        for (int x = 0; x < width; ++x) {
            // The light falls from left to right: 0.865 in the top left corner, nearly 1 in the
            // bottom left and about 0.55 along the right edge.
            const double light = 0.55 + 0.45 * (1.0 - static_cast<double>(x) / width) * (0.7 + 0.3 * y / height);
            // The grain swings between 105 and 195 before the light is applied. Dividing by s
            // stretches its waves with the frame, so a larger size shows the same pattern rather
            // than more stripes.
            row[x] = cv::saturate_cast<uchar>(light * (150 + 45 * std::sin(y * 0.05 / s + x * 0.01 / s)));
        }
    }
    // Clutter on the desk: pens, a mug, papers, cables.
    for (int i = 0; i < 25; ++i) {
        const cv::Point c(static_cast<int>(uni(0, width)), static_cast<int>(uni(0, height)));
        const int shade = static_cast<int>(uni(10, 240));
        switch (i % 4) {
            case 0: cv::circle(grey, c, static_cast<int>(uni(5, 40) * s), shade, cv::FILLED, cv::LINE_AA); break;
            // The + 1 keeps the stroke at least one pixel wide when a small frame scales it below
            // one.
            case 1: cv::line(grey, c, c + cv::Point(static_cast<int>(uni(-150, 150) * s), static_cast<int>(uni(-150, 150) * s)),
                             shade, static_cast<int>(uni(2, 9) * s) + 1, cv::LINE_AA); break;
            case 2: cv::rectangle(grey, cv::Rect(c, cv::Size(static_cast<int>(uni(20, 90) * s), static_cast<int>(uni(10, 60) * s))),
                                  shade, cv::FILLED); break;
            default: cv::ellipse(grey, c, cv::Size(static_cast<int>(uni(10, 60) * s), static_cast<int>(uni(5, 30) * s)),
                                 uni(0, 180), 0, 360, shade, static_cast<int>(uni(1, 5) * s) + 1, cv::LINE_AA);
        }
    }
    // The sheet of paper, slightly tilted, and the mark drawn on it with a shaky hand.
    const cv::Point2f centre(static_cast<float>(width * uni(0.4, 0.6)), static_cast<float>(height * uni(0.4, 0.6)));
    // Half the paper's height: 144 pixels in a frame 480 high, which makes the sheet about 374 x
    // 288.
    const float half = static_cast<float>(height * 0.3);
    const float angle = static_cast<float>(uni(-0.4, 0.4));
    // Turns a point of the sheet, measured from its centre before the tilt, into a frame pixel by
    // rotating it by `angle` and moving it to `centre`.
    auto place = [&](float u, float v) {
        return cv::Point(static_cast<int>(centre.x + u * std::cos(angle) - v * std::sin(angle)),
                         static_cast<int>(centre.y + u * std::sin(angle) + v * std::cos(angle)));
    };
    std::vector<cv::Point> paper{place(-1.3f * half, -half), place(1.3f * half, -half), place(1.3f * half, half),
                                 place(-1.3f * half, half)};
    cv::fillConvexPoly(grey, paper, cv::Scalar(225), cv::LINE_AA);
    const float m = half * 0.7f;
    const int stroke = std::max(3, static_cast<int>(half * 0.16f));
    std::vector<cv::Point> mark;
    for (const auto& [u, v] : {std::pair{-m, -m}, {m, -m}, {m, m}, {-m, m}}) {
        // Each corner is shifted on its own by up to 3 pixels times s along both axes, so the mark
        // is not an exact square.
        mark.push_back(place(u + static_cast<float>(uni(-3, 3) * s), v + static_cast<float>(uni(-3, 3) * s)));
    }
    cv::polylines(grey, mark, true, cv::Scalar(35), stroke, cv::LINE_AA);
    // Writing beside the mark.
    for (int line = 0; line < 4; ++line) {
        cv::putText(grey, "camar 2026", place(-1.2f * half, -0.9f * half + static_cast<float>(line) * 0.12f * half),
                    cv::FONT_HERSHEY_SCRIPT_SIMPLEX, 0.5 * s, cv::Scalar(60), 1, cv::LINE_AA);
    }
    // Lens blur, vignette and sensor noise.
    cv::GaussianBlur(grey, grey, cv::Size(3, 3), 0);
    // The noise has both signs, so it is made and added in signed 16 bits; the conversion back
    // clamps, so 225 + 40 ends as 255 instead of wrapping round.
    cv::Mat noise(height, width, CV_16SC1);
    cv::randn(noise, 0, 8);
    cv::Mat noisy;
    grey.convertTo(noisy, CV_16SC1);
    noisy += noise;
    noisy.convertTo(grey, CV_8UC1);
    return grey;
}

cv::Mat binarised(const cv::Mat& grey) {
    cv::Mat bw;
    // The threshold of 0 is ignored, since Otsu's method picks one from the histogram.
    cv::threshold(grey, bw, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    return bw;
}

}  // namespace camar::bench
