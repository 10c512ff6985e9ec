#pragma once

#include "sources/frame_source.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace camar::test {

// A frame that carries its number: one pixel whose value is the number.
inline cv::Mat numberedFrame(long long number) {
    return cv::Mat(1, 1, CV_32SC1, cv::Scalar(static_cast<double>(number)));
}
inline long long frameNumber(const cv::Mat& frame) { return frame.at<int>(0, 0); }

// What drives a live source and what it was asked to do: `make` has the source produce its
// next frame (numberedFrame unless `frameOf` says otherwise), which a read hands out in turn (a
// read waits while none is made); `fail` makes the waiting read and every later one fail. It
// outlives the source, which the reader owns.
class Drive {
public:
    std::function<cv::Mat(long long number)> frameOf = numberedFrame;

    void make() {
        const std::lock_guard lock(mutex);
        made.push_back(next++);
        changed.notify_all();
    }
    void fail() {
        const std::lock_guard lock(mutex);
        failed = true;
        changed.notify_all();
    }
    // Until the reader has asked for `count` frames in all: the frames made before were read.
    void waitForReads(int count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return reads >= count; });
    }
    int readCount() {
        const std::lock_guard lock(mutex);
        return reads;
    }
    int releaseCount() {
        const std::lock_guard lock(mutex);
        return releases;
    }

    bool read(cv::Mat& frame) {
        std::unique_lock lock(mutex);
        ++reads;
        changed.notify_all();
        changed.wait(lock, [this] { return !made.empty() || failed; });
        if (failed) return false;
        frame = frameOf(made.front());
        made.pop_front();
        return true;
    }
    void release() {
        const std::lock_guard lock(mutex);
        ++releases;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<long long> made;
    long long next = 0;
    int reads = 0;
    int releases = 0;
    bool failed = false;
};

// A camera that gives the frames its drive makes.
class DrivenSource : public FrameSource {
public:
    explicit DrivenSource(Drive& sourceDrive) : drive(sourceDrive) {}
    bool grab() override { return false; }
    bool query(cv::Mat& frame) override { return drive.read(frame); }
    void release() override { drive.release(); }
    SourceInfo info() const override { return {"camera", {1, 1}, std::nullopt, std::nullopt}; }

private:
    Drive& drive;
};

}  // namespace camar::test
