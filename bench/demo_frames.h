#pragma once

#include "sources/demo_scene.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace camar::bench {

// The input every benchmark runs on: 8 frames of the demo camera at width x height under
// `light`, the first among every 17th frame that show the whole mark, rendered once per size,
// light and `strokes` (pen strokes touching the mark, one running off a corner along its
// diagonal, where true).
inline const std::vector<cv::Mat>& demoFramesWithMark(int width, int height, DemoLight light = DemoLight::Desk,
                                                      bool strokes = false) {
    constexpr int kFrames = 8;
    static std::map<std::tuple<int, int, DemoLight, bool>, std::vector<cv::Mat>> cache;
    auto& list = cache[{width, height, light, strokes}];
    const cv::Size size(width, height);
    DemoStyle style;
    style.light = light;
    style.paper.strokes = strokes;
    DemoRenderer renderer;
    for (int k = 0; static_cast<int>(list.size()) < kFrames; k += 17) {
        if (demoMarkCorners(k, size, style)) list.push_back(renderer.render(k, size, style));
    }
    return list;
}

// 8 frames in a row of the demo camera at width x height in which a finger of the hand holding
// the sheet slides in across the mark's frame (DemoFingerPlace::Side): in the first the mark is
// whole, in the last the finger cuts its frame. Rendered once per size.
inline const std::vector<cv::Mat>& demoFramesWithFinger(int width, int height) {
    constexpr int kFirst = 114, kFrames = 8;
    static std::map<std::pair<int, int>, std::vector<cv::Mat>> cache;
    auto& list = cache[{width, height}];
    DemoStyle style;
    style.finger.place = DemoFingerPlace::Side;
    DemoRenderer renderer;
    for (int k = kFirst; static_cast<int>(list.size()) < kFrames; ++k)
        list.push_back(renderer.render(k, {width, height}, style));
    return list;
}

}  // namespace camar::bench
