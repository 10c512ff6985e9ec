#include "app/window/source_reader.h"
#include "app/window/driven_source.h"
#include "app/window/test_clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

namespace camar {
namespace {

using Clock = std::chrono::steady_clock;

using test::Drive;
using test::DrivenSource;
using test::frameNumber;
using test::numberedFrame;

// Hands `source` to the reader once, and remembers whether it opened.
struct Opened {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<bool> opened;
    void wait() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return opened.has_value(); });
    }
    SourceReader::Hooks hooks() {
        SourceReader::Hooks result;
        result.opened = [this](bool value) {
            const std::lock_guard lock(mutex);
            opened = value;
            changed.notify_all();
        };
        return result;
    }
};

std::optional<long long> takenNumber(SourceReader& reader) {
    const std::optional<ReaderFrame> frame = reader.takeFrame();
    if (!frame) return std::nullopt;
    return frameNumber(frame->image);
}

// A live source gives the newest frame at each take, and nothing until a newer one is made:
// frames made between two takes are dropped, never queued, whatever the pace of either side.
TEST(SourceReaderTest, ALiveSourceGivesItsNewestFrameOnceAndQueuesNothing) {
    struct Step {
        const char* name;
        int framesMade;                       // before the take
        std::optional<long long> takenFrame;  // what the take gives
    };
    const Step steps[] = {
        {"the first frame", 1, 0},
        {"nothing new", 0, std::nullopt},
        {"the source faster than the tick: the newest of three", 3, 3},
        {"then nothing, not the frames between", 0, std::nullopt},
        {"the source slower than the tick", 0, std::nullopt},
        {"its next frame", 1, 4},
        {"a stall", 0, std::nullopt},
        {"still stalled", 0, std::nullopt},
        {"and the source resumes", 2, 6},
        {"one frame a tick", 1, 7},
        {"and the next", 1, 8},
    };
    ReaderWorkers workers;
    Drive drive;
    Opened opened;
    {
        SourceReader reader([&] { return std::make_unique<DrivenSource>(drive); }, opened.hooks(), workers);
        opened.wait();
        EXPECT_EQ(opened.opened, true);
        EXPECT_FALSE(reader.takeFrame()) << "no frame before the source made one";
        drive.waitForReads(1);  // from here on the worker waits in a read between steps
        for (const Step& step : steps) {
            const int reads = drive.readCount();
            for (int n = 0; n < step.framesMade; ++n) drive.make();
            drive.waitForReads(reads + step.framesMade);
            EXPECT_EQ(takenNumber(reader), step.takenFrame) << step.name;
        }
        EXPECT_EQ(drive.readCount(), 10) << "every frame was read, in its turn";
        drive.fail();
        reader.waitIdle();
        EXPECT_FALSE(reader.takeFrame()) << "a failed read ends the reading";
        EXPECT_EQ(drive.releaseCount(), 0);
    }
    EXPECT_EQ(drive.releaseCount(), 1) << "released once the reader is gone";
    EXPECT_EQ(workers.held(), 0u) << "a worker between calls is joined by the reader";
}

// Destroying the reader while its worker waits in a read of the source returns at once; the
// worker is then the ReaderWorkers', which joins it once the read answers, after the source
// has been released: no worker outlives what it uses.
TEST(SourceReaderTest, ADestroyedReaderLeavesItsWorkerToTheWorkersThatJoinIt) {
    Drive drive;
    std::atomic<bool> toldOfFrame = false;
    {
        ReaderWorkers workers;
        Opened opened;
        SourceReader::Hooks hooks = opened.hooks();
        hooks.newFrame = [&] { toldOfFrame = true; };
        auto reader =
            std::make_unique<SourceReader>([&] { return std::make_unique<DrivenSource>(drive); }, hooks, workers);
        opened.wait();
        drive.waitForReads(1);
        reader.reset();  // its worker waits inside the read
        EXPECT_EQ(workers.held(), 1u);
        EXPECT_EQ(drive.releaseCount(), 0) << "the source is released by its worker";
        drive.make();  // the read answers; the frame is told to nobody
    }
    EXPECT_EQ(drive.releaseCount(), 1) << "the worker released the source before it was joined";
    EXPECT_FALSE(toldOfFrame) << "nothing is told once the reader is gone";
}

