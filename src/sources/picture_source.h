#pragma once

#include "sources/frame_source.h"

#include <utility>

namespace camar {

// A still picture seen by a camera that never moves: decoded once, every frame is a fresh copy
// of it (the caller may draw on its frame). A run that is not told how many frames to take
// takes one.
class PictureSource : public FrameSource {
public:
    explicit PictureSource(cv::Mat still) : picture(std::move(still)) {}

    bool grab() override { return !picture.empty(); }
    bool query(cv::Mat& frame) override;
    void release() override { picture.release(); }
    std::optional<int> naturalLength() const override { return 1; }
    SourceInfo info() const override { return {"picture", picture.size(), std::nullopt, std::nullopt}; }

private:
    cv::Mat picture;
};

}  // namespace camar
