/*
 * Numbers rendered frames with one counter that grab and query both advance, until release ends
 * the source.
 */
#include "sources/demo_camera.h"

namespace camar {

bool DemoCamera::grab() {
    if (released) return false;
    // A skipped frame uses up its number: after two grabs, query renders frame 2.
    ++next;
    return true;
}

bool DemoCamera::query(cv::Mat& frame) {
    if (released) {
        frame.release();
        return false;
    }
    frame = renderer.render(next++, size);
    return true;
}

std::optional<int> DemoCamera::naturalLength() const { return kDemoPeriod; }

SourceInfo DemoCamera::info() const { return {"demo camera", size, kDemoPeriod, std::nullopt}; }

}  // namespace camar
