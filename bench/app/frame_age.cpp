// The age of the frame the window shows, on a live source that makes a frame every period (30
// and 60 a second), read by the window's SourceReader: from the moment the source made a frame
// to the end of the tick that shows it. With the stored timer a tick every 66 ms takes the newest
// frame; following the source, a tick runs on each new frame. Each tick runs the vision tick on
// a 640 x 480 demo frame, as the window does. Not a timing benchmark: it prints the mean, the
// 99th percentile and the largest age beside the bounds (one source frame plus one tick of the
// timer; one source frame plus the tick's own time).
#include "app/window/source_reader.h"
#include "vision/tick.h"

#include "demo_frames.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStoredTick = std::chrono::milliseconds(66);
constexpr auto kRun = std::chrono::seconds(5);

// A camera that makes a frame every period, on the clock: a read waits for the next one. The
// frame's first pixel row holds the time it was made.
class PacedCamera : public camar::FrameSource {
public:
    explicit PacedCamera(double fps)
        : period(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))),
          next(Clock::now()) {}
    bool grab() override { return false; }
    bool query(cv::Mat& frame) override {
        std::this_thread::sleep_until(next);
        const Clock::time_point made = Clock::now();
        next += period;
        frame = camar::bench::demoFramesWithMark(640, 480)[count++ % 8].clone();
        const auto stamp = made.time_since_epoch().count();
        std::memcpy(frame.data, &stamp, sizeof stamp);
        return true;
    }
    void release() override {}
    camar::SourceInfo info() const override { return {"camera", {640, 480}, std::nullopt, std::nullopt}; }

private:
    Clock::duration period;
    Clock::time_point next;
    int count = 0;
};

struct Ages {
    std::vector<double> ms;
    double tickMs = 0;  // the longest tick
};

Ages measure(double fps, bool follow) {
    camar::ReaderWorkers workers;
    std::mutex mutex;
    std::condition_variable fresh;
    bool newFrame = false;
    camar::SourceReader::Hooks hooks;
    hooks.newFrame = [&] {
        const std::lock_guard lock(mutex);
        newFrame = true;
        fresh.notify_all();
    };
    camar::SourceReader reader([fps] { return std::make_unique<PacedCamera>(fps); }, hooks, workers);
    camar::OverlayState overlay;
    Ages ages;
    const Clock::time_point end = Clock::now() + kRun;
    Clock::time_point nextTick = Clock::now();
    while (Clock::now() < end) {
        if (follow) {
            std::unique_lock lock(mutex);
            fresh.wait(lock, [&] { return newFrame; });
            newFrame = false;
        } else {
            nextTick += kStoredTick;
            std::this_thread::sleep_until(nextTick);
        }
        std::optional<camar::ReaderFrame> frame = reader.takeFrame();
        if (!frame) continue;
        Clock::rep stamp = 0;
        std::memcpy(&stamp, frame->image.data, sizeof stamp);
        const Clock::time_point tickStart = Clock::now();
        camar::runTick(frame->image, camar::TickOptions{}, overlay);
        const Clock::time_point shown = Clock::now();
        ages.ms.push_back(
            std::chrono::duration<double, std::milli>(shown - Clock::time_point(Clock::duration(stamp))).count());
        ages.tickMs = std::max(ages.tickMs, std::chrono::duration<double, std::milli>(shown - tickStart).count());
    }
    return ages;
}

}  // namespace

int main() {
    cv::setNumThreads(1);
    std::printf("%-8s %-14s %8s %8s %8s %8s %10s\n", "source", "tick", "frames", "mean ms", "p99 ms", "max ms",
                "bound ms");
    for (const double fps : {30.0, 60.0}) {
        for (const bool follow : {false, true}) {
            Ages ages = measure(fps, follow);
            std::sort(ages.ms.begin(), ages.ms.end());
            double sum = 0;
            for (const double age : ages.ms) sum += age;
            const double frameMs = 1000.0 / fps;
            const double bound =
                frameMs + (follow ? ages.tickMs : std::chrono::duration<double, std::milli>(kStoredTick).count());
            std::printf("%4.0f fps %-14s %8zu %8.1f %8.1f %8.1f %10.1f\n", fps, follow ? "following" : "stored 66 ms",
                        ages.ms.size(), sum / static_cast<double>(ages.ms.size()), ages.ms[ages.ms.size() * 99 / 100],
                        ages.ms.back(), bound);
        }
    }
    return 0;
}
