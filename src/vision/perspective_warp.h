#pragma once

#include <opencv2/core.hpp>

namespace camar {

// cv::warpPerspective(source, target, transform, target.size(), INTER_LINEAR,
// BORDER_TRANSPARENT) for an 8-bit `target` that already has its size and type, pixel for pixel,
// but working only on the part of `target` that the source can reach. The library's warp
// visits every target pixel; a mark covers a small part of the frame.
//
// The library computes each pixel's source position in blocks of columns, starting each block
// from the block's first column; the same arithmetic is repeated here on the same block grid,
// so the positions, and hence the pixels, are the same. Where the reachable part cannot be
// bounded (the source would reach the horizon), the whole target is warped. A part of any width
// or height is warped (in bands the library's remap takes); a source as wide or high as
// SHRT_MAX pixels is refused by the library with a cv::Exception.
// Returns false, leaving `target` unchanged, when `transform` cannot be inverted.
bool warpPerspectiveTransparent(const cv::Mat& source, cv::Mat& target, const cv::Mat& transform);

}  // namespace camar
