// Our labeling against OpenCV's own 4-connected labeler with statistics, on the same binarised
// demo camera frames in the shade: there one threshold for the frame cuts through the falloff
// and the sensor noise along it, leaving hundreds of small regions beside the paper, the mark
// and the desk's clutter, as a camera in poor light does. Compare BM_LabelBlobs/W/H with
// BM_ConnectedComponentsWithStats/W/H.
#include "vision/blob_labeling.h"

#include "camera_sizes.h"
#include "demo_frames.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace {

// The frames as a tracker sees them: grey, Otsu's threshold, inverted so that ink is 255.
std::vector<cv::Mat> binarisedFrames(const benchmark::State& state) {
    std::vector<cv::Mat> out;
    for (const auto& frame : camar::bench::demoFramesWithMark(
             static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), camar::DemoLight::Shade)) {
        cv::Mat grey;
        cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
        cv::threshold(grey, out.emplace_back(), 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    }
    return out;
}

void BM_LabelBlobs(benchmark::State& state) {
    const std::vector<cv::Mat> input = binarisedFrames(state);
    std::size_t i = 0;
    for (auto _ : state) {
        camar::CBlobLabeling labeling;
        labeling.SetSource(input[i++ % input.size()], 100);
        labeling.LabelBlobs();
        benchmark::DoNotOptimize(labeling.blobCount);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_ConnectedComponentsWithStats(benchmark::State& state) {
    const std::vector<cv::Mat> input = binarisedFrames(state);
    cv::Mat labels, stats, centroids;
    std::size_t i = 0;
    for (auto _ : state) {
        const int n = cv::connectedComponentsWithStats(input[i++ % input.size()], labels, stats, centroids, 4, CV_32S);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

}  // namespace

BENCHMARK(BM_LabelBlobs)->Apply(camar::bench::cameraSizes);
BENCHMARK(BM_ConnectedComponentsWithStats)->Apply(camar::bench::cameraSizes);
