#pragma once

#include "vision/corner_model.h"

#include <opencv2/core.hpp>

#include <optional>

namespace camar {

// The corner of `fit` (fitInkCorner's) fitted once more with the strokes that touch it in the
// model, in the disc of `radius` about it, its sides turning into it within about `turnReach`
// pixels (0: its edges straight). Where no stroke shows, the model is the turned edges alone.
//
// A pen stroke that runs off the corner covers the corner's own pixels: masked out, it leaves only
// edges farther off, which a side drawn by hand bends along; left in, it pulls a model of two edges
// into itself. So here the model is the ink's corner and the strokes together: one or two bands,
// each of its own level (blue ink is lighter than black), width and blur (a pen's edge can be
// softer or sharper than the mark's), with a round end, lying over the paper and under the mark's
// ink; the paper's level and the mark's ink's change linearly across the disc, as the light does.
// The mark's edges are not straight: a side drawn by hand leaves its corner at an angle off the
// line it runs along farther on and turns onto that line within a twentieth of its length, so that
// straight edges fitted to what a stroke leaves of it cross off the corner, the more so the farther
// out they are seen. Each edge is its line moved towards the ink by turn t exp(-|t| / turnReach) at
// t pixels from the corner along it, its turn (the tangent of the angle it leaves the corner at)
// fitted too, held to about 4 degrees by a prior: in the disc a turn shows only as a slight bend,
// which the strokes' misfit could take up as well. Only a disc reaching well past the turn (about
// twice its reach) tells the turn from the line. The strokes start from the pixels darker than
// halfway to the ink that lie more than a pixel out from `fit`'s edges (none where fewer than 4
// do): two strokes where, seen from the corner, those fall into two groups of directions at least
// 25 degrees apart with a gap between them, otherwise one; each stroke's direction its pixels'
// principal axis pointed away from the corner, its width their count over their reach. Where they
// show one stroke, the model is also fitted with two (the pixels halved by direction: in a small
// disc, two strokes leaving the corner close together show as one), and that fit is taken where it
// lowers the robust cost (Tukey's loss) by more than ln N for each of the second stroke's 5
// parameters, N the disc's pixels. Every pixel of the disc is fitted (Levenberg-Marquardt on the
// corner, the edges' directions and turns, the blur and each stroke's end, direction, half-width
// and blur, with the model's slopes worked out exactly, but for how a turn's shift moves with the
// corner and the edges' directions; the levels by least squares; residuals weighted by Tukey's
// biweight at their robust scale, worked out afresh as the fit settles).
//
// Empty when `grey` is not 8-bit single-channel, the disc holds too few pixels, the ink does not
// stay at least 10 grey levels darker than the paper, or the corner moves more than a pixel from
// `fit`'s while the fit leaves it unsure by more than a quarter of a pixel (the standard error of
// its position along the direction it is least sure of): a stroke about as wide as the disc leaves
// the corner free to slide along it, yet where the fit pins the corner down, a move farther than a
// pixel is the strokes' pull on `fit` undone (a stroke that continues a side, in a disc the frame's
// edge cuts, pins it down no better than that). With turns (`turnReach` above 0), empty also where
// the corner moves less but is unsure by more than half a pixel: turns free it to go astray further
// than straight edges let it; and where either edge turns by more than about 12 degrees (the
// tangent 0.21, three times the prior's spread), more than a hand turns a side into its corner, so
// that the turns have taken up what the model misses. (Parameters that no pixel tells, as of a
// stroke wholly under the mark's ink, are left out of that error.)
//
// Where `alsoFrom` is given, the model is also fitted from a start with the corner there (the
// edges' directions and the blur still `fit`'s, the disc still about `fit`'s corner, a move
// measured from `alsoFrom`), and of the two fits that hold, the one whose robust cost is lower is
// taken: another fit of the corner, less pulled by the strokes, leaves fewer of the mark's own
// pixels to start the strokes from.
std::optional<cv::Point2d> cornerWithStrokes(const cv::Mat& grey, const CornerFit& fit, double radius, double turnReach,
                                             std::optional<cv::Point2d> alsoFrom = std::nullopt);

}  // namespace camar
