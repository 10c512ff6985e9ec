#include "sources/demo_paper.h"

#include <opencv2/imgproc.hpp>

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

using Jitter = std::array<cv::Point2d, 4>;

// The corners of a square of half side `half` (cm) about the mark's centre, each moved by its
// `jitter` (cm), clockwise from top-left, in paper pixels.
std::array<cv::Point2f, 4> squareCorners(double half, const Jitter& jitter) {
    const std::array<cv::Point2d, 4> square{{{-half, -half}, {half, -half}, {half, half}, {-half, half}}};
    std::array<cv::Point2f, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) corners[i] = paperPixel(kMarkCentreCm + square[i] + jitter[i]);
    return corners;
}

std::array<cv::Point2f, 4> markInnerCorners() {
    return squareCorners(kMarkHalfCm - kStrokeCm, {{{0.1, 0.1}, {-0.08, 0.12}, {-0.12, -0.06}, {0.07, -0.1}}});
}

// A hand-drawn edge from a to b: its inner points wander off the straight line by up to
// `wobble` pixels along a smooth, fixed curve.
void appendEdge(std::vector<cv::Point>& out, cv::Point2f a, cv::Point2f b, double wobble, double phase) {
    constexpr int kSteps = 12;
    const cv::Point2f along = b - a;
    const cv::Point2f normal(-along.y, along.x);
    const auto length = static_cast<float>(std::hypot(along.x, along.y));
    for (int i = 0; i < kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double offset = wobble * std::sin(std::numbers::pi * t) *
                              (0.7 * std::sin(kTau * (1.3 * t) + phase) + 0.3 * std::sin(kTau * 3.1 * t + 2 * phase));
        const cv::Point2f p = a + along * static_cast<float>(t) + normal * static_cast<float>(offset / length);
        out.emplace_back(cvRound(p.x), cvRound(p.y));
    }
}

std::vector<cv::Point> handDrawnOutline(const std::array<cv::Point2f, 4>& corners, double phase) {
    std::vector<cv::Point> outline;
    for (std::size_t i = 0; i < 4; ++i)
        appendEdge(outline, corners[i], corners[(i + 1) % 4], 5.0, phase + static_cast<double>(i));
    return outline;
}

// The corners mapped by `toFine`.
std::array<cv::Point2d, 4> mapped(const std::array<cv::Point2f, 4>& corners, const cv::Matx33d& toFine) {
    std::array<cv::Point2d, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Vec3d p = toFine * cv::Vec3d(corners[i].x, corners[i].y, 1);
        out[i] = {p[0] / p[2], p[1] / p[2]};
    }
    return out;
}

// Whether p lies inside the convex quadrilateral, its corners in either turning order.
bool insideConvex(const std::array<cv::Point2d, 4>& quad, cv::Point2d p) {
    int positive = 0, negative = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2d a = quad[i], b = quad[(i + 1) % 4];
        const double side = (b - a).cross(p - a);
        positive += side > 0;
        negative += side < 0;
    }
    return positive == 0 || negative == 0;
}

// Inks the fine pixels whose centres lie between the outer and the inner quadrilateral. The
// centre test (rather than cv::fillPoly, which also inks the pixels its outline touches) keeps
// the ink's mean edge on the true edge once the fine pixels are averaged.
void fillRing(cv::Mat& fine, const std::array<cv::Point2d, 4>& outer, const std::array<cv::Point2d, 4>& inner) {
    std::vector<cv::Point2f> hull(outer.begin(), outer.end());
    const cv::Rect box = cv::boundingRect(hull) & cv::Rect(0, 0, fine.cols, fine.rows);
    const cv::Vec3b ink(static_cast<uchar>(kInk[0]), static_cast<uchar>(kInk[1]), static_cast<uchar>(kInk[2]));
    for (int y = box.y; y < box.y + box.height; ++y) {
        auto* row = fine.ptr<cv::Vec3b>(y);
        for (int x = box.x; x < box.x + box.width; ++x) {
            const cv::Point2d p(x, y);
            if (insideConvex(outer, p) && !insideConvex(inner, p)) row[x] = ink;
        }
    }
}

