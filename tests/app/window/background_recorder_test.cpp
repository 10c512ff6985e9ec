#include "app/window/background_recorder.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <opencv2/videoio.hpp>

#include <filesystem>
#include <mutex>
#include <optional>

namespace camar {
namespace {

// What a recorder reported, on its worker.
struct Told {
    std::mutex mutex;
    std::optional<std::pair<bool, std::string>> failed;  // opened, error
    std::optional<int> finishedFrames;                   // when kept
    std::string finishError;
    BackgroundRecorder::Reports reports() {
        return {[this](bool opened, const std::string& error) {
                    const std::lock_guard lock(mutex);
                    failed.emplace(opened, error);
                },
                [this](bool kept, const std::string& error, int frames) {
                    const std::lock_guard lock(mutex);
                    if (kept) finishedFrames = frames;
                    finishError = error;
                }};
    }
};

int videoFrames(const std::filesystem::path& path) {
    cv::VideoCapture video(path.string(), cv::CAP_FFMPEG);
    int frames = 0;
    for (cv::Mat frame; video.read(frame);) ++frames;
    return frames;
}

// Every picture given is written, in order, whether the recording is finished by finish() or by
// its destruction (as when the window closes while recording); the pictures are copied, so the
// caller may change them at once.
TEST(BackgroundRecorderTest, WritesEveryPictureGivenAndFinishes) {
    const test::TempFolder folder;
    for (const bool finishFirst : {true, false}) {
        const std::filesystem::path path = folder / (finishFirst ? "finished.mp4" : "closed.mp4");
        Told told;
        {
            BackgroundRecorder recorder(path.string(), told.reports());
            cv::Mat picture(48, 64, CV_8UC3);
            for (int n = 0; n < 7; ++n) {
                picture.setTo(cv::Scalar(n * 30, 0, 0));
                recorder.write(picture);
            }
            if (finishFirst) {
                recorder.finish();
                recorder.write(picture);  // ignored: finishing
            }
        }
        EXPECT_FALSE(told.failed);
        EXPECT_EQ(told.finishedFrames, 7) << told.finishError;
        EXPECT_EQ(videoFrames(path), 7);
    }
}

TEST(BackgroundRecorderTest, AnOutputThatCannotBeMadeIsReportedAndNothingIsLeft) {
    const test::TempFolder folder;
    std::filesystem::create_directory(folder / "taken.mp4");  // a folder where the file would go
    Told told;
    {
        BackgroundRecorder recorder((folder / "taken.mp4").string(), told.reports());
        recorder.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar(1, 2, 3)));
    }
    ASSERT_TRUE(told.failed);
    EXPECT_FALSE(told.failed->first) << "it never opened";
    EXPECT_FALSE(told.failed->second.empty());
    EXPECT_FALSE(told.finishedFrames);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.mp4"));
}

}  // namespace
}  // namespace camar
