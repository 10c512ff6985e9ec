#include "sources/demo_camera.h"
#include "sources/demo_scene.h"
#include "sources/frame_limits.h"
#include "sources/open_frame_source.h"
#include "sources/picture_file.h"
#include "sources/picture_header.h"
#include "sources/picture_sequence.h"
#include "sources/picture_source.h"
#include "sources/whole_number.h"
#include "support/oversized_picture.h"
#include "support/temp_folder.h"
#include "vision/tick.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace camar {
namespace {

// A picture whose every pixel holds `value`, as the frames of a sequence, to tell them apart.
cv::Mat numbered(int value) { return cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(value)); }

// The first pixel's blue value of every frame `source` hands out, in order.
std::vector<int> frameValues(FrameSource& source) {
    std::vector<int> values;
    for (cv::Mat frame; source.query(frame);) {
        EXPECT_EQ(frame.type(), CV_8UC3);
        values.push_back(frame.at<cv::Vec3b>(0, 0)[0]);
    }
    return values;
}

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
    ASSERT_TRUE(second.grab());
    ASSERT_TRUE(second.grab());
    cv::Mat third;
    ASSERT_TRUE(second.query(third));
    EXPECT_TRUE(samePixels(third, frames[2]));
    EXPECT_TRUE(samePixels(renderDemoFrame(2, {640, 480}), frames[2]));
    EXPECT_EQ(second.naturalLength(), kDemoPeriod);

    second.release();
    EXPECT_FALSE(second.grab());
    EXPECT_FALSE(second.query(third));
    EXPECT_TRUE(third.empty());
}

TEST(DemoCamera, RendersTheSizeAskedFor) {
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
    DemoRenderer renderer;
    for (int k = 0; k < kDemoPeriod; k += 3) {
        const auto truth = demoMarkCorners(k, size);
        cv::Mat frame = renderer.render(k, size);
        const TickResult result = runTick(frame, TickOptions{}, state);
        ASSERT_TRUE(result.drawn);
        if (!truth) {
            ++outOfView;
            continue;
        }
        ++inView;
        if (!result.mark) continue;
        ++found;
        for (const cv::Point2f& p : *result.mark->ordered) {
            double nearest = 1e9;
            for (const cv::Point2f& t : *truth) nearest = std::min(nearest, cv::norm(p - t));
            EXPECT_LE(nearest, 8.0) << "frame " << k;
        }
    }
    EXPECT_GT(outOfView, 10) << "the mark leaves the view now and then";
    EXPECT_GE(found * 10, inView * 9) << found << " of " << inView;
}

// The demo style with a finger at `place`, fully in on every frame, on the sheet held still.
DemoStyle fingerStyle(DemoFingerPlace place) {
    DemoStyle style;
    style.motion = DemoMotion::Still;
    style.finger.place = place;
    style.finger.always = true;
    return style;
}

cv::Mat grey(const cv::Mat& frame) {
    cv::Mat out;
    cv::cvtColor(frame, out, cv::COLOR_BGR2GRAY);
    return out;
}

// The mask grown by `radius` pixels every way.
cv::Mat grown(const cv::Mat& mask, int radius) {
    cv::Mat out;
    cv::dilate(mask, out, cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1}));
    return out;
}

// The mask's pixels within the quadrilateral of the mark's outer corners.
int overMark(const cv::Mat& mask, const std::array<cv::Point2f, 4>& corners) {
    std::vector<cv::Point> quad;
    for (const cv::Point2f& p : corners) quad.emplace_back(cvRound(p.x), cvRound(p.y));
    cv::Mat inside = cv::Mat::zeros(mask.size(), CV_8UC1);
    cv::fillConvexPoly(inside, quad, cv::Scalar(255));
    return cv::countNonZero(mask & inside);
}

