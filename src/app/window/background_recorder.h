#pragma once

#include <opencv2/core.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace camar {

// Records the pictures the window shows into a video (see DisplayWriter) beside the window: the
// writer's open, every write and the finish run on a worker of its own, so that no wait on
// FFmpeg (whose opens are serialised behind one lock, which a stream being opened may hold for
// seconds) holds up the window. Pictures are written in the order given, none dropped.
class BackgroundRecorder {
public:
    struct Reports {
        // The output could not be made (`opened` false) or a picture not written: the recording
        // has stopped and what it wrote is removed; `error` says why in one line.
        std::function<void(bool opened, const std::string& error)> failed;
        // The finish is over: the video is kept, or not and `error` says why; `frames` pictures
        // were written.
        std::function<void(bool kept, const std::string& error, int frames)> finished;
    };

    // Starts the worker, which opens `path`. The reports are told on the worker's thread.
    BackgroundRecorder(std::string path, Reports reports);
    // Finishes the recording unless finish() was called or it failed, and waits for the worker:
    // as long as the open, the writes still queued and the finish take.
    ~BackgroundRecorder();
    BackgroundRecorder(const BackgroundRecorder&) = delete;
    BackgroundRecorder& operator=(const BackgroundRecorder&) = delete;

    // Queues a copy of `picture` to be written. Ignored after finish().
    void write(const cv::Mat& picture);
    // Has the worker finish once every picture queued is written; then `finished` is told,
    // unless the recording failed before.
    void finish();

private:
    void run(const std::string& path);

    Reports told;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<cv::Mat> pictures;
    bool finishing = false;
    std::thread worker;
};

}  // namespace camar
