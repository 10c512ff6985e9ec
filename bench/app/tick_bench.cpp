// The whole tick (a mark in view) against OpenCV's aruco detectMarkers (DICT_6X6_250, default
// parameters) on the grey of the same demo frames, one thread: BM_Tick with the stored options,
// BM_TickSteady with the steady-tracking options (refine, adaptive, steady, allMarks) on, and
// BM_TickHands with occlusion and holdThrough on as well, on frames in a row in which a finger
// lies across the mark's frame (the mark is found, or held through the finger), and
// BM_TickStrokes with the steady-tracking options on frames in which pen strokes touch the mark,
// one running off a corner (its corner is fitted with the strokes in the model). Compare
// BM_Tick/W/H, BM_TickSteady/W/H, BM_TickHands/W/H and BM_TickStrokes/W/H with
// BM_ArucoDetectMarkers/W/H.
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

void runTicks(benchmark::State& state, const camar::TickOptions& options, const std::vector<cv::Mat>& input) {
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

const std::vector<cv::Mat>& framesWithMark(const benchmark::State& state) {
    return camar::bench::demoFramesWithMark(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

camar::TickOptions steadyOptions() {
    camar::TickOptions options;
    options.refine = options.adaptive = options.steady = options.allMarks = true;
    return options;
}

void BM_Tick(benchmark::State& state) { runTicks(state, {}, framesWithMark(state)); }

void BM_TickSteady(benchmark::State& state) { runTicks(state, steadyOptions(), framesWithMark(state)); }

void BM_TickHands(benchmark::State& state) {
    camar::TickOptions options = steadyOptions();
    options.occlusion = options.holdThrough = true;
    runTicks(state, options,
             camar::bench::demoFramesWithFinger(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}

void BM_TickStrokes(benchmark::State& state) {
    runTicks(state, steadyOptions(),
             camar::bench::demoFramesWithMark(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                              camar::DemoLight::Desk, true));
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
BENCHMARK(BM_TickHands)->Apply(camar::bench::cameraSizes);
BENCHMARK(BM_TickStrokes)->Apply(camar::bench::cameraSizes);
BENCHMARK(BM_ArucoDetectMarkers)->Apply(camar::bench::cameraSizes);