TEST(DemoFinger, ComesAndGoesOnItsSchedule) {
    const cv::Size size(320, 240);
    DemoStyle style = fingerStyle(DemoFingerPlace::Side);
    style.finger.always = false;
    DemoStyle without = style;
    without.finger.place = DemoFingerPlace::None;
    DemoRenderer renderer;
    for (const int k : {0, 130, 200}) EXPECT_EQ(cv::countNonZero(demoFingerMask(k, size, DemoStyle{})), 0) << k;
    // Away in frames 30 .. 109 of every 150: the frame is the one without a finger.
    for (const int k : {30, 109, 180, 200, -50}) {
        EXPECT_EQ(cv::countNonZero(demoFingerMask(k, size, style)), 0) << k;
        EXPECT_TRUE(samePixels(renderer.render(k, size, style), renderer.render(k, size, without))) << k;
    }
    // It slides in over frames 110 .. 119 and out over 170 .. 179: its tip reaches the mark
    // halfway in (115 and 174 are as far in) and lies as far in as it can go from 120 to 169.
    const auto corners = demoMarkCorners(0, size, style);
    ASSERT_TRUE(corners);
    const auto over = [&](int k) { return overMark(demoFingerMask(k, size, style), *corners); };
    EXPECT_GT(cv::countNonZero(demoFingerMask(110, size, style)), 0);
    EXPECT_EQ(over(110), 0);
    EXPECT_GT(over(115), 0);
    EXPECT_GT(over(120), over(115));
    for (const int k : {145, 169, 270, 19}) EXPECT_EQ(over(k), over(120)) << k;
    EXPECT_EQ(over(174), over(115));
    EXPECT_GT(cv::countNonZero(demoFingerMask(179, size, style)), 0);
    style.finger.always = true;
    EXPECT_EQ(over(200), over(120));
}

// The finger is drawn before the light, the blur and the noise, which are the same in a frame
// with and without it: beyond the blur's reach only its shadow, which only darkens, changes
// anything, and beyond the shadow's reach nothing changes.
TEST(DemoFinger, OnlyItsPixelsAndItsShadowChangeTheFrame) {
    const cv::Size size(640, 480);
    const DemoStyle style = fingerStyle(DemoFingerPlace::Side);
    DemoStyle plain = style;
    plain.finger.place = DemoFingerPlace::None;
    const int k = 7;
    const cv::Mat with = renderDemoFrame(k, size, style), without = renderDemoFrame(k, size, plain);
    const cv::Mat mask = demoFingerMask(k, size, style);
    ASSERT_GT(cv::countNonZero(mask), 1000);

    cv::Mat difference;
    cv::absdiff(with, without, difference);
    const cv::Scalar under = cv::mean(difference, mask);
    EXPECT_GT((under[0] + under[1] + under[2]) / 3, 40);

    const cv::Mat beyondBlur = ~grown(mask, 3), beyondShadow = ~grown(mask, 30);
    cv::Mat brighter;
    cv::subtract(with, without, brighter);
    EXPECT_EQ(cv::norm(brighter, cv::NORM_INF, beyondBlur), 0) << "the shadow only darkens";
    EXPECT_EQ(cv::norm(difference, cv::NORM_INF, beyondShadow), 0);
    // The shadow darkens the sheet by up to 35 %, on the side away from the lamp at the top left:
    // in the rows the finger crosses, right of it rather than left.
    const cv::Mat shadow = beyondBlur & (grey(with) < grey(without) * 0.8);
    int left = 0, right = 0;
    for (int y = 0; y < size.height; ++y) {
        std::vector<cv::Point> inRow;
        cv::findNonZero(mask.row(y), inRow);
        if (inRow.empty()) continue;
        left += cv::countNonZero(shadow.row(y).colRange(0, inRow.front().x));
        right += cv::countNonZero(shadow.row(y).colRange(inRow.back().x, size.width));
    }
    EXPECT_GT(right, 100);
    EXPECT_LT(left * 10, right);
    EXPECT_EQ(cv::countNonZero((grey(with) < grey(without) * 0.6) & beyondBlur), 0);
}

