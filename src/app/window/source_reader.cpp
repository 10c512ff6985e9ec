#include "app/window/source_reader.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace camar {

// What the reader and its worker share; the worker keeps it alive after a destroyed reader
// has let go of it.
struct SourceReader::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::thread worker;
    Opener open;
    OpenReport report;
    std::unique_ptr<FrameSource> source;
    bool busy = true;        // the worker is inside a call of the source (opening at first)
    bool requested = false;  // a read is asked for and not begun
    bool stopping = false;   // the reader is gone: release the source and end
    bool ended = false;      // the worker has nothing more to do
    bool hasFrame = false;
    cv::Mat frame;

    void run();
};

void SourceReader::Shared::run() {
    std::unique_ptr<FrameSource> opened;
    try {
        opened = open();
    } catch (...) {
        opened.reset();
    }
    std::unique_lock lock(mutex);
    busy = false;
    if (!stopping) report(opened != nullptr);
    // A source opened for a reader that is gone is released all the same.
    source = std::move(opened);
    requested = true;
    for (;;) {
        changed.notify_all();
        changed.wait(lock, [this] { return stopping || (requested && source); });
        if (stopping || !source) break;
        requested = false;
        busy = true;
        lock.unlock();
        cv::Mat read;
        bool gotFrame = false;
        try {
            source->grab();
            gotFrame = source->query(read);
        } catch (...) {
            gotFrame = false;
        }
        lock.lock();
        busy = false;
        if (gotFrame) {
            frame = std::move(read);
            hasFrame = true;
        }
    }
    std::unique_ptr<FrameSource> closing = std::move(source);
    lock.unlock();
    if (closing) closing->release();
    lock.lock();
    ended = true;
    changed.notify_all();
}

SourceReader::SourceReader(Opener open, OpenReport report) : shared(std::make_shared<Shared>()) {
    shared->open = std::move(open);
    shared->report = std::move(report);
    shared->worker = std::thread([keep = shared] { keep->run(); });
}

SourceReader::~SourceReader() {
    std::unique_lock lock(shared->mutex);
    shared->stopping = true;
    shared->changed.notify_all();
    const bool waitForWorker = !shared->busy;
    lock.unlock();
    if (waitForWorker) {
        shared->worker.join();
    } else {
        shared->worker.detach();
    }
}

bool SourceReader::takeFrame(cv::Mat& frame) {
    std::lock_guard lock(shared->mutex);
    const bool taken = shared->hasFrame;
    if (taken) {
        frame = std::move(shared->frame);
        shared->frame.release();
        shared->hasFrame = false;
    }
    if (!shared->busy && !shared->ended) {
        shared->requested = true;
        shared->changed.notify_all();
    }
    return taken;
}

void SourceReader::waitIdle() {
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(
        lock, [this] { return shared->ended || (!shared->busy && (!shared->requested || !shared->source)); });
}

}  // namespace camar
