#include "vision/side_corner.h"

#include "vision/corner_model.h"
#include "vision/edge_profile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace camar {
namespace {

constexpr double kBend = 0.3;  // pixels an end may lie off its side's line and count straight
// Pixels: the median distance of a ruled side's points from its line, at most. A side drawn by hand
// wanders off its line by more, even where its end runs along it.
constexpr double kRuledSpread = 0.1;
constexpr double kStraightAngle = 3 * CV_PI / 180;  // a side's direction at its corner off its line's, at most
// Radians a fitted edge may run off its side's line and still be that side's: a side drawn by hand
// turns by up to 10 degrees into its corner and wanders by a few more, while a stroke leaving the
// mark from a side runs off it at 45 degrees or more, and the corner of ink its end makes is
// not the mark's.
constexpr double kSideAngle = 30 * CV_PI / 180;
// Pixels the straight sides' crossing may lie from where the model's straight edges meet. In a
// clean disc the two agree within a few hundredths on a ruled mark, while a side drawn by hand
// that looks straight at its end can still cross a quarter to half a pixel off, where the model
// is nearer. Where strokes cover the disc, the edges fitted beyond them are less sure of the
// corner than a ruled mark's sides.
constexpr double kCrossingOff = 0.25;
constexpr double kCrossingOffCovered = 0.5;
// Of a side's length (or its points) nearest a corner: its tip, within which a side drawn by hand
// turns into the corner.
constexpr double kTipShare = 1.0 / 20;
constexpr std::size_t kTipLeast = 6;      // points a tip's line is fitted to, at least
constexpr double kCornerDisc = 1.0 / 24;  // of the sides' length: the corner model's radius
constexpr double kUnfitted = 0.5;         // the certainty of a bent corner the model could not fit
constexpr double kUnseenGap = 2.0;        // radii short of an unseen corner both sides' points end, at least

// The line through the twentieth of a side's points (at least kTipLeast) nearest its
// first (`first`) or its second end: within a twentieth of its length a side drawn by hand still
// turns, by up to about 10 degrees. Empty when it does not fit.
std::optional<EdgeLine> tipLine(const std::vector<cv::Point2d>& points, bool first) {
    return fitEdgeLine(sideEnd(points, first, kTipShare, kTipLeast));
}

// Whether `direction` runs along `line` within `angle` radians, either way.
bool runsAlong(const EdgeLine& line, cv::Point2d direction, double angle) {
    return std::abs(line.direction.dot(direction)) >= std::cos(angle);
}

// Whether the side runs straight into its corner at its first (`first`) or second end: its end
// line (endLine: fitted robustly to the end of its points nearest that corner, so a stroke
// leaving the corner does not pull it; the side's line where too few points are there to tell)
// passes within kBend pixels of the side's line where it reaches the corner. A side drawn by hand
// bends, and its line crosses the next one off the ink's corner.
bool straightAtEnd(const MarkSide& side, const EdgeLine& end, bool first) {
    const cv::Point2d outermost = first ? side.points.front() : side.points.back();
    const cv::Point2d onEnd = end.point + end.direction * (outermost - end.point).dot(end.direction);
    return distanceTo(side.line, onEnd) <= kBend;
}

// Whether the side was drawn along a ruler: half its points lie within kRuledSpread of its line.
// Its line's crossing is then surer than a model of the corner; a side drawn by hand, though it
// may run straight into its corner, turns within the last few pixels.
bool ruled(const MarkSide& side) {
    std::vector<double> off;
    off.reserve(side.points.size());
    for (const cv::Point2d& p : side.points) off.push_back(distanceTo(side.line, p));
    return medianInPlace(off) <= kRuledSpread;
}

}  // namespace

