#pragma once

#include <opencv2/core.hpp>

namespace camar {

// The side of the square window the local threshold averages over for a frame `rows` high:
// a quarter of the height (odd, at least 3), wider than the ink of any mark that fits in view,
// so the middle of a thick stroke still sees paper around it.
int localWindowSide(int rows);

// Binarises an 8-bit grey frame against the light around each pixel rather than one level for
// the whole frame: a pixel is ink (255 in `ink`) when its 3 x 3 Gaussian-weighted neighbourhood
// is darker than kInkFraction of the mean of the localWindowSide square around it and more than
// kMinInkDepth grey levels below that mean, paper (0) otherwise. The mean is taken on the frame
// sampled at a quarter of its size each way (the frame's edge repeated beyond it) and enlarged
// back with bilinear interpolation: the light changes slowly over such a window, so this is
// close to the exact mean at a fraction of its cost. A mark in shade stays ink and a bright
// patch of paper stays paper.
// `ink` gets `grey`'s size; an empty or non-8-bit single-channel `grey` gives an empty `ink`.
void thresholdLocally(const cv::Mat& grey, cv::Mat& ink);

// The fraction of the local mean below which a pixel is ink. A mark's ink lies far below it (a
// felt pen is a third of the paper's light or less, and the mean around a mark is lifted by the
// paper), while a desk or a shadow beside bright paper, only somewhat darker than the mean,
// stays above it and does not break into many small regions for the labeling to follow. Sensor
// noise on bright paper stays well above it; paper in deep shade, where the noise is a larger
// part of the light, is kept paper by kMinInkDepth.
inline constexpr double kInkFraction = 0.65;

// The fraction of the mean over a window twice as wide below which a pixel is ink as well: the
// middle of a frame held so close that its ink is thicker than half the window sees little but
// ink in the window, and only the wider one reaches the paper around it. Stricter than
// kInkFraction, so that paper in a shadow beside bright paper stays paper.
inline constexpr double kWideInkFraction = 0.5;

// In dark surroundings (a desk in shadow, the inside of a bag) a third of the mean is within the
// sensor's noise, which would break the view into countless specks, each costing the labeling
// time: ink must also lie this many grey levels below the mean.
inline constexpr int kMinInkDepth = 12;

}  // namespace camar
