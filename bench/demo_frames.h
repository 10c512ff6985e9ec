#pragma once

#include "sources/demo_scene.h"

#include <map>
#include <tuple>
#include <vector>

namespace camar::bench {

// The input every benchmark runs on: 8 frames of the demo camera at width x height under
// `light`, the first among every 17th frame that show the whole mark, rendered once per size
// and light.
inline const std::vector<cv::Mat>& demoFramesWithMark(int width, int height, DemoLight light = DemoLight::Desk) {
    constexpr int kFrames = 8;
    static std::map<std::tuple<int, int, DemoLight>, std::vector<cv::Mat>> cache;
    auto& list = cache[{width, height, light}];
    const cv::Size size(width, height);
    DemoStyle style;
    style.light = light;
    DemoRenderer renderer;
    for (int k = 0; static_cast<int>(list.size()) < kFrames; k += 17) {
        if (demoMarkCorners(k, size, style)) list.push_back(renderer.render(k, size, style));
    }
    return list;
}

}  // namespace camar::bench