// The hand-drawn frame of ink, with the marker's strokes showing in it.
void drawHandDrawnFrame(cv::Mat& paper) {
    const auto outer = markOuterCorners();
    const auto inner = markInnerCorners();
    const std::vector<std::vector<cv::Point>> ring{handDrawnOutline(outer, 0.4), handDrawnOutline(inner, 2.1)};
    cv::fillPoly(paper, ring, kInk, cv::LINE_AA);
    cv::Mat strokes = cv::Mat::zeros(paper.size(), CV_8UC1);
    for (std::size_t i = 0; i < 4; ++i) {
        for (int s = 1; s <= 3; ++s) {
            const float t = static_cast<float>(s) / 4.0f;
            const cv::Point2f a = outer[i] + (inner[i] - outer[i]) * t;
            const cv::Point2f b = outer[(i + 1) % 4] + (inner[(i + 1) % 4] - outer[(i + 1) % 4]) * t;
            cv::line(strokes, a, b, cv::Scalar(255), 3, cv::LINE_AA);
        }
    }
    cv::Mat inkMask = cv::Mat::zeros(paper.size(), CV_8UC1);
    cv::fillPoly(inkMask, ring, cv::Scalar(255));
    cv::bitwise_and(strokes, inkMask, strokes);
    paper.setTo(cv::Scalar(70, 60, 56), strokes);
}

// The pattern warped onto `fine` with its outer pixel edges on the outer quadrilateral. It is
// framed by one pixel of paper first, so the bilinear interpolation fades its edge into the paper
// across the true edge rather than stopping half a pixel inside it.
void drawPattern(cv::Mat& fine, const cv::Matx33d& paperToFine, const cv::Mat& pattern) {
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
    const auto outer = markOuterCorners();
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

cv::Mat drawPaper(const DemoPaperStyle& style) {
    const cv::Size size(cvRound(kPaperWidthCm * kPixelsPerCm), cvRound(kPaperHeightCm * kPixelsPerCm));
    cv::Mat paper(size, CV_8UC3, kPaper);
    if (style.mark == DemoMarkKind::HandDrawn) drawHandDrawnFrame(paper);
    if (style.strokes) drawStrokes(paper);

    // Writing beside the mark, in blue ink.
    const char* lines[] = {"camar demo", "hold the mark", "in front of", "the camera :)"};
    for (int i = 0; i < 4; ++i) {
        const cv::Point2f at = paperPixel({2.8, -4.5 + 2.4 * i});
        cv::putText(paper, lines[i], at, cv::FONT_HERSHEY_SCRIPT_SIMPLEX, 1.05, kBlueInk, 2, cv::LINE_AA);
    }
    cv::line(paper, paperPixel({2.8, 5.4}), paperPixel({8.6, 5.1}), kBlueInk, 2, cv::LINE_AA);
    return paper;
}

}  // namespace

std::array<cv::Point2f, 4> markOuterCorners() {
    return squareCorners(kMarkHalfCm, {{{-0.12, 0.08}, {0.1, -0.15}, {0.16, 0.05}, {-0.05, 0.13}}});
}

void drawMarkFinely(cv::Mat& fine, const cv::Matx33d& paperToFine, const DemoPaperStyle& style) {
    switch (style.mark) {
        case DemoMarkKind::HandDrawn:
            return;
        case DemoMarkKind::Pattern:
            return drawPattern(fine, paperToFine, style.pattern);
        case DemoMarkKind::Ruled:
            break;
    }
    fillRing(fine, mapped(markOuterCorners(), paperToFine), mapped(markInnerCorners(), paperToFine));
}

cv::Mat paperTexture(const DemoPaperStyle& style) {
    if (style.mark == DemoMarkKind::HandDrawn && !style.strokes) {
        static const cv::Mat kPaper = drawPaper(style);
        return kPaper;
    }
    return drawPaper(style);
}

}  // namespace camar
