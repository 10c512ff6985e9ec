#pragma once

#include "vision/edge_line.h"

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace camar {

// One outer side of a mark: its edge points in order from its first corner to its second
// (clockwise on the screen), and the line fitted to them.
struct MarkSide {
    std::vector<cv::Point2d> points;
    EdgeLine line;
};

// A mark's corner placed from its two sides, and how far it can be trusted.
struct SideCorner {
    cv::Point2d at;
    double certainty = 0;  // 0 .. 1: the share of the corner model's disc it could use (1 for a
                           // corner of straight sides whose disc was clean); 0 for a corner unseen
};

// The corner where side `before` ends and `after` starts (each with points), placed from the
// grey frame `grey` (8-bit, single channel).
//
// Where both sides run straight into it (a line fitted to the 40 % of a side's points nearest the
// corner passes within 0.3 pixels of the side's line there, half the side's points lie within a
// tenth of a pixel of its line, as a ruled side's do, and the corner model finds the
// sides' directions at the corner within 3 degrees of their lines and its straight edges meeting
// within a quarter of a pixel of the crossing, CornerFit::edgesMeet, or half a pixel where
// strokes cover its disc: a stroke running off a ruled corner leaves its sides' lines the surer
// guide), it is the crossing of their lines, as on a ruled mark. Otherwise, as on
// a mark drawn by hand, whose sides turn near the corners so that their lines cross off the
// ink's corner, it is the corner model's (fitInkCorner) fitted in a disc of a twenty-fourth of
// the sides' length (at least 4 pixels) about the crossing of lines fitted to the 40 % of each
// side's points nearest it. Where that fit leaves part of its disc unused, the model is tried
// again from the crossing of the sides' lines, then from the crossing of lines through the
// twentieth of each side's points nearest the corner, and the fit that uses the most of its disc
// is kept among those whose corner lies within the disc's radius of the first start or of the
// sides' lines' crossing (a stroke as dark as the ink running off the corner ends in a corner of
// its own, which the sides' tips may lead to). Every fit, the first too, counts only where both
// its edges run within 30 degrees of their sides' lines: a stroke leaving the mark near the
// corner ends in a corner of ink whose edges run off the sides, which the model can settle in.
// The fit kept is made once more in a disc twice as wide, with the sides' turns into the corner
// (within a twentieth of their length) and the strokes that touch it in the model (refitTurned).
//
// Where the model fits nowhere, the sides' lines' crossing stands, certain where both run
// straight into it and half so otherwise; but where neither side's points come within two
// radii of the disc of where the lines through the sides' ends cross either, something covers
// the corner (a finger holding the sheet): the corner is unseen (certainty 0), placed at that
// crossing. Empty when the sides' lines or their ends' lines are parallel.
std::optional<SideCorner> cornerBetween(const cv::Mat& grey, const MarkSide& before, const MarkSide& after);

}  // namespace camar
