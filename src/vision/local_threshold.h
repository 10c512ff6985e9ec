#pragma once

#include <opencv2/core.hpp>

namespace camar {

// The side of the square window the local threshold averages over for a frame `rows` high:
// a quarter of the height (odd, at least 3), wider than the ink of any mark that fits in view,
// so the middle of a thick stroke still sees paper around it.
int localWindowSide(int rows);

// Binarises an 8-bit grey frame against the light around each pixel rather than one level for
// the whole frame: a pixel is ink (255 in `ink`) when it is darker than kInkFraction of the mean
// of the localWindowSide square around it (the frame's edge rows and columns repeated beyond
// it), paper (0) otherwise. A mark in shade stays ink and a bright patch of paper stays paper.
// `ink` gets `grey`'s size; an empty or non-8-bit single-channel `grey` gives an empty `ink`.
void thresholdLocally(const cv::Mat& grey, cv::Mat& ink);

// The fraction of the local mean below which a pixel is ink. Sensor noise on bright paper stays
// well above it; paper in deep shade, where the noise is a larger part of the light, still does
// for the most part, and what it does not leaves specks that the region filters drop.
inline constexpr double kInkFraction = 0.8;

}  // namespace camar
