#pragma once

#include "sources/demo_scene.h"
#include "sources/frame_source.h"

namespace camar {

// The built-in synthetic camera (see demo_scene.h): the k-th frame it hands out, counting from
// 0, is renderDemoFrame(k, size), whatever happened before. A run that is not told how many
// frames to take takes one period of the motion.
class DemoCamera : public FrameSource {
public:
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 480;

    explicit DemoCamera(cv::Size frameSize = {kDefaultWidth, kDefaultHeight}) : size(frameSize) {}

    bool grab() override;
    bool query(cv::Mat& frame) override;
    void release() override { released = true; }
    std::optional<int> naturalLength() const override;
    SourceInfo info() const override;

private:
    cv::Size size;
    DemoRenderer renderer;
    int next = 0;
    bool released = false;
};

}  // namespace camar
