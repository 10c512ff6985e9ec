// The whole tick (a mark in view) against OpenCV's aruco detectMarkers (DICT_6X6_250, default
// parameters) on the grey of the same demo frames, one thread: BM_Tick with the stored options,
// BM_TickSteady with the steady-tracking options (refine, adaptive, steady, allMarks) on.
// Compare BM_Tick/W/H and BM_TickSteady/W/H with BM_ArucoDetectMarkers/W/H.
#include "vision/tick.h"

#include "camera_sizes.h"
#include "demo_frames.h"

#include <benchmark/benchmark.h>
#include <opencv2/aruco.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace {

camar::OverlayState animation() {
    camar::OverlayState state;
    for (auto& frame : state.frames) {
        frame.create(camar::OverlayState::kFrameSide, camar::OverlayState::kFrameSide, CV_8UC3);
        cv::randu(frame, 0, 255);
    }
    return state;
}

void runTicks(benchmark::State& state, const camar::TickOptions& options) {
    const auto& input =
        camar::bench::demoFramesWithMark(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    camar::OverlayState overlay = animation();
    cv::Mat frame;
    std::size_t i = 0;
    int marks = 0;
    for (auto _ : state) {
        // A fresh frame each tick, as the camera hands out: the tick draws into it.
        input[i++ % input.size()].copyTo(frame);
        const camar::TickResult result = camar::runTick(frame, options, overlay);
        marks += result.mark ? 1 : 0;
        benchmark::DoNotOptimize(result.display.data);
    }
    state.counters["marks"] = benchmark::Counter(marks, benchmark::Counter::kAvgIterations);
}

void BM_Tick(benchmark::State& state) { runTicks(state, {}); }

void BM_TickSteady(benchmark::State& state) {
    camar::TickOptions options;
    options.refine = options.adaptive = options.steady = options.allMarks = true;
    runTicks(state, options);
}

void BM_ArucoDetectMarkers(benchmark::State& state) {
    std::vector<cv::Mat> greys;
    for (const auto& frame :
         camar::bench::demoFramesWithMark(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        greys.emplace_back();
        cv::cvtColor(frame, greys.back(), cv::COLOR_BGR2GRAY);
    }
    const auto dictionary = cv::aruco::getPredefinedDictionary(cv::aruco::DICT_6X6_250);
    const auto parameters = cv::aruco::DetectorParameters::create();
    std::vector<std::vector<cv::Point2f>> corners;
    std::vector<int> ids;
    std::size_t i = 0;
    for (auto _ : state) {
        cv::aruco::detectMarkers(greys[i++ % greys.size()], dictionary, corners, ids, parameters);
        benchmark::DoNotOptimize(ids.data());
    }
}

}  // namespace

BENCHMARK(BM_Tick)->Apply(camar::bench::cameraSizes);
BENCHMARK(BM_TickSteady)->Apply(camar::bench::cameraSizes);
BENCHMARK(BM_ArucoDetectMarkers)->Apply(camar::bench::cameraSizes);