// Whatever the motion, the sheet, the mark and the frame's size, a Side finger crosses the
// middle of the bottom side (on the paper) and no other, clear of its corners, and a Corner
// finger covers the bottom-left corner and a little of the two sides that meet there.
TEST(DemoFinger, LiesWhereItsPlaceSays) {
    const struct {
        DemoMotion motion;
        unsigned hand;
        DemoMarkKind mark;
        cv::Size size;
        int k;
    } cases[] = {
        {DemoMotion::Still, 0, DemoMarkKind::HandDrawn, {640, 480}, 0},
        {DemoMotion::Glide, 3, DemoMarkKind::Ruled, {1280, 720}, 37},
        {DemoMotion::Wander, 0, DemoMarkKind::HandDrawn, {320, 240}, 140},
        {DemoMotion::Wander, 11, DemoMarkKind::HandDrawn, {800, 600}, 285},
    };
    for (const auto& c : cases) {
        for (const DemoFingerPlace place : {DemoFingerPlace::Side, DemoFingerPlace::Corner}) {
            DemoStyle style = fingerStyle(place);
            style.motion = c.motion;
            style.paper.hand = c.hand;
            style.paper.mark = c.mark;
            const auto corners = demoMarkCorners(c.k, c.size, style);
            ASSERT_TRUE(corners) << c.k;
            const cv::Mat mask = demoFingerMask(c.k, c.size, style);
            // Which part of each side, from corner i to corner i + 1, the finger covers.
            std::array<std::vector<double>, 4> covered;
            for (std::size_t i = 0; i < 4; ++i) {
                const cv::Point2f a = (*corners)[i], b = (*corners)[(i + 1) % 4];
                for (int step = 0; step <= 200; ++step) {
                    const double t = step / 200.0;
                    const cv::Point2f p = a + (b - a) * static_cast<float>(t);
                    if (mask.at<uchar>(cvRound(p.y), cvRound(p.x))) covered[i].push_back(t);
                }
            }
            std::vector<bool> cornerCovered;
            for (const cv::Point2f& p : *corners) cornerCovered.push_back(mask.at<uchar>(cvRound(p.y), cvRound(p.x)));
            const std::string at = "hand " + std::to_string(c.hand) + " frame " + std::to_string(c.k);
            if (place == DemoFingerPlace::Side) {
                EXPECT_EQ(cornerCovered, std::vector<bool>(4, false)) << at;
                EXPECT_TRUE(covered[0].empty() && covered[1].empty() && covered[3].empty()) << at;
                ASSERT_FALSE(covered[2].empty()) << at;
                EXPECT_GE(covered[2].front(), 0.2) << at;
                EXPECT_LE(covered[2].back(), 0.8) << at;
                EXPECT_LE(covered[2].back() - covered[2].front(), 1.0 / 3) << at;
            } else {
                EXPECT_EQ(cornerCovered, std::vector<bool>({false, false, false, true})) << at;
                EXPECT_TRUE(covered[0].empty() && covered[1].empty()) << at;
                ASSERT_FALSE(covered[2].empty() || covered[3].empty()) << at;
                EXPECT_GE(covered[2].front(), 0.8) << at;
                EXPECT_LE(covered[3].back(), 0.2) << at;
            }
        }
    }
}

TEST(DemoFinger, AGloveIsDarkAndSkinIsNot) {
    const cv::Size size(640, 480);
    DemoStyle skin = fingerStyle(DemoFingerPlace::Side), glove = skin, plain = skin;
    glove.finger.glove = true;
    plain.finger.place = DemoFingerPlace::None;
    cv::Mat inside;
    cv::erode(demoFingerMask(0, size, skin), inside, cv::Mat(), {-1, -1}, 3);
    ASSERT_GT(cv::countNonZero(inside), 500);
    const auto corners = demoMarkCorners(0, size, skin);
    ASSERT_TRUE(corners);
    const cv::Point2f centre = ((*corners)[0] + (*corners)[1] + (*corners)[2] + (*corners)[3]) * 0.25f;
    const double paper = cv::mean(
        grey(renderDemoFrame(0, size, plain))(cv::Rect(cv::Point(centre) - cv::Point(4, 4), cv::Size(9, 9))))[0];
    const double gloveGrey = cv::mean(grey(renderDemoFrame(0, size, glove)), inside)[0];
    const double skinGrey = cv::mean(grey(renderDemoFrame(0, size, skin)), inside)[0];
    EXPECT_LT(gloveGrey, 0.35 * paper);
    EXPECT_LT(gloveGrey, 0.5 * skinGrey);
    EXPECT_LT(skinGrey, 0.9 * paper);
}

TEST(PictureSource, HandsOutAFreshCopyEachTime) {
    PictureSource source(cv::Mat(4, 5, CV_8UC3, cv::Scalar(1, 2, 3)));
    cv::Mat frame;
    ASSERT_TRUE(source.query(frame));
    frame.setTo(cv::Scalar(9, 9, 9));
    ASSERT_TRUE(source.query(frame));
    EXPECT_EQ(frame.at<cv::Vec3b>(0, 0), cv::Vec3b(1, 2, 3));
    EXPECT_EQ(source.naturalLength(), 1);
    source.release();
    EXPECT_FALSE(source.query(frame));
}