std::optional<SideCorner> cornerBetween(const cv::Mat& grey, const MarkSide& before, const MarkSide& after) {
    const auto whole = crossing(before.line, after.line);
    const EdgeLine beforeEnd = endLine(before.points, before.line, false);
    const EdgeLine afterEnd = endLine(after.points, after.line, true);
    const auto guess = crossing(beforeEnd, afterEnd);
    if (!whole || !guess) return std::nullopt;
    const double length = (cv::norm(before.points.back() - before.points.front()) +
                           cv::norm(after.points.back() - after.points.front())) /
                          2;
    // The model starts from the crossing of the lines through the sides' ends.
    const double radius = length * kCornerDisc;
    // A fit whose edges do not run along the sides found a corner of something else's ink.
    const auto onSides = [&](const std::optional<CornerFit>& f) {
        return f && runsAlong(before.line, f->corner.along[0], kSideAngle) &&
               runsAlong(after.line, f->corner.along[1], kSideAngle);
    };
    auto fit =
        fitInkCornerBetween(grey, *guess, beforeEnd, before.points.front(), afterEnd, after.points.back(), radius);
    if (!onSides(fit)) fit.reset();
    // Where that fit is not clean, the model is tried from other starts and the cleanest fit is
    // kept: the end lines can lead it to another corner of the ink's outline, which shows in less
    // of the disc fitting. A fit from another start must stay within the disc about the first, or
    // about the sides' lines' crossing: a stroke running off the corner ends in a corner of its
    // own, farther off both. (A stroke joined to a side near the corner can bend the side's end,
    // so that the end lines cross beyond the radius, where the first fit finds no edges.)
    const auto clean = [&] { return fit && fit->certainty >= 1; };
    const auto tryFrom = [&](const std::optional<EdgeLine>& beforeLine, const std::optional<EdgeLine>& afterLine) {
        if (!beforeLine || !afterLine) return;
        const auto start = crossing(*beforeLine, *afterLine);
        if (!start) return;
        const auto other = fitInkCornerBetween(grey, *start, *beforeLine, before.points.front(), *afterLine,
                                               after.points.back(), radius);
        const bool near = onSides(other) &&
                          std::min(cv::norm(other->corner.at - *guess), cv::norm(other->corner.at - *whole)) <= radius;
        if (near && (!fit || other->certainty > fit->certainty)) fit = other;
    };
    // From the crossing of the sides' lines; then from lines through the sides' tips (tipLine),
    // which follow a side that turns late, where the frame's edge leaves the model a small disc
    // that the other starts lie too far from.
    // The tip lines are fitted only where the first starts leave the fit unclean, which every
    // corner the model fits nowhere has been through.
    std::optional<EdgeLine> beforeTip, afterTip;
    if (!clean()) tryFrom(before.line, after.line);
    if (!clean()) {
        beforeTip = tipLine(before.points, false);
        afterTip = tipLine(after.points, true);
        tryFrom(beforeTip, afterTip);
    }
    const bool straight = straightAtEnd(before, beforeEnd, false) && straightAtEnd(after, afterEnd, true) &&
                          ruled(before) && ruled(after);
    // Without a model (the disc leaves the frame, or too little of it shows the two edges), a
    // ruled mark's sides' lines meet at the corner. A side drawn by hand wanders off its line by
    // a percent or two of its length, so its line can cross the next one pixels off the corner;
    // the lines through the sides' tips, which follow them into it, cross nearer, if less surely.
    // Where neither side's points come near the corner either, something covers it (a finger
    // holding the sheet): it is unseen, and the lines through the sides' ends, drawn out over
    // the covered part of sides that may bow, tell roughly where.
    if (!fit) {
        const double gap = std::min(cv::norm(before.points.back() - *guess), cv::norm(after.points.front() - *guess));
        if (gap > kUnseenGap * radius) return SideCorner{*guess, 0.0};
        if (straight) return SideCorner{*whole, 1.0};
        const auto tips = beforeTip && afterTip ? crossing(*beforeTip, *afterTip) : std::nullopt;
        return SideCorner{tips ? *tips : *whole, kUnfitted};
    }
    if (straight && runsAlong(before.line, fit->corner.along[0], kStraightAngle) &&
        runsAlong(after.line, fit->corner.along[1], kStraightAngle) &&
        cv::norm(fit->edgesMeet - *whole) <= (fit->covered ? kCrossingOffCovered : kCrossingOff))
        return SideCorner{*whole, 1.0};
    return SideCorner{refitTurned(grey, *fit, length * kTipShare).corner.at, fit->certainty};
}

}  // namespace camar