// Off while a source opens gives the open up; On of the same source before it answers takes it
// up again instead of opening another. Given up, what it opens is released as soon as it opens.
TEST(SourceReaderTest, AnAbandonedOpenReleasesWhatItOpensUnlessTakenUpBeforeItAnswers) {
    for (const bool takenUp : {false, true}) {
        ReaderWorkers workers;
        Drive drive;
        std::mutex mutex;
        std::condition_variable changed;
        bool letOpen = false;
        const auto slowOpen = [&]() -> std::unique_ptr<FrameSource> {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return letOpen; });
            return std::make_unique<DrivenSource>(drive);
        };
        Opened opened;
        SourceReader reader(slowOpen, opened.hooks(), workers);
        EXPECT_TRUE(reader.opening());
        reader.abandon();
        if (takenUp) {
            EXPECT_TRUE(reader.reclaim());
        }
        {
            const std::lock_guard lock(mutex);
            letOpen = true;
            changed.notify_all();
        }
        if (takenUp) {
            opened.wait();
            EXPECT_EQ(opened.opened, true);
            drive.make();
            drive.waitForReads(2);
            EXPECT_EQ(takenNumber(reader), 0) << "taken up, the source is read";
            drive.fail();
        } else {
            reader.waitIdle();
            EXPECT_EQ(drive.releaseCount(), 1) << "given up, the source is released as soon as it opens";
            EXPECT_EQ(drive.readCount(), 0);
            EXPECT_FALSE(opened.opened.has_value()) << "and nothing is told";
            EXPECT_FALSE(reader.reclaim()) << "an open that is over cannot be taken up";
        }
    }
}

// A recorded video at a frame rate: its frames carry their number; grabs and queries are
// counted alike, since both pass a frame.
class RecordedSource : public FrameSource {
public:
    explicit RecordedSource(std::optional<double> framesPerSecond) : fps(framesPerSecond) {}
    bool grab() override {
        ++next;
        return true;
    }
    bool query(cv::Mat& frame) override {
        frame = numberedFrame(next++);
        ++queries;
        return true;
    }
    void release() override {}
    SourceInfo info() const override { return {"video", {1, 1}, std::nullopt, fps}; }

    std::atomic<int> queries = 0;

private:
    std::optional<double> fps;
    long long next = 0;
};

// A video plays in real time at its own rate whatever the tick: each take gives the frame due
// at that moment (frame floor(t * fps) at t seconds from the first), frames in order and none
// twice; a file that gives no rate plays at 30 a second.
TEST(SourceReaderTest, ARecordingGivesTheFrameDueAtEachTick) {
    struct Case {
        const char* name;
        std::optional<double> fps;
        double playedFps;
        int tickMs;
    };
    const Case cases[] = {
        {"10 fps, the stored 66 ms tick", 10, 10, 66},
        {"60 fps, the stored 66 ms tick", 60, 60, 66},
        {"60 fps, a tick of 60 a second", 60, 60, 17},
        {"no rate given: 30 fps", std::nullopt, 30, 66},
    };
    for (const Case& c : cases) {
        ReaderWorkers workers;
        test::TestClock time;
        auto video = std::make_unique<RecordedSource>(c.fps);
        RecordedSource* recorded = video.get();
        Opened opened;
        SourceReader::Hooks hooks = opened.hooks();
        hooks.clock = time.clock();
        SourceReader reader([&] { return std::move(video); }, hooks, workers);
        reader.waitIdle();
        long long lastShown = -1;
        for (int tick = 0; tick < 40; ++tick) {
            // The tick's moment, half a millisecond after the tick's time: never on a frame's own time.
            const auto at = std::chrono::microseconds(tick * c.tickMs * 1000 + 500);
            time.set(at);
            reader.waitIdle();
            const long long due = static_cast<long long>(std::chrono::duration<double>(at).count() * c.playedFps);
            const std::optional<ReaderFrame> taken = reader.takeFrame();
            if (due > lastShown) {
                ASSERT_TRUE(taken) << c.name << ", tick " << tick;
                EXPECT_EQ(frameNumber(taken->image), due) << c.name << ", tick " << tick;
                EXPECT_EQ(taken->number, due) << c.name << ", tick " << tick;
                lastShown = due;
            } else {
                EXPECT_FALSE(taken) << c.name << ", tick " << tick << ": no frame is due yet";
            }
        }
        EXPECT_LE(recorded->queries, static_cast<int>(lastShown) + 1)
            << c.name << ": the frames skipped between ticks are grabbed, not decoded";
    }
}

// Read on take: one frame read ahead, the next read only once it is taken, whatever the clock.
TEST(SourceReaderTest, ReadOnTakeReadsOneFrameAheadOfTheTaker) {
    ReaderWorkers workers;
    auto video = std::make_unique<RecordedSource>(10);
    RecordedSource* recorded = video.get();
    SourceReader::Hooks hooks;
    hooks.readOnTake = true;
    SourceReader reader([&] { return std::move(video); }, hooks, workers);
    for (long long n = 0; n < 5; ++n) {
        reader.waitIdle();
        EXPECT_EQ(recorded->queries, n + 1) << "one frame ahead";
        const std::optional<ReaderFrame> taken = reader.takeFrame();
        ASSERT_TRUE(taken);
        EXPECT_EQ(frameNumber(taken->image), n);
    }
}

}  // namespace
}  // namespace camar
