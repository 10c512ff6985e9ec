/*
 * Checks the frame sources and the factory that opens them by name. The demo camera is compared
 * with the free function that renders its frames, and those frames are also fed through runTick()
 * with the true mark corners as the reference. The picture source must keep its own pixels
 * whatever the caller does to a frame. The factory test goes through a table of names, each of
 * which must give either a working source or an error with a known beginning.
 */
#include "app/sources/demo_camera.h"
#include "app/sources/demo_scene.h"
#include "app/sources/open_frame_source.h"
#include "app/sources/picture_source.h"
#include "temp_folder.h"
#include "vision/tick.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace camar {
namespace {

// Size and type are compared first, since cv::norm() throws on Mats that differ in them. NORM_INF
// is the largest single difference, so 0 means that every channel of every pixel agrees.
bool samePixels(const cv::Mat& a, const cv::Mat& b) {
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

TEST(DemoCamera, FrameKDependsOnKAlone) {
    DemoCamera first;
    std::vector<cv::Mat> frames(3);
    for (cv::Mat& f : frames) ASSERT_TRUE(first.query(f));
    EXPECT_EQ(frames[0].size(), cv::Size(640, 480));
    EXPECT_EQ(frames[0].type(), CV_8UC3);
    EXPECT_FALSE(samePixels(frames[0], frames[1]));

    DemoCamera second;
    // Two grabs pass over frames 0 and 1 without fetching them, so the query below must give frame
    // 2, the same picture the first camera gave on its third query.
    ASSERT_TRUE(second.grab());
    ASSERT_TRUE(second.grab());
    cv::Mat third;
    ASSERT_TRUE(second.query(third));
    EXPECT_TRUE(samePixels(third, frames[2]));
    EXPECT_TRUE(samePixels(renderDemoFrame(2, {640, 480}), frames[2]));
    EXPECT_EQ(second.naturalLength(), kDemoPeriod);

    second.release();
    EXPECT_FALSE(second.grab());
    // `third` still holds a picture here, so the check after this one shows that a failed query
    // empties the caller's frame and leaves no stale image in it.
    EXPECT_FALSE(second.query(third));
    EXPECT_TRUE(third.empty());
}

TEST(DemoCamera, RendersTheSizeAskedFor) {
    // The 33 x 17 case covers odd sizes and one far smaller than the default 640 x 480.
    for (const cv::Size size : {cv::Size(320, 240), cv::Size(1280, 720), cv::Size(33, 17)}) {
        DemoCamera camera(size);
        cv::Mat frame;
        ASSERT_TRUE(camera.query(frame));
        EXPECT_EQ(frame.size(), size);
    }
}

// Runs the tick on every third frame of one period; where the whole mark is in view the tick
// must find it on nearly every frame, at the right place.
TEST(DemoCamera, TheTickFindsTheMarkWhereItIsInView) {
    const cv::Size size(640, 480);
    int inView = 0, found = 0, outOfView = 0;
    OverlayState state;
    for (int k = 0; k < kDemoPeriod; k += 3) {
        const auto truth = demoMarkCorners(k, size);
        cv::Mat frame = renderDemoFrame(k, size);
        const TickResult result = runTick(frame, TickOptions{}, state);
        ASSERT_TRUE(result.drawn);
        // With no true corners there is nothing to measure against, so such a frame only has to be
        // drawn and is left out of the success rate.
        if (!truth) {
            ++outOfView;
            continue;
        }
        ++inView;
        if (!result.mark) continue;
        ++found;
        for (const cv::Point2f& p : *result.mark->ordered) {
            // Each found corner is measured to the closest true corner, so the order of the
            // corners is not tested here, only that each lies within 8 pixels of a real one.
            double nearest = 1e9;
            for (const cv::Point2f& t : *truth) nearest = std::min(nearest, cv::norm(p - t));
            EXPECT_LE(nearest, 8.0) << "frame " << k;
        }
    }
    EXPECT_GT(outOfView, 10) << "the mark leaves the view now and then";
    // Whole-number form of a 90 percent rate: with 100 frames in view, 90 finds give 900 >= 900
    // and pass, while 89 give 890 and fail.
    EXPECT_GE(found * 10, inView * 9) << found << " of " << inView;
}

TEST(PictureSource, HandsOutAFreshCopyEachTime) {
    PictureSource source(cv::Mat(4, 5, CV_8UC3, cv::Scalar(1, 2, 3)));
    cv::Mat frame;
    ASSERT_TRUE(source.query(frame));
    // Painting over the handed-out frame would show up in the next query if the two shared pixels.
    frame.setTo(cv::Scalar(9, 9, 9));
    ASSERT_TRUE(source.query(frame));
    EXPECT_EQ(frame.at<cv::Vec3b>(0, 0), cv::Vec3b(1, 2, 3));
    EXPECT_EQ(source.naturalLength(), 1);
    source.release();
    EXPECT_FALSE(source.query(frame));
}

TEST(OpenFrameSource, NamesAndTheirErrors) {
    const testing::TempFolder folder;
    const std::string picture = (folder / "mark.png").string();
    cv::imwrite(picture, cv::Mat(30, 40, CV_8UC1, cv::Scalar(90)));
    const std::string junk = (folder / "junk.jpg").string();
    std::ofstream(junk) << "this is not a picture";
    const std::string truncated = (folder / "truncated.png").string();
    {
        std::vector<uchar> bytes;
        cv::imencode(".png", cv::Mat(30, 40, CV_8UC3, cv::Scalar(1, 2, 3)), bytes);
        // Twenty bytes keep the 8-byte PNG signature but cut the header chunk short, so the file
        // starts like a PNG and still cannot be decoded.
        std::ofstream(truncated, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 20);
    }

    struct Case {
        std::string name;
        cv::Size size;        // of the first frame; empty when the source must not open
        std::string error;    // the start of the error
    };
    // The two numeric names fail at different stages: 99 is a valid index with no camera expected
    // behind it, while 99999999999999 does not fit a 32-bit int and is refused as an index.
    const std::vector<Case> cases{
        {"demo", {640, 480}, ""},
        {"demo:320x200", {320, 200}, ""},
        {"demo:0x200", {}, "bad demo size"},
        {"demo:320", {}, "bad demo size"},
        {"demo:320x-2", {}, "bad demo size"},
        {"demo:99999x10", {}, "bad demo size"},
        {picture, {40, 30}, ""},
        {(folder / "missing.png").string(), {}, "no such file"},
        {junk, {}, "cannot decode picture"},
        {truncated, {}, "cannot"},
        {"99", {}, "cannot open camera 99"},
        {"99999999999999", {}, "bad camera index"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto source = openFrameSource(c.name, error);
        if (c.size.empty()) {
            EXPECT_FALSE(source) << c.name;
            // rfind() from position 0 can match only at the start, so this tests a prefix and
            // leaves the rest of the message free.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
            continue;
        }
        ASSERT_TRUE(source) << c.name << ": " << error;
        cv::Mat frame;
        ASSERT_TRUE(source->query(frame)) << c.name;
        EXPECT_EQ(frame.size(), c.size) << c.name;
        // mark.png was written with one channel, so this also proves the conversion to colour.
        EXPECT_EQ(frame.type(), CV_8UC3) << c.name;
    }
}

}  // namespace
}  // namespace camar
