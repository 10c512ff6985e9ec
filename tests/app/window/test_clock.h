#pragma once

#include "app/window/source_reader.h"

#include <atomic>
#include <chrono>

namespace camar::test {

// A clock for a camera's worker that the test moves: at 0 until set or advanced.
class TestClock {
public:
    // One frame period of the demo camera (30 frames a second), and a nanosecond beyond it so
    // that a frame is never due exactly at the moment set.
    static constexpr std::chrono::nanoseconds kDemoPeriod{1000000000 / 30 + 1};

    void set(std::chrono::nanoseconds sinceStart) { ticks = sinceStart.count(); }
    void advance(std::chrono::nanoseconds by = kDemoPeriod) { ticks += by.count(); }
    SourceReader::Clock clock() {
        return [this] { return std::chrono::steady_clock::time_point() + std::chrono::nanoseconds(ticks.load()); };
    }

private:
    std::atomic<std::chrono::nanoseconds::rep> ticks = 0;
};

}  // namespace camar::test