TEST(OpenFrameSource, NamesAndTheirErrors) {
    const test::TempFolder folder;
    const std::string picture = (folder / "mark.png").string();
    cv::imwrite(picture, cv::Mat(30, 40, CV_8UC1, cv::Scalar(90)));
    const std::string junk = (folder / "junk.jpg").string();
    std::ofstream(junk) << "this is not a picture";
    std::ofstream(folder / "junk.mp4") << "this is not a video";
    std::ofstream(folder / "broken0001.png") << "this is not a picture";
    const std::string truncated = (folder / "truncated.png").string();
    {
        std::vector<uchar> bytes;
        cv::imencode(".png", cv::Mat(30, 40, CV_8UC3, cv::Scalar(1, 2, 3)), bytes);
        std::ofstream(truncated, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 20);
    }
    // Opened, these would wait for a writer for ever or read zeros without end.
    const std::string fifoPicture = (folder / "fifo.png").string(), fifoVideo = (folder / "fifo.mp4").string();
    test::makeFifo(fifoPicture);
    test::makeFifo(fifoVideo);

    struct Case {
        std::string name;
        cv::Size size;      // of the first frame; empty when the source must not open
        std::string error;  // the start of the error
    };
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
        {(folder / "missing%03d.png").string(), {}, "no picture matches"},
        {(folder / "broken%04d.png").string(), {}, "cannot decode picture"},
        // Files and streams open through FFmpeg alone: probing the camera back ends as well would
        // leak (as the sanitizer build reports).
        {(folder / "junk.mp4").string(), {}, "cannot open video"},
        {"rtsp://127.0.0.1:1/nothing", {}, "cannot open stream"},
        {"99", {}, "cannot open camera 99"},
        {"99999999999999", {}, "bad camera index"},
        {fifoPicture, {}, "'" + fifoPicture + "' is not a regular file (a FIFO)"},
        {fifoVideo, {}, "'" + fifoVideo + "' is not a regular file (a FIFO)"},
        {"/dev/zero", {}, "'/dev/zero' is not a regular file (a character device)"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto source = openFrameSource(c.name, error);
        if (c.size.empty()) {
            EXPECT_FALSE(source) << c.name;
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
            continue;
        }
        ASSERT_TRUE(source) << c.name << ": " << error;
        cv::Mat frame;
        ASSERT_TRUE(source->query(frame)) << c.name;
        EXPECT_EQ(frame.size(), c.size) << c.name;
        EXPECT_EQ(frame.type(), CV_8UC3) << c.name;
    }
}

