#pragma once

#include "vision/mark_cover.h"
#include "vision/mark_quad.h"

#include <opencv2/core.hpp>

#include <vector>

namespace camar {

// A mark a tick shows, as the covers of marks need it.
struct ShownMark {
    MarkQuad corners{};  // clockwise on the screen, frame coordinates
    bool whole = false;  // found by the mark test this tick, not held: its look may be learnt
};

// What covers each of `marks` in `frame` (findCover), in their order, each judged against the
// look of the mark it continues, which it then updates.
//
// A mark continues the look, not yet claimed this tick, whose corners' centre lies nearest its
// own, if within their mean side; otherwise a new look starts at its corners. Its corners are
// taken in the look's order (the rotation that moves them least), so the look's square turns
// with the mark. The look learns the mark (learnLook) when it is whole, something covers at most
// half a percent of it, and it is still enough (its corners moved by at most 3 pixels, or a
// twentieth of its side if more, at the median since the look last saw it); otherwise only the
// look's corners follow it. A look no mark continues for 30 ticks in a row is forgotten.
std::vector<MarkCover> coverMarks(const cv::Mat& frame, const std::vector<ShownMark>& marks,
                                  std::vector<MarkLook>& looks);

// Puts `before`, the camera's pixels of `cover.rect` as they were before the overlay was drawn,
// back in front of the overlay in `frame` where `cover.mask` is set, blended over a pixel or two
// around it (the mask softened by a Gaussian of a pixel's spread, never below the mask itself)
// so that no seam shows. Nothing when the mask is empty.
void keepCoverInFront(cv::Mat& frame, const cv::Mat& before, const MarkCover& cover);

}  // namespace camar
