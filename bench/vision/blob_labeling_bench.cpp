// Our labeling against OpenCV's own 4-connected labeler with statistics, on the same binarised
// camera-like frames. Compare BM_LabelBlobs/W/H with BM_ConnectedComponentsWithStats/W/H.
#include "camera_like_frames.h"
#include "vision/blob_labeling.h"

#include "camera_sizes.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <map>
#include <vector>

namespace {

constexpr int kFrames = 8;

const std::vector<cv::Mat>& frames(int width, int height) {
    static std::map<std::pair<int, int>, std::vector<cv::Mat>> cache;
    auto& list = cache[{width, height}];
    if (list.empty()) {
        for (int i = 0; i < kFrames; ++i) {
            list.push_back(camar::bench::binarised(camar::bench::cameraLikeGrey(width, height, 100u + static_cast<unsigned>(i))));
        }
    }
    return list;
}

void BM_LabelBlobs(benchmark::State& state) {
    const auto& input = frames(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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
    const auto& input = frames(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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
