/*
 * Checks what a newly built TM holds, without and with a zem.jpg in the working folder. The test
 * moves into an empty temporary folder first, so no stray picture can affect the result.
 */
#include "app/window/display.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

namespace camar {
namespace {

TEST(Display, TakesTheUserPictureFromTheWorkingFolderAndStartsEmpty) {
    const test::TempFolder folder;
    const test::WorkingFolder here(folder.get());
    {
        const TM display;
        EXPECT_TRUE(display.picture.empty()) << "no zem.jpg: the animation serves";
        EXPECT_FALSE(display.capture);
        EXPECT_EQ(display.frameNo, 0);
        EXPECT_TRUE(display.frames[0].empty());
        EXPECT_TRUE(display.GetImage().empty());
    }
    cv::imwrite("zem.jpg", cv::Mat(24, 32, CV_8UC1, cv::Scalar(200)));
    // A second object is built because the picture is expected to be there straight after
    // construction.
    const TM display;
    EXPECT_EQ(display.picture.size(), cv::Size(32, 24));
    EXPECT_EQ(display.picture.type(), CV_8UC3) << "a grey picture is taken as colour";
}

}  // namespace
}  // namespace camar
