#include "sources/demo_paper.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace camar {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// The mark: 10 cm across with a 2 cm stroke, centred 3 cm left of the sheet's centre.
const cv::Point2d kMarkCentreCm(-3.0, 0.0);
constexpr double kMarkHalfCm = 5.0;
constexpr double kStrokeCm = 2.0;

const cv::Scalar kInk(48, 38, 34);
const cv::Scalar kBlueInk(140, 60, 30);
const cv::Scalar kPaper(226, 234, 240);

cv::Point2f paperPixel(cv::Point2d cm) {
    return {static_cast<float>((cm.x + kPaperWidthCm / 2) * kPixelsPerCm),
            static_cast<float>((cm.y + kPaperHeightCm / 2) * kPixelsPerCm)};
}

// A hand's mark on the sheet: its outer and inner corners, and how its sides leave the straight
// line between them.
struct HandMark {
    std::array<cv::Point2f, 4> outer;
    std::array<cv::Point2f, 4> inner;
    double wobble = 5.0;                 // paper pixels a side wanders off the straight line at most
    std::array<double, 8> phases{};      // of each side's wander: outer sides, then inner
    std::array<double, 8> outerTurns{};  // degrees each outer side turns by at its start, its end
};

// The corners of a square of half side `half` (cm) about the mark's centre, each moved by its
// `jitter` (cm), clockwise from top-left, in paper pixels.
std::array<cv::Point2f, 4> squareCorners(double half, const std::array<cv::Point2d, 4>& jitter) {
    const std::array<cv::Point2d, 4> square{{{-half, -half}, {half, -half}, {half, half}, {-half, half}}};
    std::array<cv::Point2f, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) corners[i] = paperPixel(kMarkCentreCm + square[i] + jitter[i]);
    return corners;
}

HandMark handMark(unsigned hand) {
    HandMark mark;
    if (hand == 0) {
        mark.outer = squareCorners(kMarkHalfCm, {{{-0.12, 0.08}, {0.1, -0.15}, {0.16, 0.05}, {-0.05, 0.13}}});
        mark.inner =
            squareCorners(kMarkHalfCm - kStrokeCm, {{{0.1, 0.1}, {-0.08, 0.12}, {-0.12, -0.06}, {0.07, -0.1}}});
        mark.phases = {0.4, 1.4, 2.4, 3.4, 2.1, 3.1, 4.1, 5.1};
        mark.outerTurns = {4, -7, 9, -3, 6, -9, 2, 8};
        return mark;
    }
    cv::RNG rng(0x2545F491u * hand + 0x9E37u);
    std::array<cv::Point2d, 4> outerJitter, innerJitter;
    for (auto& j : outerJitter) j = {rng.uniform(-0.2, 0.2), rng.uniform(-0.2, 0.2)};
    for (auto& j : innerJitter) j = {rng.uniform(-0.15, 0.15), rng.uniform(-0.15, 0.15)};
    mark.outer = squareCorners(kMarkHalfCm, outerJitter);
    mark.inner = squareCorners(kMarkHalfCm - rng.uniform(0.75, 1.25) * kStrokeCm, innerJitter);
    mark.wobble = rng.uniform(2.0, 7.0);
    for (double& p : mark.phases) p = rng.uniform(0.0, kTau);
    for (double& t : mark.outerTurns) t = rng.uniform(-10.0, 10.0);
    return mark;
}

// A hand-drawn side from a to b, 200 points from a on (b is the next side's first): it wanders
// off the straight line by up to `wobble` pixels along a smooth curve, and near each end turns
// by the end's angle (degrees) within a twentieth of its length, so that it runs into the
// corner at that angle yet the corner itself stays exactly at a and b.
void appendSide(std::vector<cv::Point2d>& out, cv::Point2d a, cv::Point2d b, double wobble, double phase,
                double startTurn, double endTurn) {
    constexpr int kSteps = 200;
    constexpr double kTurnReach = 20;  // the turn fades as exp(-kTurnReach t)
    const cv::Point2d along = b - a;
    const double length = std::hypot(along.x, along.y);
    const cv::Point2d normal(-along.y / length, along.x / length);
    const double start = std::tan(startTurn * std::numbers::pi / 180) * length;
    const double end = std::tan(endTurn * std::numbers::pi / 180) * length;
    for (int i = 0; i < kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double offset =
            wobble * std::sin(std::numbers::pi * t) *
                (0.7 * std::sin(kTau * (1.3 * t) + phase) + 0.3 * std::sin(kTau * 3.1 * t + 2 * phase)) +
            start * t * std::exp(-kTurnReach * t) + end * (1 - t) * std::exp(-kTurnReach * (1 - t));
        out.push_back(a + along * t + normal * offset);
    }
}

