#pragma once

#include "sources/frame_source.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace camar {

// Owns the workers of readers let go while their worker was inside a call of its source (an
// open or a read that has not answered yet), and joins them all when destroyed: no worker
// outlives what it uses (the source, the demo scene's pictures, the program's statics). Every
// such call is bounded (streams have open and read time-outs), so the join is bounded too. It
// must outlive every reader given it.
class ReaderWorkers {
public:
    ReaderWorkers() = default;
    ~ReaderWorkers();
    ReaderWorkers(const ReaderWorkers&) = delete;
    ReaderWorkers& operator=(const ReaderWorkers&) = delete;

    // Takes `worker`, which ends on its own once `ended` turns true; workers that have ended are
    // joined on the way.
    void adopt(std::thread worker, std::shared_ptr<const std::atomic<bool>> ended);
    // How many workers are held and have not been joined yet.
    std::size_t held();

private:
    struct Held {
        std::thread worker;
        std::shared_ptr<const std::atomic<bool>> ended;
    };
    void joinEnded();

    std::mutex mutex;
    std::vector<Held> workers;
};

// A frame a reader handed out: its number among the source's frames (counting from 0, frames
// dropped in between included) and when it was read, on the reader's clock.
struct ReaderFrame {
    cv::Mat image;
    long long number = 0;
    std::chrono::steady_clock::time_point readAt;
};

// Reads a frame source on a thread of its own, so that a source that does not answer (a stream
// that never sends a byte, a camera that hangs) never holds up the thread that shows the frames.
//
// The worker opens the source, then reads it continuously and keeps only the newest frame; a
// take hands out the newest frame not handed out yet, and frames read in between are dropped,
// never queued. How fast it reads depends on what the source is (its SourceInfo kind):
// - live ("camera", "stream" and any kind not below): at the source's own pace, each read as
//   soon as the one before has answered;
// - recorded ("video", "picture sequence", "picture") and "demo camera": in real time at the
//   source's frame rate (30 a second when it gives none), frame n read once the clock has
//   reached n frame periods after the first read; a worker that falls behind the clock skips
//   (grabs) the frames it is late for, so the source is never read faster or slower than real
//   time.
// A read that fails ends the reading (a source that fails answers false from then on); the last
// frame read can still be taken.
//
// Destroying the reader never waits for the source: a worker between calls releases the source
// and is joined before the destructor returns; a worker inside a call of the source is handed
// to the ReaderWorkers given, finishes the call, releases the source and ends on its own.
class SourceReader {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Opener = std::function<std::unique_ptr<FrameSource>()>;

    struct Hooks {
        // Told once, on the worker thread, whether the source opened. Never told once the
        // reader has been destroyed.
        std::function<void(bool opened)> opened;
        // Told on the worker thread each time a new frame can be taken; never once the reader
        // has been destroyed.
        std::function<void()> newFrame;
        // The clock of the pacing and of ReaderFrame::readAt; the steady clock when empty. The
        // worker waits for a frame's time on the real clock in steps of at most 20 ms, so a
        // clock that a test moves is followed within a step.
        Clock clock;
        // Whatever the source: one frame read ahead, and the next read only once it is taken,
        // at the taker's pace (a video on the mark plays one frame a tick).
        bool readOnTake = false;
    };

    // Starts the worker, which calls `open` (null: no source) and then `hooks.opened`. An
    // exception from `open` counts as no source; one from a read as a failed read.
    SourceReader(Opener open, Hooks hooks, ReaderWorkers& workers);
    ~SourceReader();
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    // The newest frame read and not handed out yet; empty while there is none (still opening,
    // nothing new since the last take, or the source gave none).
    std::optional<ReaderFrame> takeFrame();

    // Whether the worker is still inside the source's open.
    bool opening() const;
    // Gives the open up: once it answers, the source is released and the worker ends, without
    // a word. A reader whose open is over stops reading and releases its source at once.
    void abandon();
    // Takes up an abandoned open that has not answered yet, as if it had never been given up;
    // false, changing nothing, once the open is over.
    bool reclaim();

    // Blocks until the worker has nothing to read now: it has ended (an abandoned open: once it
    // has released what it opened), its reading has ended, it waits for the time of the next
    // frame of a paced source, or for the take of the frame read ahead (readOnTake). A live source that blocks in its
    // read keeps it waiting; for callers that can afford to wait on the source (tests).
    void waitIdle();

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
    ReaderWorkers& workers;
};

}  // namespace camar
