/*
 * Checks the two loaders that feed the overlay: one fills an OverlayState with animation frames
 * from the Qt resources, the other reads a user's picture from disk. The picture test writes its
 * own good and broken inputs into a temporary folder, then expects each result in one common pixel
 * format and compares the error messages whole, path included.
 */
#include "app/overlay_loading.h"
#include "support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <fstream>
#include <string>

namespace camar {
namespace {

TEST(LoadAnimationFrames, DecodesTwentyFiveFramesFromTheProgramsResources) {
    OverlayState state;
    ASSERT_TRUE(loadAnimationFrames(state));
    for (const cv::Mat& frame : state.frames) {
        EXPECT_EQ(frame.size(), cv::Size(176, 176));
        EXPECT_EQ(frame.type(), CV_8UC3);
    }
    EXPECT_GT(cv::norm(state.frames[0], state.frames[1], cv::NORM_INF), 0) << "each frame is its own";
    EXPECT_TRUE(QFile::exists(":/JPG/JPG35"));
    EXPECT_FALSE(QFile::exists(":/JPG/JPG36"));
}

TEST(LoadUserPicture, AnyDecodablePictureBecomesThreeChannelColour) {
    const test::TempFolder folder;
    // The Mat constructor takes rows then columns, while cv::Size is width by height, so these 20
    // rows of 30 pixels are expected back as Size(30, 20).
    const cv::Mat grey(20, 30, CV_8UC1, cv::Scalar(77));
    const cv::Mat deep(20, 30, CV_16UC3, cv::Scalar(65535, 0, 1000));
    cv::Mat withAlpha(20, 30, CV_8UC4, cv::Scalar(10, 20, 30, 40));
    cv::imwrite((folder / "grey.png").string(), grey);
    cv::imwrite((folder / "deep.png").string(), deep);
    cv::imwrite((folder / "alpha.png").string(), withAlpha);
    std::ofstream(folder / "broken.jpg") << "not a picture at all";

    std::string error;
    for (const std::string name : {"grey.png", "deep.png", "alpha.png"}) {
        const cv::Mat picture = loadUserPicture((folder / name).string(), error);
        EXPECT_EQ(picture.type(), CV_8UC3) << name;
        EXPECT_EQ(picture.size(), cv::Size(30, 20)) << name;
    }
    // One grey channel is repeated into blue, green and red, so 77 becomes (77, 77, 77).
    EXPECT_EQ(loadUserPicture((folder / "grey.png").string(), error).at<cv::Vec3b>(0, 0), cv::Vec3b(77, 77, 77));
    // A failed load gives an empty Mat and its reason in `error`. The string is shared by all the
    // calls, so each message is checked before the next load.
    EXPECT_TRUE(loadUserPicture((folder / "broken.jpg").string(), error).empty());
    EXPECT_EQ(error, "cannot decode picture '" + (folder / "broken.jpg").string() + "'");
    EXPECT_TRUE(loadUserPicture((folder / "missing.jpg").string(), error).empty());
    EXPECT_EQ(error, "no such file '" + (folder / "missing.jpg").string() + "'");
    EXPECT_TRUE(loadUserPicture(folder.get().string(), error).empty());
    EXPECT_EQ(error, std::string("'").append(folder.get().string()).append("' is a folder, not a picture"));
}

}  // namespace
}  // namespace camar
