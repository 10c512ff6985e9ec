/*
 * Passes pictures from the caller to a worker thread that writes them into a video. write() and
 * finish() change the queue and the flag under the mutex, and run() drains them, so the worker
 * alone touches the writer.
 */
#include "app/window/background_recorder.h"

#include "app/display_writer.h"

namespace camar {

BackgroundRecorder::BackgroundRecorder(std::string path, Reports reports)
    : told(std::move(reports)), worker([this, outputPath = std::move(path)] { run(outputPath); }) {}

BackgroundRecorder::~BackgroundRecorder() {
    finish();
    worker.join();
}

void BackgroundRecorder::write(const cv::Mat& picture) {
    const std::lock_guard lock(mutex);
    if (finishing) return;
    // Copying a cv::Mat shares its pixels, which the caller may overwrite before the worker reads
    // them; hence the clone.
    pictures.push_back(picture.clone());
    changed.notify_all();
}

void BackgroundRecorder::finish() {
    const std::lock_guard lock(mutex);
    finishing = true;
    changed.notify_all();
}

void BackgroundRecorder::run(const std::string& path) {
    std::string error;
    std::unique_ptr<DisplayWriter> writer = DisplayWriter::open(path, error);
    if (!writer) {
        told.failed(false, error);
        return;
    }
    int frames = 0;
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return finishing || !pictures.empty(); });
        // Awake with an empty queue means finishing is set, so everything queued is written first.
        if (pictures.empty()) break;
        const cv::Mat picture = std::move(pictures.front());
        pictures.pop_front();
        // Unlocked during the write, so that write() on the caller's thread does not wait for it.
        lock.unlock();
        const bool written = writer->write(frames, picture, error);
        lock.lock();
        if (!written) {
            pictures.clear();
            lock.unlock();
            writer.reset();  // removes what it wrote
            told.failed(true, error);
            return;
        }
        ++frames;
    }
    lock.unlock();
    const bool kept = writer->finish(error);
    writer.reset();
    told.finished(kept, error, frames);
}

}  // namespace camar