// The mark's outer and inner outlines in paper pixels.
std::array<std::vector<cv::Point2d>, 2> markOutlines(const DemoPaperStyle& style) {
    const HandMark mark = handMark(style.hand);
    std::array<std::vector<cv::Point2d>, 2> outlines;
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2d a(mark.outer[i]), b(mark.outer[(i + 1) % 4]);
        const cv::Point2d c(mark.inner[i]), d(mark.inner[(i + 1) % 4]);
        if (style.mark == DemoMarkKind::Ruled) {
            outlines[0].push_back(a);
            outlines[1].push_back(c);
            continue;
        }
        appendSide(outlines[0], a, b, mark.wobble, mark.phases[i], mark.outerTurns[2 * i], mark.outerTurns[2 * i + 1]);
        appendSide(outlines[1], c, d, mark.wobble, mark.phases[4 + i], 0, 0);
    }
    return outlines;
}

// Inks the fine pixels whose centres lie inside an odd number of the polygons (between the outer
// and the inner outline of a ring), row by row. The centre test (rather than cv::fillPoly, which
// also inks the pixels its outline touches) keeps the ink's mean edge on the true edge once the
// fine pixels are averaged.
void fillOddInside(cv::Mat& fine, const std::vector<std::vector<cv::Point2d>>& polygons) {
    double top = fine.rows, bottom = -1;
    for (const auto& polygon : polygons) {
        for (const cv::Point2d& p : polygon) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    const cv::Vec3b ink(static_cast<uchar>(kInk[0]), static_cast<uchar>(kInk[1]), static_cast<uchar>(kInk[2]));
    std::vector<double> crossings;
    for (int y = std::max(0, static_cast<int>(std::ceil(top))); y <= std::min(fine.rows - 1, static_cast<int>(bottom));
         ++y) {
        crossings.clear();
        for (const auto& polygon : polygons) {
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const cv::Point2d p = polygon[i], q = polygon[(i + 1) % polygon.size()];
                if ((p.y <= y) != (q.y <= y)) crossings.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        auto* row = fine.ptr<cv::Vec3b>(y);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[i])));
            const int to = std::min(fine.cols, static_cast<int>(std::ceil(crossings[i + 1])));
            for (int x = from; x < to; ++x) row[x] = ink;
        }
    }
}

// The points mapped by `toFine`.
std::vector<cv::Point2d> mapped(const std::vector<cv::Point2d>& points, const cv::Matx33d& toFine) {
    std::vector<cv::Point2d> out;
    out.reserve(points.size());
    for (const cv::Point2d& p : points) {
        const cv::Vec3d q = toFine * cv::Vec3d(p.x, p.y, 1);
        out.emplace_back(q[0] / q[2], q[1] / q[2]);
    }
    return out;
}

