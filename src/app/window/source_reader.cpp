#include "app/window/source_reader.h"

#include <algorithm>
#include <condition_variable>
#include <string>

namespace camar {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kDefaultFps = 30;
// The longest wait for a frame's time at once, so that a clock moved by a test is followed.
constexpr auto kLongestWait = std::chrono::milliseconds(20);

// Sources read in real time at their frame rate: recordings, and the demo camera, which would
// otherwise make frames as fast as it can.
bool pacedKind(const std::string& kind) {
    return kind == "video" || kind == "picture sequence" || kind == "picture" || kind == "demo camera";
}

}  // namespace

ReaderWorkers::~ReaderWorkers() {
    const std::lock_guard lock(mutex);
    for (Held& held : workers) held.worker.join();
}

void ReaderWorkers::adopt(std::thread worker, std::shared_ptr<const std::atomic<bool>> ended) {
    const std::lock_guard lock(mutex);
    joinEnded();
    workers.push_back({std::move(worker), std::move(ended)});
}

std::size_t ReaderWorkers::held() {
    const std::lock_guard lock(mutex);
    joinEnded();
    return workers.size();
}

void ReaderWorkers::joinEnded() {
    const auto ended = std::partition(workers.begin(), workers.end(), [](const Held& held) { return !*held.ended; });
    for (auto it = ended; it != workers.end(); ++it) it->worker.join();
    workers.erase(ended, workers.end());
}

// What the reader and its worker share; the worker keeps it alive after a destroyed reader
// has let go of it.
struct SourceReader::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::thread worker;
    Opener open;
    Hooks hooks;
    bool opening = true;                                // the worker is inside the source's open
    bool busy = true;                                   // the worker is inside a call of the source (opening at first)
    bool readingEnded = false;                          // the source failed, or there is none
    std::optional<SteadyClock::time_point> waitingFor;  // the time of the frame the worker waits for
    bool waitingForTake = false;                        // the frame read ahead is not taken yet
    bool abandoned = false;                             // the open is given up: release what it opens and end
    bool stopping = false;                              // the reader is gone or abandoned: release the source and end
    std::atomic<bool> ended{false};                     // the worker has nothing more to do
    std::optional<ReaderFrame> newest;

    SteadyClock::time_point now() const { return hooks.clock ? hooks.clock() : SteadyClock::now(); }
    void run();
    // Reads the source until it fails or the reader stops; `lock` is held outside the calls of
    // the source.
    void read(FrameSource& source, const SourceInfo& info, std::unique_lock<std::mutex>& lock);
    // Calls `step` on the source outside the lock, as a call of the source; false when it
    // throws.
    template <class Step>
    bool call(std::unique_lock<std::mutex>& lock, Step step);
};

template <class Step>
bool SourceReader::Shared::call(std::unique_lock<std::mutex>& lock, Step step) {
    busy = true;
    lock.unlock();
    bool done = false;
    try {
        done = step();
    } catch (...) {
        done = false;
    }
    lock.lock();
    busy = false;
    return done;
}

void SourceReader::Shared::read(FrameSource& source, const SourceInfo& info, std::unique_lock<std::mutex>& lock) {
    const bool paced = !hooks.readOnTake && pacedKind(info.kind);
    const auto period = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(1.0 / (info.fps && *info.fps > 0 ? *info.fps : kDefaultFps)));
    SteadyClock::time_point start{};
    for (long long number = 0; !stopping; ++number) {
        if (paced && number > 0) {
            // Frame `number` is due `number` periods after the first; frames the worker is late
            // for are skipped.
            const auto due = [&] { return start + period * number; };
            waitingFor = due();
            while (!stopping && now() < due()) {
                changed.notify_all();
                changed.wait_for(lock, std::min<SteadyClock::duration>(due() - now(), kLongestWait));
            }
            waitingFor.reset();
            if (stopping) break;
            const auto late = static_cast<long long>((now() - due()) / period);
            for (long long skip = 0; skip < late && !stopping; ++skip, ++number) {
                if (!call(lock, [&] { return source.grab(); })) return;
            }
            if (stopping) break;
        }
        cv::Mat image;
        if (!call(lock, [&] { return source.query(image); })) return;
        if (number == 0) start = now();
        newest = ReaderFrame{std::move(image), number, now()};
        if (!stopping && hooks.newFrame) hooks.newFrame();
        if (hooks.readOnTake) {
            waitingForTake = true;
            changed.notify_all();
            changed.wait(lock, [this] { return stopping || !newest; });
            waitingForTake = false;
        }
    }
}

void SourceReader::Shared::run() {
    std::unique_ptr<FrameSource> source;
    SourceInfo info;
    try {
        source = open();
        if (source) info = source->info();
    } catch (...) {
        source.reset();
    }
    std::unique_lock lock(mutex);
    busy = false;
    opening = false;
    if (abandoned) stopping = true;
    if (!stopping && hooks.opened) hooks.opened(source != nullptr);
    if (source) read(*source, info, lock);
    readingEnded = true;
    changed.notify_all();
    changed.wait(lock, [this] { return stopping; });
    lock.unlock();
    // A source opened for a reader that is gone is released all the same.
    if (source) source->release();
    source.reset();
    lock.lock();
    ended = true;
    changed.notify_all();
}

SourceReader::SourceReader(Opener open, Hooks hooks, ReaderWorkers& readerWorkers)
    : shared(std::make_shared<Shared>()), workers(readerWorkers) {
    shared->open = std::move(open);
    shared->hooks = std::move(hooks);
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
        workers.adopt(std::move(shared->worker), std::shared_ptr<const std::atomic<bool>>(shared, &shared->ended));
    }
}

std::optional<ReaderFrame> SourceReader::takeFrame() {
    const std::lock_guard lock(shared->mutex);
    std::optional<ReaderFrame> taken = std::move(shared->newest);
    shared->newest.reset();
    shared->changed.notify_all();
    return taken;
}

bool SourceReader::opening() const {
    const std::lock_guard lock(shared->mutex);
    return shared->opening;
}

void SourceReader::abandon() {
    const std::lock_guard lock(shared->mutex);
    shared->abandoned = true;
    if (!shared->opening) shared->stopping = true;
    shared->changed.notify_all();
}

bool SourceReader::reclaim() {
    const std::lock_guard lock(shared->mutex);
    if (!shared->opening) return false;
    shared->abandoned = false;
    return true;
}

void SourceReader::waitIdle() {
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [this] {
        return shared->ended || (!shared->stopping && !shared->busy &&
                                 (shared->readingEnded || (shared->waitingForTake && shared->newest) ||
                                  (shared->waitingFor && shared->now() < *shared->waitingFor)));
    });
}

}  // namespace camar
