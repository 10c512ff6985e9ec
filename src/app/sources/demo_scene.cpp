#include "app/sources/demo_scene.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <utility>
#include <vector>

namespace camar {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// The sheet: A5 landscape, drawn at 40 pixels a centimetre, its centre the origin of the
// paper's coordinates in centimetres.
constexpr double kPaperWidthCm = 21.0;
constexpr double kPaperHeightCm = 14.8;
constexpr double kPixelsPerCm = 40.0;
// The mark: 10 cm across with a 2 cm stroke, centred 3 cm left of the sheet's centre.
const cv::Point2d kMarkCentreCm(-3.0, 0.0);
constexpr double kMarkHalfCm = 5.0;
constexpr double kStrokeCm = 2.0;

cv::Point2f paperPixel(cv::Point2d cm) {
    return {static_cast<float>((cm.x + kPaperWidthCm / 2) * kPixelsPerCm),
            static_cast<float>((cm.y + kPaperHeightCm / 2) * kPixelsPerCm)};
}

// A hand-drawn edge from a to b: its inner points wander off the straight line by up to
// `wobble` pixels along a smooth, fixed curve.
void appendEdge(std::vector<cv::Point>& out, cv::Point2f a, cv::Point2f b, double wobble, double phase) {
    constexpr int steps = 12;
    const cv::Point2f along = b - a;
    const cv::Point2f normal(-along.y, along.x);
    const auto length = static_cast<float>(std::hypot(along.x, along.y));
    for (int i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double offset = wobble * std::sin(std::numbers::pi * t) *
                              (0.7 * std::sin(kTau * (1.3 * t) + phase) + 0.3 * std::sin(kTau * 3.1 * t + 2 * phase));
        const cv::Point2f p = a + along * static_cast<float>(t) + normal * static_cast<float>(offset / length);
        out.emplace_back(cvRound(p.x), cvRound(p.y));
    }
}

// The mark's outer corners on the sheet, clockwise from top-left, as drawn: the hand did not
// quite hit the square's corners.
std::array<cv::Point2f, 4> markOuterCorners() {
    const double h = kMarkHalfCm;
    const std::array<cv::Point2d, 4> jitter{{{-0.12, 0.08}, {0.1, -0.15}, {0.16, 0.05}, {-0.05, 0.13}}};
    const std::array<cv::Point2d, 4> square{{{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
    std::array<cv::Point2f, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) corners[i] = paperPixel(kMarkCentreCm + square[i] + jitter[i]);
    return corners;
}

std::array<cv::Point2f, 4> markInnerCorners() {
    const double h = kMarkHalfCm - kStrokeCm;
    const std::array<cv::Point2d, 4> jitter{{{0.1, 0.1}, {-0.08, 0.12}, {-0.12, -0.06}, {0.07, -0.1}}};
    const std::array<cv::Point2d, 4> square{{{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
    std::array<cv::Point2f, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) corners[i] = paperPixel(kMarkCentreCm + square[i] + jitter[i]);
    return corners;
}

std::vector<cv::Point> handDrawnOutline(const std::array<cv::Point2f, 4>& corners, double phase) {
    std::vector<cv::Point> outline;
    for (std::size_t i = 0; i < 4; ++i) appendEdge(outline, corners[i], corners[(i + 1) % 4], 5.0, phase + static_cast<double>(i));
    return outline;
}

cv::Mat makePaper() {
    const cv::Size size(cvRound(kPaperWidthCm * kPixelsPerCm), cvRound(kPaperHeightCm * kPixelsPerCm));
    cv::Mat paper(size, CV_8UC3, cv::Scalar(226, 234, 240));
    // The frame of ink: the outline's ring, with the marker's strokes showing in it.
    const std::vector<std::vector<cv::Point>> ring{handDrawnOutline(markOuterCorners(), 0.4),
                                                   handDrawnOutline(markInnerCorners(), 2.1)};
    cv::fillPoly(paper, ring, cv::Scalar(48, 38, 34), cv::LINE_AA);
    cv::Mat strokes = cv::Mat::zeros(size, CV_8UC1);
    const auto outer = markOuterCorners();
    const auto inner = markInnerCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        for (int s = 1; s <= 3; ++s) {
            const float t = static_cast<float>(s) / 4.0f;
            const cv::Point2f a = outer[i] + (inner[i] - outer[i]) * t;
            const cv::Point2f b = outer[(i + 1) % 4] + (inner[(i + 1) % 4] - outer[(i + 1) % 4]) * t;
            cv::line(strokes, a, b, cv::Scalar(255), 3, cv::LINE_AA);
        }
    }
    cv::Mat inkMask;
    cv::fillPoly(inkMask = cv::Mat::zeros(size, CV_8UC1), ring, cv::Scalar(255));
    cv::bitwise_and(strokes, inkMask, strokes);
    paper.setTo(cv::Scalar(70, 60, 56), strokes);

    // Writing beside the mark, in blue ink.
    const char* lines[] = {"camar demo", "hold the mark", "in front of", "the camera :)"};
    for (int i = 0; i < 4; ++i) {
        const cv::Point2f at = paperPixel({2.8, -4.5 + 2.4 * i});
        cv::putText(paper, lines[i], at, cv::FONT_HERSHEY_SCRIPT_SIMPLEX, 1.05, cv::Scalar(140, 60, 30), 2, cv::LINE_AA);
    }
    cv::line(paper, paperPixel({2.8, 5.4}), paperPixel({8.6, 5.1}), cv::Scalar(140, 60, 30), 2, cv::LINE_AA);
    return paper;
}

const cv::Mat& paperTexture() {
    static const cv::Mat paper = makePaper();
    return paper;
}

// The desk seen at `size`: wood with its grain, a keyboard, a mug, pens, a cable, a sticky note
// and coins.
cv::Mat makeDesk(cv::Size size) {
    const double s = size.height / 480.0;
    const int w = size.width, h = size.height;
    cv::Mat desk(size, CV_8UC3);
    for (int y = 0; y < h; ++y) {
        auto* row = desk.ptr<cv::Vec3b>(y);
        for (int x = 0; x < w; ++x) {
            const double u = x / s, v = y / s;
            const double grain = 0.5 + 0.5 * std::sin(0.09 * v + 2.5 * std::sin(0.011 * u + 0.004 * v) + 0.6 * std::sin(0.05 * u));
            const double f = 0.82 + 0.18 * grain * grain;
            row[x] = cv::Vec3b(cv::saturate_cast<uchar>(58 * f), cv::saturate_cast<uchar>(96 * f),
                               cv::saturate_cast<uchar>(142 * f));
        }
    }
    auto at = [&](double u, double v) { return cv::Point(cvRound(u * w), cvRound(v * h)); };
    auto len = [&](double pixels) { return std::max(1, cvRound(pixels * s)); };

    // Keyboard in the bottom-left corner, its keys a little lighter than its body.
    const cv::Rect keyboard(at(-0.02, 0.8), at(0.42, 1.02));
    cv::rectangle(desk, keyboard, cv::Scalar(42, 40, 40), cv::FILLED);
    for (int ky = keyboard.y + len(8); ky + len(22) < keyboard.y + keyboard.height; ky += len(28)) {
        for (int kx = keyboard.x + len(8); kx + len(22) < keyboard.x + keyboard.width; kx += len(28)) {
            cv::rectangle(desk, cv::Rect(kx, ky, len(22), len(22)), cv::Scalar(62, 60, 60), cv::FILLED);
        }
    }
    // A mug seen from above: a red body, coffee inside, a light rim.
    cv::circle(desk, at(0.9, 0.16), len(52), cv::Scalar(40, 40, 150), cv::FILLED, cv::LINE_AA);
    cv::circle(desk, at(0.9, 0.16), len(40), cv::Scalar(25, 45, 70), cv::FILLED, cv::LINE_AA);
    cv::circle(desk, at(0.9, 0.16), len(46), cv::Scalar(205, 205, 215), len(5), cv::LINE_AA);
    cv::line(desk, at(0.9, 0.16) + cv::Point(len(52), 0), at(0.9, 0.16) + cv::Point(len(75), len(6)),
             cv::Scalar(40, 40, 150), len(12), cv::LINE_AA);
    // Pens.
    cv::line(desk, at(0.04, 0.1), at(0.27, 0.21), cv::Scalar(120, 55, 25), len(9), cv::LINE_AA);
    cv::line(desk, at(0.27, 0.21), at(0.29, 0.22), cv::Scalar(200, 200, 200), len(7), cv::LINE_AA);
    cv::line(desk, at(0.6, 0.93), at(0.83, 0.8), cv::Scalar(30, 30, 30), len(8), cv::LINE_AA);
    // A cable across the top.
    std::vector<cv::Point> cable;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        cable.push_back(at(0.3 + 0.5 * t, 0.04 + 0.05 * std::sin(kTau * 1.5 * t)));
    }
    cv::polylines(desk, cable, false, cv::Scalar(25, 25, 25), len(5), cv::LINE_AA);
    // A sticky note with a scribble.
    const cv::RotatedRect note(at(0.08, 0.5), cv::Size2f(static_cast<float>(70 * s), static_cast<float>(70 * s)), 12);
    cv::Point2f notePoints[4];
    note.points(notePoints);
    std::vector<cv::Point> noteCorners;
    for (const auto& p : notePoints) noteCorners.emplace_back(cvRound(p.x), cvRound(p.y));
    cv::fillConvexPoly(desk, noteCorners, cv::Scalar(90, 225, 245), cv::LINE_AA);
    cv::line(desk, at(0.06, 0.49), at(0.1, 0.5), cv::Scalar(60, 60, 60), len(2), cv::LINE_AA);
    cv::line(desk, at(0.06, 0.52), at(0.11, 0.52), cv::Scalar(60, 60, 60), len(2), cv::LINE_AA);
    // Coins.
    cv::circle(desk, at(0.72, 0.62), len(13), cv::Scalar(110, 170, 200), cv::FILLED, cv::LINE_AA);
    cv::circle(desk, at(0.75, 0.66), len(11), cv::Scalar(150, 160, 170), cv::FILLED, cv::LINE_AA);
    return desk;
}

// The light: brighter towards the lamp at the top left, darker towards the corners. 200 stands
// for full light.
cv::Mat makeLight(cv::Size size) {
    cv::Mat light(size, CV_8UC3);
    const double lampX = 0.25 * size.width, lampY = 0.15 * size.height;
    const double spread = 0.7 * size.width;
    for (int y = 0; y < size.height; ++y) {
        auto* row = light.ptr<cv::Vec3b>(y);
        for (int x = 0; x < size.width; ++x) {
            const double dx = x - lampX, dy = y - lampY;
            const double lamp = std::exp(-(dx * dx + dy * dy) / (2 * spread * spread));
            const double cx = (x - size.width / 2.0) / size.width, cy = (y - size.height / 2.0) / size.height;
            const double vignette = 1.0 - 0.35 * (cx * cx + cy * cy);
            const auto v = cv::saturate_cast<uchar>(200 * (0.8 + 0.3 * lamp) * vignette);
            row[x] = cv::Vec3b(v, v, v);
        }
    }
    return light;
}

struct Backdrop {
    cv::Mat desk;
    cv::Mat light;
};

const Backdrop& backdrop(cv::Size size) {
    static std::mutex mutex;
    static std::map<std::pair<int, int>, Backdrop> cache;
    const std::lock_guard lock(mutex);
    auto& entry = cache[{size.width, size.height}];
    if (entry.desk.empty()) entry = {makeDesk(size), makeLight(size)};
    return entry;
}

// Where the sheet is in frame k: turned about the view axis, tilted about the paper's axes,
// moved in the camera's coordinates (centimetres). It slides out of view to the top and later
// to the right.
struct Pose {
    double turn, tiltX, tiltY, x, y, z;
};

double outAndBack(double m, double start, double length) {
    if (m < start || m >= start + length) return 0;
    const double r = std::sin(std::numbers::pi * (m - start) / length);
    return r * r;
}

Pose poseOf(int k) {
    const double m = ((k % kDemoPeriod) + kDemoPeriod) % kDemoPeriod;
    Pose p{};
    p.turn = 0.55 * std::sin(kTau * m / kDemoPeriod) + 0.2 * std::sin(kTau * m / 77);
    p.tiltX = 0.4 * std::sin(kTau * m / 130 + 0.5);
    p.tiltY = 0.35 * std::sin(kTau * m / 170 + 1.3);
    p.z = 37 + 5 * std::sin(kTau * m / 110);
    p.x = 5 * std::sin(kTau * m / 150) + 40 * outAndBack(m, 200, 60);
    p.y = 3 * std::sin(kTau * m / 90 + 0.7) - 32 * outAndBack(m, 70, 36);
    return p;
}

// Projects sheet pixels into frame k: a pinhole camera whose focal length is 1.15 frame heights.
class Projection {
public:
    Projection(int k, cv::Size size) : pose(poseOf(k)), focal(1.15 * size.height), centre(size.width / 2.0, size.height / 2.0) {
        const double cz = std::cos(pose.turn), sz = std::sin(pose.turn);
        const double cx = std::cos(pose.tiltX), sx = std::sin(pose.tiltX);
        const double cy = std::cos(pose.tiltY), sy = std::sin(pose.tiltY);
        const cv::Matx33d turn(cz, -sz, 0, sz, cz, 0, 0, 0, 1);
        const cv::Matx33d tiltX(1, 0, 0, 0, cx, -sx, 0, sx, cx);
        const cv::Matx33d tiltY(cy, 0, sy, 0, 1, 0, -sy, 0, cy);
        rotation = turn * tiltX * tiltY;
    }

    cv::Point2f operator()(cv::Point2f sheetPixel) const {
        const cv::Vec3d onSheet((sheetPixel.x / kPixelsPerCm) - kPaperWidthCm / 2, (sheetPixel.y / kPixelsPerCm) - kPaperHeightCm / 2, 0);
        const cv::Vec3d c = rotation * onSheet + cv::Vec3d(pose.x, pose.y, pose.z);
        return {static_cast<float>(focal * c[0] / c[2] + centre.x), static_cast<float>(focal * c[1] / c[2] + centre.y)};
    }

private:
    Pose pose;
    double focal;
    cv::Point2d centre;
    cv::Matx33d rotation;
};

}  // namespace

cv::Mat renderDemoFrame(int k, cv::Size size) {
    const Backdrop& scene = backdrop(size);
    cv::Mat frame = scene.desk.clone();

    const cv::Mat& paper = paperTexture();
    const Projection project(k, size);
    const auto w = static_cast<float>(paper.cols), h = static_cast<float>(paper.rows);
    const cv::Point2f sheet[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    cv::Point2f seen[4];
    for (int i = 0; i < 4; ++i) seen[i] = project(sheet[i]);
    // The sheet's shadow on the desk, then the sheet.
    std::vector<cv::Point> shadow;
    const cv::Point2f offset(static_cast<float>(0.012 * size.height), static_cast<float>(0.018 * size.height));
    for (const auto& p : seen) shadow.emplace_back(cvRound(p.x + offset.x), cvRound(p.y + offset.y));
    cv::Mat shaded;
    cv::fillConvexPoly(shaded = cv::Mat::zeros(size, CV_8UC1), shadow, cv::Scalar(255), cv::LINE_AA);
    frame.setTo(cv::Scalar(0, 0, 0), shaded);
    cv::addWeighted(frame, 0.5, scene.desk, 0.5, 0, frame);
    cv::warpPerspective(paper, frame, cv::getPerspectiveTransform(sheet, seen), size, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);

    // Uneven light, the lens's softness and the sensor's noise.
    cv::multiply(frame, scene.light, frame, 1.0 / 200);
    const int blur = size.height >= 900 ? 5 : 3;
    cv::GaussianBlur(frame, frame, cv::Size(blur, blur), 0);
    cv::Mat noise(size, CV_16SC3);
    cv::RNG rng(0x9E3779B9u ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(k)));
    rng.fill(noise, cv::RNG::NORMAL, 0, 6);
    cv::add(frame, noise, frame, cv::noArray(), CV_8U);
    return frame;
}

std::optional<std::array<cv::Point2f, 4>> demoMarkCorners(int k, cv::Size size) {
    const Projection project(k, size);
    std::array<cv::Point2f, 4> corners;
    const auto onSheet = markOuterCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = project(onSheet[i]);
        if (corners[i].x < 0 || corners[i].y < 0 || corners[i].x > static_cast<float>(size.width - 1) ||
            corners[i].y > static_cast<float>(size.height - 1)) {
            return std::nullopt;
        }
    }
    return corners;
}

}  // namespace camar