// The pattern warped onto `fine` with its outer pixel edges on the outer quadrilateral. It is
// framed by one pixel of paper first, so the bilinear interpolation fades its edge into the paper
// across the true edge rather than stopping half a pixel inside it.
void drawPattern(cv::Mat& fine, const cv::Matx33d& paperToFine, const DemoPaperStyle& style) {
    const cv::Mat& pattern = style.pattern;
    if (pattern.empty() || pattern.type() != CV_8UC1) return;
    cv::Mat framed;
    cv::copyMakeBorder(pattern, framed, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(255));
    cv::Mat colour;
    cv::cvtColor(framed, colour, cv::COLOR_GRAY2BGR);
    // Ink where the pattern is black, the paper's own colour where it is white.
    colour.forEach<cv::Vec3b>([](cv::Vec3b& p, const int*) {
        const double white = p[0] / 255.0;
        for (int c = 0; c < 3; ++c) p[c] = cv::saturate_cast<uchar>(kInk[c] + white * (kPaper[c] - kInk[c]));
    });
    const auto w = static_cast<float>(pattern.cols) + 0.5f, h = static_cast<float>(pattern.rows) + 0.5f;
    const cv::Point2f from[4] = {{0.5f, 0.5f}, {w, 0.5f}, {w, h}, {0.5f, h}};
    const auto outer = markOuterCorners(style.hand);
    const cv::Matx33d toFine = paperToFine * cv::Matx33d(cv::getPerspectiveTransform(from, outer.data()));
    cv::warpPerspective(colour, fine, cv::Mat(toFine), fine.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
}

// Pen strokes ending on the outer sides: one off the top side, one off the left side, one
// running off the top-right corner along the diagonal, one grazing the bottom side.
void drawStrokes(cv::Mat& paper) {
    const auto outer = markOuterCorners();
    const auto along = [&](std::size_t side, float t) {
        return outer[side] + (outer[(side + 1) % 4] - outer[side]) * t;
    };
    const cv::Point2f centre = (outer[0] + outer[1] + outer[2] + outer[3]) * 0.25f;
    const cv::Point2f diagonal = outer[1] - centre;
    const int width = 6;
    cv::line(paper, along(0, 0.3f), along(0, 0.3f) + cv::Point2f(25, -70), kBlueInk, width, cv::LINE_AA);
    cv::line(paper, along(3, 0.6f), along(3, 0.6f) + cv::Point2f(-80, -15), kBlueInk, width, cv::LINE_AA);
    cv::line(paper, outer[1], outer[1] + diagonal * 0.3f, kBlueInk, width, cv::LINE_AA);
    cv::line(paper, along(2, 0.2f), along(2, 0.5f) + cv::Point2f(0, 20), kBlueInk, width, cv::LINE_AA);
}

// Another hand's strokes: two to four, in blue or black, each leaving the mark outwards from one
// of its corners or from a side within a sixth of its length from a corner, 20 to 60 paper pixels
// long: on the sheet, not off its edge.
void drawHandStrokes(cv::Mat& paper, unsigned hand) {
    const auto outer = markOuterCorners(hand);
    const cv::Point2f centre = (outer[0] + outer[1] + outer[2] + outer[3]) * 0.25f;
    cv::RNG rng(0x68E31DA4u * hand + 0x1B56u);
    const auto turnedBy = [](cv::Point2f v, double degrees) {
        const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
        const double n = std::hypot(v.x, v.y);
        return cv::Point2f(static_cast<float>((c * v.x - s * v.y) / n), static_cast<float>((s * v.x + c * v.y) / n));
    };
    const int count = rng.uniform(2, 5);
    for (int n = 0; n < count; ++n) {
        const auto i = static_cast<std::size_t>(rng.uniform(0, 4));
        cv::Point2f from = outer[i], direction = turnedBy(outer[i] - centre, rng.uniform(-50.0, 50.0));
        if (const int kind = rng.uniform(0, 3); kind > 0) {
            const cv::Point2f towards = outer[kind == 1 ? (i + 1) % 4 : (i + 3) % 4];
            from = outer[i] + (towards - outer[i]) * static_cast<float>(rng.uniform(0.02, 0.17));
            const cv::Point2f side = towards - outer[i];
            cv::Point2f normal(side.y, -side.x);
            if (normal.dot(from - centre) < 0) normal = -normal;
            direction = turnedBy(normal, rng.uniform(-45.0, 45.0));
        }
        const cv::Scalar colour = rng.uniform(0, 2) == 0 ? kBlueInk : cv::Scalar(40, 40, 40);
        const int width = rng.uniform(3, 9);
        cv::line(paper, from, from + direction * static_cast<float>(rng.uniform(20.0, 60.0)), colour, width,
                 cv::LINE_AA);
    }
}

}  // namespace

cv::Size paperSize() { return {cvRound(kPaperWidthCm * kPixelsPerCm), cvRound(kPaperHeightCm * kPixelsPerCm)}; }

cv::Mat paperTexture(const DemoPaperStyle& style) {
    cv::Mat paper(paperSize(), CV_8UC3, kPaper);
    if (style.strokes) {
        if (style.hand == 0) {
            drawStrokes(paper);
        } else {
            drawHandStrokes(paper, style.hand);
        }
    }

    // Writing beside the mark, in blue ink.
    const char* lines[] = {"camar demo", "hold the mark", "in front of", "the camera :)"};
    for (int i = 0; i < 4; ++i) {
        const cv::Point2f at = paperPixel({2.8, -4.5 + 2.4 * i});
        cv::putText(paper, lines[i], at, cv::FONT_HERSHEY_SCRIPT_SIMPLEX, 1.05, kBlueInk, 2, cv::LINE_AA);
    }
    cv::line(paper, paperPixel({2.8, 5.4}), paperPixel({8.6, 5.1}), kBlueInk, 2, cv::LINE_AA);
    return paper;
}

std::array<cv::Point2f, 4> markOuterCorners(unsigned hand) { return handMark(hand).outer; }

std::array<cv::Point2f, 4> markInnerCorners(unsigned hand) { return handMark(hand).inner; }

void drawMarkFinely(cv::Mat& fine, const cv::Matx33d& paperToFine, const DemoPaperStyle& style) {
    if (style.mark == DemoMarkKind::Pattern) return drawPattern(fine, paperToFine, style);
    const auto outlines = markOutlines(style);
    fillOddInside(fine, {mapped(outlines[0], paperToFine), mapped(outlines[1], paperToFine)});
}

}  // namespace camar
