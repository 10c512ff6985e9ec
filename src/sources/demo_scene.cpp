#include "sources/demo_scene.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

namespace camar {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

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
            const double grain =
                0.5 + 0.5 * std::sin(0.09 * v + 2.5 * std::sin(0.011 * u + 0.004 * v) + 0.6 * std::sin(0.05 * u));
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
// for full light. In the shade the falloff is strong and a soft-edged band of shadow, as from
// an arm or a shelf, crosses the view diagonally.
cv::Mat makeLight(cv::Size size, DemoLight kind) {
    cv::Mat light(size, CV_8UC3);
    const double lampX = 0.25 * size.width, lampY = 0.15 * size.height;
    const double spread = 0.7 * size.width;
    const bool shade = kind == DemoLight::Shade;
    for (int y = 0; y < size.height; ++y) {
        auto* row = light.ptr<cv::Vec3b>(y);
        for (int x = 0; x < size.width; ++x) {
            const double dx = x - lampX, dy = y - lampY;
            const double lamp = std::exp(-(dx * dx + dy * dy) / (2 * spread * spread));
            const double cx = (x - size.width / 2.0) / size.width, cy = (y - size.height / 2.0) / size.height;
            uchar v = 0;
            if (shade) {
                const double across = (0.8 * x + 0.6 * y) / size.height - 0.75;
                const double band = 1.0 / (1.0 + std::exp((std::abs(across) - 0.12) / 0.025));
                v = cv::saturate_cast<uchar>(200 * (0.15 + 1.1 * lamp * lamp) * (1.0 - 0.8 * (cx * cx + cy * cy)) *
                                             (1.0 - 0.55 * band));
            } else {
                const double vignette = 1.0 - 0.35 * (cx * cx + cy * cy);
                v = cv::saturate_cast<uchar>(200 * (0.8 + 0.3 * lamp) * vignette);
            }
            row[x] = cv::Vec3b(v, v, v);
        }
    }
    return light;
}

// Where the sheet is: turned, tilted as DemoPose says, its centre at (x, y, z) cm.
struct Pose {
    double turn, tiltX, tiltY, x, y, z;
};

cv::Matx33d rotationOf(const Pose& pose) {
    const double cz = std::cos(pose.turn), sz = std::sin(pose.turn);
    const double cx = std::cos(pose.tiltX), sx = std::sin(pose.tiltX);
    const double cy = std::cos(pose.tiltY), sy = std::sin(pose.tiltY);
    const cv::Matx33d turn(cz, -sz, 0, sz, cz, 0, 0, 0, 1);
    const cv::Matx33d tiltX(1, 0, 0, 0, cx, -sx, 0, sx, cx);
    const cv::Matx33d tiltY(cy, 0, sy, 0, 1, 0, -sy, 0, cy);
    return turn * tiltX * tiltY;
}

// A sheet pixel in centimetres from the sheet's centre.
cv::Vec3d onSheet(cv::Point2f sheetPixel) {
    return {(sheetPixel.x / kPixelsPerCm) - kPaperWidthCm / 2, (sheetPixel.y / kPixelsPerCm) - kPaperHeightCm / 2, 0};
}

// The sheet's pose that puts `hand`'s mark where `held` says.
Pose sheetPose(const DemoPose& held, unsigned hand) {
    const auto corners = markOuterCorners(hand);
    Pose p{held.turn, held.tiltX, held.tiltY, 0, 0, 0};
    const cv::Vec3d mark = rotationOf(p) * onSheet((corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f);
    p.x = held.x - mark[0];
    p.y = held.y - mark[1];
    p.z = held.z - mark[2];
    return p;
}

double outAndBack(double m, double start, double length) {
    if (m < start || m >= start + length) return 0;
    const double r = std::sin(std::numbers::pi * (m - start) / length);
    return r * r;
}

// Where the sheet is in frame k: it slides out of view to the top and later to the right.
Pose wanderPose(int k) {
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

// By default the mark's centre (3 cm left of the sheet's) circles the optical axis on a
// 6 x 5 cm ellipse at 37 cm, which the camera sees at about 4 pixels a frame at 480 lines.
Pose glidePose(int k, const DemoStyle& style) {
    const Pose centre = style.pose ? sheetPose(*style.pose, style.paper.hand) : Pose{0, 0.2, -0.15, 3, 0, 37};
    const double angle = 0.068 * k, scale = centre.z / 37;
    Pose p = centre;
    p.turn += 0.25 * std::sin(kTau * k / 200);
    p.x += 6 * scale * std::cos(angle);
    p.y += 5 * scale * std::sin(angle);
    return p;
}

Pose poseOf(int k, const DemoStyle& style) {
    switch (style.motion) {
        case DemoMotion::Still:
            return style.pose ? sheetPose(*style.pose, style.paper.hand) : wanderPose(20);
        case DemoMotion::Glide:
            return glidePose(k, style);
        case DemoMotion::Wander:
            break;
    }
    return wanderPose(k);
}

// Projects sheet pixels into frame k: a pinhole camera whose focal length is 1.15 frame heights.
class Projection {
public:
    Projection(int k, cv::Size size, const DemoStyle& style)
        : pose(poseOf(k, style)),
          focal(1.15 * size.height),
          centre(size.width / 2.0, size.height / 2.0),
          rotation(rotationOf(pose)) {}

    // A direction in the camera's axes in the sheet's (z into the paper).
    cv::Vec3d onSheetAxes(const cv::Vec3d& direction) const { return rotation.t() * direction; }

    cv::Point2f operator()(cv::Point2f sheetPixel) const {
        const cv::Vec3d c = rotation * onSheet(sheetPixel) + cv::Vec3d(pose.x, pose.y, pose.z);
        return {static_cast<float>(focal * c[0] / c[2] + centre.x), static_cast<float>(focal * c[1] / c[2] + centre.y)};
    }

private:
    Pose pose;
    double focal;
    cv::Point2d centre;
    cv::Matx33d rotation;
};

// The sheet's corners in paper pixels, clockwise from the top-left one.
std::array<cv::Point2f, 4> sheetCorners() {
    const cv::Size size = paperSize();
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    return {{{0, 0}, {w, 0}, {w, h}, {0, h}}};
}

// The sheet's corners as `project` puts them in the frame, in the same order.
std::array<cv::Point2f, 4> seenSheet(const Projection& project) {
    std::array<cv::Point2f, 4> seen;
    const auto sheet = sheetCorners();
    for (std::size_t i = 0; i < 4; ++i) seen[i] = project(sheet[i]);
    return seen;
}

// The map from paper pixels to frame pixels that puts the sheet's corners where they are `seen`.
cv::Matx33d sheetToFrame(const std::array<cv::Point2f, 4>& seen) {
    return cv::Matx33d(cv::getPerspectiveTransform(sheetCorners().data(), seen.data()));
}

// How the finger is seen: the lamp lies up and to the left of the view, in front of the sheet.
FingerView fingerView(const Projection& project, const cv::Matx33d& toFrame) {
    return {toFrame, project.onSheetAxes(cv::normalize(cv::Vec3d(-0.45, -0.55, -1))),
            project.onSheetAxes(cv::Vec3d(0, 0, -1))};
}

// Draws the sheet (paper pixels mapped by `toFrame`) over `frame` with bilinear interpolation,
// then the part of it within `markBox` (frame pixels) once more with the mark, each pixel the mean
// of 4 x 4 samples, as a camera's sensor integrates light, over the desk as it was.
void drawSheet(cv::Mat& frame, const cv::Mat& paper, const DemoPaperStyle& style, const cv::Matx33d& toFrame,
               const cv::Rect& markBox) {
    constexpr int kSamples = 4;
    const cv::Rect box = markBox & cv::Rect(0, 0, frame.cols, frame.rows);
    cv::Mat under;
    frame(box).convertTo(under, CV_32FC3);
    cv::warpPerspective(paper, frame, cv::Mat(toFrame), frame.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    if (box.empty()) return;
    // Frame pixel (x, y) averages the fine pixels n x .. n x + n - 1 (n = kSamples), whose
    // centres lie around n x + (n - 1) / 2.
    const double c = (kSamples - 1) / 2.0;
    const cv::Matx33d toFine(kSamples, 0, c - kSamples * box.x, 0, kSamples, c - kSamples * box.y, 0, 0, 1);
    const cv::Mat toFineMat(toFine * toFrame);
    cv::Mat fine, coverage;
    cv::warpPerspective(paper, fine, toFineMat, box.size() * kSamples, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    drawMarkFinely(fine, toFine * toFrame, style);
    // The box may reach past the sheet's edge, where the desk shows.
    cv::warpPerspective(cv::Mat(paper.size(), CV_8UC3, cv::Scalar::all(255)), coverage, toFineMat,
                        box.size() * kSamples, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    cv::Mat sheet, alpha;
    cv::resize(fine, sheet, box.size(), 0, 0, cv::INTER_AREA);
    cv::resize(coverage, alpha, box.size(), 0, 0, cv::INTER_AREA);
    alpha.convertTo(alpha, CV_32FC3, 1.0 / 255);
    sheet.convertTo(sheet, CV_32FC3);
    const cv::Mat blended = sheet + under.mul(cv::Scalar::all(1) - alpha);
    blended.convertTo(frame(box), CV_8UC3);
}

// The frame pixels the mark may ink: its corners' quadrilateral widened by 12 paper pixels each
// way (more than a hand-drawn side strays outside it), and a pixel round that.
cv::Rect markBox(const Projection& project, unsigned hand) {
    const auto corners = markOuterCorners(hand);
    const cv::Point2f centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    std::vector<cv::Point2f> seen;
    for (const cv::Point2f& p : corners) {
        const cv::Point2f out = p - centre;
        seen.push_back(project(p + out * static_cast<float>(12 / cv::norm(out) * std::sqrt(2.0))));
    }
    return cv::boundingRect(seen) + cv::Size(2, 2) - cv::Point(1, 1);
}

}  // namespace

const DemoRenderer::Backdrop& DemoRenderer::backdrop(cv::Size size, DemoLight light) {
    auto& entry = backdrops[{size.width, size.height, light}];
    if (entry.desk.empty()) entry = {makeDesk(size), makeLight(size, light)};
    return entry;
}

cv::Mat DemoRenderer::render(int k, cv::Size size, const DemoStyle& style) {
    const Backdrop& scene = backdrop(size, style.light);
    cv::Mat frame = scene.desk.clone();

    if (!style.paper.strokes && plainPaper.empty()) plainPaper = paperTexture(style.paper);
    const cv::Mat paper = style.paper.strokes ? paperTexture(style.paper) : plainPaper;
    const Projection project(k, size, style);
    const auto seen = seenSheet(project);
    // The sheet's shadow on the desk, then the sheet.
    std::vector<cv::Point> shadow;
    const cv::Point2f offset(static_cast<float>(0.012 * size.height), static_cast<float>(0.018 * size.height));
    for (const auto& p : seen) shadow.emplace_back(cvRound(p.x + offset.x), cvRound(p.y + offset.y));
    cv::Mat shaded;
    cv::fillConvexPoly(shaded = cv::Mat::zeros(size, CV_8UC1), shadow, cv::Scalar(255), cv::LINE_AA);
    frame.setTo(cv::Scalar(0, 0, 0), shaded);
    cv::addWeighted(frame, 0.5, scene.desk, 0.5, 0, frame);
    const cv::Matx33d toFrame = sheetToFrame(seen);
    drawSheet(frame, paper, style.paper, toFrame, markBox(project, style.paper.hand));
    if (const auto finger = fingerOnSheet(k, style.finger, style.paper.hand)) {
        drawFinger(frame, *finger, fingerView(project, toFrame), style.finger.glove);
    }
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

cv::Mat renderDemoFrame(int k, cv::Size size, const DemoStyle& style) { return DemoRenderer().render(k, size, style); }

cv::Mat demoFingerMask(int k, cv::Size size, const DemoStyle& style) {
    const auto finger = fingerOnSheet(k, style.finger, style.paper.hand);
    if (!finger) return cv::Mat::zeros(size, CV_8UC1);
    return fingerMask(size, *finger, sheetToFrame(seenSheet(Projection(k, size, style))));
}

std::optional<std::array<cv::Point2f, 4>> demoMarkCorners(int k, cv::Size size, const DemoStyle& style) {
    const Projection project(k, size, style);
    std::array<cv::Point2f, 4> corners;
    const auto onSheet = markOuterCorners(style.paper.hand);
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