// A motion JPEG file is JPEG pictures one after another; it starts as a JPEG picture does, yet
// it is a video of all its frames.
TEST(WholeNumber, DigitsAloneWithinAnInt) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"0042", 42},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"+5", std::nullopt},
        {"-1", std::nullopt},
        {" 5", std::nullopt},
        {"5x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

// The window's menu labels sources and forgets vanished files by this classification, so it
// must tell names apart exactly as the opener does.
TEST(OpenFrameSource, TellsWhatANameStandsForFromTheNameAlone) {
    const struct {
        const char* name;
        SourceNameKind kind;
    } cases[] = {
        {"demo", SourceNameKind::Demo},
        {"demo:320x240", SourceNameKind::Demo},
        {"demonstration.mp4", SourceNameKind::Path},
        {"0", SourceNameKind::Camera},
        {"12", SourceNameKind::Camera},
        {"-1", SourceNameKind::Path},
        {"rtsp://127.0.0.1/cam", SourceNameKind::Stream},
        {"frames/%04d.png", SourceNameKind::Pattern},
        {"frame%d.jpg", SourceNameKind::Pattern},
        {"50%.mp4", SourceNameKind::Path},
        {"clip.mp4", SourceNameKind::Path},
    };
    for (const auto& c : cases) EXPECT_EQ(sourceNameKind(c.name), c.kind) << c.name;
}

TEST(OpenFrameSource, AMotionJpegFileIsAVideoOfAllItsFrames) {
    const test::TempFolder folder;
    for (const std::string name : {"clip.mjpeg", "clip.MJPG"}) {
        {
            std::ofstream file(folder / name, std::ios::binary);
            for (int k = 0; k < 7; ++k) {
                std::vector<uchar> bytes;
                cv::imencode(".jpg", numbered(30 * k), bytes);
                file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
        }
        std::string error;
        const auto source = openFrameSource((folder / name).string(), error);
        ASSERT_TRUE(source) << error;
        EXPECT_EQ(source->info().kind, "video");
        EXPECT_EQ(source->info().size, cv::Size(64, 48));
        EXPECT_EQ(source->naturalLength(), std::nullopt);
        const std::vector<int> values = frameValues(*source);
        ASSERT_EQ(values.size(), 7u) << name;
        for (int k = 0; k < 7; ++k) EXPECT_NEAR(values[k], 30 * k, 3) << name << " frame " << k;
    }
}

TEST(OpenFrameSource, PatternsAndFoldersAreSequencesInOrder) {
    const test::TempFolder folder;
    std::filesystem::create_directory(folder / "numbered");
    for (int k = 1; k <= 3; ++k) cv::imwrite((folder / cv::format("numbered/%04d.png", k)).string(), numbered(10 * k));
    cv::imwrite((folder / "numbered/0005.png").string(), numbered(50));  // after the gap: not in the pattern

    std::filesystem::create_directory(folder / "shots");
    for (const auto& [name, value] : {std::pair{"frame10.png", 100}, {"frame2.jpg", 20}, {"Frame1.PNG", 10}}) {
        cv::imwrite((folder / "shots" / name).string(), numbered(value));
    }
    std::ofstream(folder / "shots" / "notes.txt") << "not a picture";
    std::filesystem::create_directory(folder / "shots" / "inner.png");

    // Numbers from 5 on: the pattern starts at the first that exists. "f04.png" is not how
    // "%d" writes 4, so it is not in the pattern.
    std::filesystem::create_directory(folder / "late");
    for (int k = 5; k <= 7; ++k) cv::imwrite((folder / cv::format("late/f%d.png", k)).string(), numbered(10 * k));
    cv::imwrite((folder / "late/f04.png").string(), numbered(40));

    // Grey, 16-bit and four-channel pictures: every way in gives them as 8-bit B, G, R.
    std::filesystem::create_directory(folder / "types");
    cv::imwrite((folder / "types/t1.png").string(), cv::Mat(48, 64, CV_8UC1, cv::Scalar(10)));
    cv::imwrite((folder / "types/t2.png").string(), cv::Mat(48, 64, CV_16UC3, cv::Scalar::all(20 * 256)));
    cv::imwrite((folder / "types/t3.png").string(), cv::Mat(48, 64, CV_8UC4, cv::Scalar(30, 30, 30, 255)));

    struct Case {
        std::string name;
        std::vector<int> values;  // of the frames, in order
        int frames;               // as the source tells
    };
    const std::vector<Case> cases{
        {(folder / "numbered" / "%04d.png").string(), {10, 20, 30}, 3},
        {(folder / "shots").string(), {10, 20, 100}, 3},
        {(folder / "late" / "f%d.png").string(), {50, 60, 70}, 3},
        {(folder / "types" / "t%d.png").string(), {10, 20, 30}, 3},
        {(folder / "types").string(), {10, 20, 30}, 3},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto source = openFrameSource(c.name, error);
        ASSERT_TRUE(source) << c.name << ": " << error;
        const SourceInfo info = source->info();
        EXPECT_EQ(info.kind, "picture sequence");
        EXPECT_EQ(info.size, cv::Size(64, 48));
        EXPECT_EQ(info.frames, c.frames);
        EXPECT_EQ(info.fps, std::nullopt);
        EXPECT_EQ(source->naturalLength(), std::nullopt);
        const std::vector<int> values = frameValues(*source);
        ASSERT_EQ(values.size(), c.values.size()) << c.name;
        for (std::size_t k = 0; k < values.size(); ++k) EXPECT_NEAR(values[k], c.values[k], 3) << c.name << " " << k;
        EXPECT_EQ(source->failure(), "");
    }

    std::filesystem::create_directory(folder / "empty");
    std::ofstream(folder / "empty" / "notes.txt") << "not a picture";
    std::string error;
    EXPECT_FALSE(openFrameSource((folder / "empty").string(), error));
    EXPECT_EQ(error, "no pictures in folder '" + (folder / "empty").string() + "'");
}

TEST(FrameLimit, CountsPixelsWhateverTheShape) {
    EXPECT_TRUE(withinFrameLimit({8192, 8192}));
    EXPECT_TRUE(withinFrameLimit({16384, 4096}));
    EXPECT_TRUE(withinFrameLimit({100000, 1}));
    EXPECT_FALSE(withinFrameLimit({8193, 8192}));
    EXPECT_FALSE(withinFrameLimit({32000, 32000}));
    EXPECT_EQ(frameLimitText(), "8192 x 8192 pixels");
}

// OpenCV aborts the program before main on a decoder limit it cannot read; the program puts
// its own in the environment array it starts with, saying so when the value was no number.
TEST(FrameLimit, TakesOverTheDecoderLimitOfTheEnvironment) {
    const struct {
        std::string value;
        bool reported;
    } cases[] = {
        {"", true},     {"lots", true}, {"-5", true},    {" 100", true},
        {"100 ", true}, {"12MB", true}, {"1000", false}, {"67108864", false},
    };
    for (const auto& c : cases) {
        std::string home = "HOME=/home/user", limit = "OPENCV_IO_MAX_IMAGE_PIXELS=" + c.value, path = "PATH=/bin";
        char* env[] = {home.data(), limit.data(), path.data(), nullptr};
        EXPECT_EQ(takeOverDecoderLimit(env), c.reported) << '"' << c.value << '"';
        EXPECT_STREQ(env[0], "HOME=/home/user");
        EXPECT_STREQ(env[1], "OPENCV_IO_MAX_IMAGE_PIXELS=67108864") << '"' << c.value << '"';
        EXPECT_STREQ(env[2], "PATH=/bin");
        EXPECT_EQ(env[3], nullptr);
    }
    std::string similar = "OPENCV_IO_MAX_IMAGE_PIXELS_OTHER=x";
    char* without[] = {similar.data(), nullptr};
    EXPECT_FALSE(takeOverDecoderLimit(without));
    EXPECT_STREQ(without[0], "OPENCV_IO_MAX_IMAGE_PIXELS_OTHER=x");
}

// A picture above the limit is refused from its header, by OpenCV itself, whichever way it
// comes in.
TEST(FrameLimit, PicturesAboveItAreRefusedBeforeDecoding) {
    const test::TempFolder folder;
    std::filesystem::create_directory(folder / "shots");
    test::writeJpegClaiming(folder / "shots" / "huge.jpg", 32000);
    const std::string huge = (folder / "shots" / "huge.jpg").string();
    EXPECT_THROW(cv::imread(huge), cv::Exception) << "OpenCV's own decoder limit is in place";

    std::string error;
    EXPECT_TRUE(readPicture(huge, cv::IMREAD_COLOR, error).empty());
    EXPECT_EQ(error, "picture '" + huge + "' is larger than 8192 x 8192 pixels");
    std::filesystem::copy_file(huge, folder / "shots" / "huge1.jpg");
    for (const std::string& name : {huge, (folder / "shots").string(), (folder / "shots" / "huge%d.jpg").string()}) {
        EXPECT_FALSE(openFrameSource(name, error)) << name;
        EXPECT_EQ(error.rfind("picture '" + (folder / "shots" / "huge").string(), 0), 0u) << error;
        EXPECT_NE(error.find(".jpg' is larger than 8192 x 8192 pixels"), std::string::npos) << error;
    }
}

// Where OpenCV's limit is not in place the program reads the size from the header itself.
TEST(PictureHeaderSize, ReadsTheSizeWithoutDecoding) {
    const test::TempFolder folder;
    const cv::Mat picture(23, 37, CV_8UC3, cv::Scalar(10, 20, 30));
    for (const char* ending : {".png", ".jpg", ".bmp", ".webp", ".ppm", ".pgm", ".pbm"}) {
        const std::string file = (folder / (std::string("p") + ending)).string();
        cv::Mat written = picture;
        if (std::string(ending) != ".ppm") cv::cvtColor(picture, written, cv::COLOR_BGR2GRAY);
        ASSERT_TRUE(cv::imwrite(file, written)) << ending;
        EXPECT_EQ(pictureHeaderSize(file), cv::Size(37, 23)) << ending;
    }
    test::writeJpegClaiming(folder / "huge.jpg", 32000);
    EXPECT_EQ(pictureHeaderSize((folder / "huge.jpg").string()), cv::Size(32000, 32000));
    std::ofstream(folder / "comment.pgm", std::ios::binary) << "P5\n# made by hand\n 640\t480 \n255\n";
    EXPECT_EQ(pictureHeaderSize((folder / "comment.pgm").string()), cv::Size(640, 480));

    cv::imwrite((folder / "p.tif").string(), picture);
    std::ofstream(folder / "junk.png") << "\x89PNG but nothing after";
    for (const char* unknown : {"p.tif", "junk.png", "missing.png"}) {
        EXPECT_EQ(pictureHeaderSize((folder / unknown).string()), std::nullopt) << unknown;
    }
}

// The program started again with the limit cannot be, so the decoder limit is not in place:
// readPicture checks the header itself. In a child, where an argument longer than the kernel
// passes on makes the start fail (E2BIG) as an environment too large does.
void readWithoutTheDecoderLimit(const test::TempFolder& folder) {
    ::unsetenv("OPENCV_IO_MAX_IMAGE_PIXELS");
    std::string name = "test_sources", tooLong(256 * 1024, 'x');
    char* argv[] = {name.data(), tooLong.data(), nullptr};
    prepareLibraries(argv);
    if (decoderLimitInPlace()) std::exit(10);
    std::string error;
    const std::string huge = (folder / "huge.jpg").string(), tiff = (folder / "p.tif").string();
    if (!readPicture(huge, cv::IMREAD_COLOR, error).empty() ||
        error != "picture '" + huge + "' is larger than 8192 x 8192 pixels")
        std::exit(11);
    if (!readPicture(tiff, cv::IMREAD_COLOR, error).empty() ||
        error.rfind("cannot tell the size of picture '" + tiff + "' before decoding it", 0) != 0)
        std::exit(12);
    std::exit(readPicture((folder / "p.png").string(), cv::IMREAD_COLOR, error).size() == cv::Size(37, 23) ? 0 : 13);
}

TEST(FrameLimitDeathTest, WithoutTheDecoderLimitPicturesAreCheckedFromTheirHeader) {
    const test::TempFolder folder;
    test::writeJpegClaiming(folder / "huge.jpg", 32000);
    cv::imwrite((folder / "p.tif").string(), cv::Mat(23, 37, CV_8UC3, cv::Scalar::all(9)));
    cv::imwrite((folder / "p.png").string(), cv::Mat(23, 37, CV_8UC3, cv::Scalar::all(9)));
    EXPECT_EXIT(readWithoutTheDecoderLimit(folder), ::testing::ExitedWithCode(0), "");
}

// A picture of a folder that does not decode ends the sequence there, and says why.
TEST(PictureSequence, APictureThatDoesNotDecodeEndsItWithAFailure) {
    const test::TempFolder folder;
    cv::imwrite((folder / "1.png").string(), numbered(10));
    std::ofstream(folder / "2.png") << "not a picture";
    cv::imwrite((folder / "3.png").string(), numbered(30));
    std::string error;
    const auto source = PictureSequence::openFolder(folder.get().string(), error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(frameValues(*source), std::vector<int>{10});
    EXPECT_EQ(source->failure(), "cannot decode picture '" + (folder / "2.png").string() + "'");
}

TEST(NamesInOrder, NumbersCompareByValue) {
    const std::vector<std::pair<std::string, std::string>> ordered{
        {"frame2.png", "frame10.png"}, {"a9b", "a10a"},         {"f01", "f1"},    {"f01", "f2"}, {"a.png", "b.png"},
        {"shot", "shot1.png"},         {"1-2.png", "1-10.png"}, {"x099", "x100"},
    };
    for (const auto& [first, second] : ordered) {
        EXPECT_TRUE(namesInOrder(first, second)) << first << " < " << second;
        EXPECT_FALSE(namesInOrder(second, first)) << second << " < " << first;
    }
    EXPECT_FALSE(namesInOrder("same.png", "same.png"));
}

TEST(DescribeSource, OneLineWithWhatIsKnown) {
    EXPECT_EQ(describeSource({"video", {1280, 720}, 175, 30.0}), "video 1280x720, 175 frames at 30 fps");
    EXPECT_EQ(describeSource({"camera", {640, 480}, std::nullopt, 29.97}), "camera 640x480 at 29.97 fps");
    EXPECT_EQ(describeSource({"picture", {40, 30}, std::nullopt, std::nullopt}), "picture 40x30");
    EXPECT_EQ(describeSource({"picture sequence", {64, 48}, 1, std::nullopt}), "picture sequence 64x48, 1 frame");
    EXPECT_EQ(describeSource({"stream", {}, std::nullopt, std::nullopt}), "stream");
}

}  // namespace
}  // namespace camar
