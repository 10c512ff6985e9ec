#include "vision/local_threshold.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace camar {
namespace {

// Grey paper whose light falls from `left` to `right` across the frame, with sensor noise.
cv::Mat paper(cv::Size size, double left, double right, double noise) {
    cv::Mat grey(size, CV_8UC1);
    for (int x = 0; x < size.width; ++x) {
        grey.col(x).setTo(left + (right - left) * x / std::max(1, size.width - 1));
    }
    cv::Mat jitter(size, CV_16SC1);
    cv::RNG(4).fill(jitter, cv::RNG::NORMAL, 0, noise);
    cv::add(grey, jitter, grey, cv::noArray(), CV_8U);
    return grey;
}

TEST(ThresholdLocally, InkIsWhatIsDarkerThanItsSurroundingsWhateverTheLight) {
    struct Case {
        std::string name;
        double left, right;           // the paper's light across the frame
        std::vector<cv::Rect> marks;  // frames of ink a fifth as light as the paper under them
        int thickness;                // of their ink
    };
    const std::vector<cv::Rect> twoMarks{{60, 160, 150, 150}, {430, 160, 150, 150}};
    const std::vector<Case> cases{
        {"even light", 220, 220, twoMarks, 40},
        {"light falling to a fifth", 230, 46, twoMarks, 40},
        {"a dim room", 60, 60, twoMarks, 40},
        // Its ink is thicker than half the local window (a quarter of the frame's height).
        {"a frame held close", 200, 170, {{100, 20, 440, 440}}, 110},
    };
    const cv::Size size(640, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cv::Mat grey = paper(size, c.left, c.right, 4);
        const cv::Mat clean = grey.clone();
        cv::Mat expected = cv::Mat::zeros(size, CV_8UC1);
        for (const cv::Rect& m : c.marks) {
            const cv::Rect interior =
                m + cv::Point(c.thickness, c.thickness) - cv::Size(2 * c.thickness, 2 * c.thickness);
            cv::Mat inked = grey(m) * 0.2;
            inked.copyTo(grey(m));
            clean(interior).copyTo(grey(interior));
            expected(m).setTo(255);
            expected(interior).setTo(0);
        }
        cv::Mat ink;
        thresholdLocally(grey, ink);
        ASSERT_EQ(ink.size(), size);
        ASSERT_EQ(ink.type(), CV_8UC1);
        // Only the pixels at the edges of the ink (the 3 x 3 neighbourhood straddles them) may differ.
        cv::Mat edges;
        cv::morphologyEx(expected, edges, cv::MORPH_GRADIENT, cv::Mat::ones(3, 3, CV_8U));
        cv::Mat wrong = ink != expected;
        wrong.setTo(0, edges);
        EXPECT_EQ(cv::countNonZero(wrong), 0);
    }
}

TEST(ThresholdLocally, NoiseOnPaperInTheDarkIsNoInk) {
    cv::Mat ink;
    thresholdLocally(paper({640, 480}, 20, 20, 4), ink);
    EXPECT_EQ(cv::countNonZero(ink), 0);
}

TEST(ThresholdLocally, OddInputGivesADefinedAnswer) {
    cv::Mat ink(3, 3, CV_8UC1, cv::Scalar(7));
    thresholdLocally(cv::Mat(), ink);
    EXPECT_TRUE(ink.empty());
    thresholdLocally(cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(9)), ink);
    EXPECT_TRUE(ink.empty()) << "colour is not grey";
    for (const cv::Size size : {cv::Size(1, 1), cv::Size(3, 2), cv::Size(1, 500)}) {
        thresholdLocally(cv::Mat(size, CV_8UC1, cv::Scalar(128)), ink);
        EXPECT_EQ(ink.size(), size);
        EXPECT_EQ(cv::countNonZero(ink), 0) << "even paper holds no ink";
    }
}

}  // namespace
}  // namespace camar
