// How the tick does with a finger over the mark, on demo sequences whose true corners and true
// finger the demo camera knows: the steady tracking options (refine, adaptive, steady) without
// and with occlusion and holdThrough.
//
// Marks: the demo's ruled mark, and marks drawn by many hands (each its own corners, ring and
// wander; two in three touched by pen strokes). A finger lies across the mark's bottom side
// (into the interior, covering a fifth to a third of the side) or over its bottom-left corner,
// bare or (one sequence in three) in a dark glove. A sequence starts with the finger away, which
// then slides in and stays (frames 95 on of the finger's cycle), the mark held still in a random
// pose (a third to six tenths of the frame's height, tilted up to 30 degrees, turned either way,
// under either light) for 45 frames, or circling at about 4 pixels a frame for 60. Each
// sequence is also run with no finger, for the corner error without it.
//
// A frame counts when the whole mark is in view and the finger lies over it. Tracked: a mark is
// shown (found, or held) whose centre lies inside the true corners. Corner error: every corner
// of every tracked frame against the true ones, the covered corner included. Finger kept: of the
// finger's pixels over the mark, the share the display shows exactly as the camera saw them.
// Overlay shown: of the mark's pixels more than a pixel from the finger, the share the overlay
// changed. A bare finger and a dark glove are kept apart: a glove nearly as dark as the ink is
// kept only where it lies over the mark's paper. Mask edge: the distance of each edge pixel of the tick's mask (inside
// the mark) to the true finger's edge, the median.
#include "demo_truth.h"
#include "sources/demo_scene.h"
#include "vision/tick.h"

#include <opencv2/imgproc.hpp>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using camar::DemoStyle;
using camar::bench::Corners;

const cv::Size kSize(640, 480);

struct Sequence {
    DemoStyle style;  // with its finger
    int frames = 0;
    bool drawnByHand = false;
};

std::vector<Sequence> sequences() {
    std::vector<Sequence> out;
    cv::RNG rng(20261214);
    int n = 0;
    for (const bool drawnByHand : {false, true}) {
        const int hands = drawnByHand ? 4 : 1;
        for (int hand = 0; hand < hands; ++hand) {
            for (const auto place : {camar::DemoFingerPlace::Side, camar::DemoFingerPlace::Corner}) {
                for (int pose = 0; pose < 4; ++pose, ++n) {
                    const bool still = pose < 3;
                    Sequence s;
                    s.drawnByHand = drawnByHand;
                    s.style.motion = still ? camar::DemoMotion::Still : camar::DemoMotion::Glide;
                    s.style.light = rng.uniform(0, 3) == 0 ? camar::DemoLight::Shade : camar::DemoLight::Desk;
                    s.style.paper.mark = drawnByHand ? camar::DemoMarkKind::HandDrawn : camar::DemoMarkKind::Ruled;
                    s.style.paper.hand = drawnByHand ? 1100 + static_cast<unsigned>(hand) : 0;
                    s.style.paper.strokes = drawnByHand && rng.uniform(0, 3) != 0;
                    s.style.finger.place = place;
                    s.style.finger.glove = n % 3 == 2;
                    s.style.finger.width = rng.uniform(1.6, 2.8);
                    const auto at = camar::bench::randomPose(rng, s.style, kSize, rng.uniform(0.33, 0.6),
                                                             30 * CV_PI / 180, still ? 0 : 60);
                    if (!at) continue;
                    s.style.pose = *at;
                    s.frames = still ? 45 : 60;
                    out.push_back(s);
                }
            }
        }
    }
    return out;
}

struct Figures {
    int frames = 0;
    int tracked = 0;
    std::vector<double> errors;
    std::vector<double> errorsWithout;      // the same tick, the same frames, no finger
    long fingerPixels = 0, fingerKept = 0;  // a bare finger
    long glovePixels = 0, gloveKept = 0;    // a dark glove
    long markPixels = 0, overlaid = 0;
    std::vector<double> maskEdge;
};

cv::Mat quadMask(const Corners& corners) {
    // The pixels whose centres lie inside the quadrilateral (clockwise on the screen): the overlay
    // is warped through pixel centres, so a pixel the outline only grazes is not the mark's.
    cv::Mat mask = cv::Mat::zeros(kSize, CV_8UC1);
    const cv::Rect box =
        cv::boundingRect(std::vector<cv::Point2f>(corners.begin(), corners.end())) & cv::Rect({}, kSize);
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            bool inside = true;
            for (std::size_t k = 0; k < 4 && inside; ++k) {
                const cv::Point2f a = corners[k], b = corners[(k + 1) % 4];
                inside = (b - a).cross(cv::Point2f(static_cast<float>(x), static_cast<float>(y)) - a) >= 0;
            }
            if (inside) mask.at<uchar>(y, x) = 255;
        }
    }
    return mask;
}

// The pixels of `mask` with a neighbour outside it.
cv::Mat edgeOf(const cv::Mat& mask) {
    cv::Mat inner;
    cv::erode(mask, inner, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
    return mask & ~inner;
}

void addCorners(std::vector<double>& errors, const camar::TickResult& result, const Corners& truth) {
    if (!result.mark || !result.mark->ordered || !camar::bench::foundInside(*result.mark->ordered, truth)) return;
    const auto e = camar::bench::cornerErrors(*result.mark->ordered, truth);
    errors.insert(errors.end(), e.begin(), e.end());
}

// One option set's ticks on a sequence, with the finger and without.
struct Ticks {
    camar::TickOptions options;
    camar::OverlayState withFinger, without;
    Figures* figures;
};

void measure(const camar::TickResult& result, const camar::TickResult& bareResult, const cv::Mat& camera,
             const Corners& truth, const cv::Mat& fingerMask, bool glove, Figures& figures) {
    const cv::Mat mark = quadMask(truth);
    const cv::Mat finger = fingerMask & mark;
    ++figures.frames;
    const std::size_t before = figures.errors.size();
    addCorners(figures.errors, result, truth);
    if (figures.errors.size() > before) ++figures.tracked;
    addCorners(figures.errorsWithout, bareResult, truth);

    cv::Mat differs;
    cv::absdiff(result.display, camera, differs);
    cv::cvtColor(differs, differs, cv::COLOR_BGR2GRAY);
    const cv::Mat same = differs == 0;
    (glove ? figures.glovePixels : figures.fingerPixels) += cv::countNonZero(finger);
    (glove ? figures.gloveKept : figures.fingerKept) += cv::countNonZero(finger & same);
    cv::Mat nearFinger;
    cv::dilate(fingerMask, nearFinger, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
    const cv::Mat uncovered = mark & ~nearFinger;
    figures.markPixels += cv::countNonZero(uncovered);
    figures.overlaid += cv::countNonZero(uncovered & ~same);

    if (result.covered.empty()) return;
    cv::Mat inside;
    cv::erode(mark, inside, cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));
    const cv::Mat found = edgeOf(result.covered) & inside;
    cv::Mat distance;
    cv::distanceTransform(~edgeOf(fingerMask), distance, cv::DIST_L2, 3);
    for (int y = 0; y < found.rows; ++y) {
        for (int x = 0; x < found.cols; ++x) {
            if (found.at<uchar>(y, x) != 0) figures.maskEdge.push_back(distance.at<float>(y, x));
        }
    }
}

// Runs every option set on the sequence, rendering each frame, with the finger and without, once.
void runSequence(const Sequence& sequence, std::vector<Ticks>& runs) {
    constexpr int kFirst = 95;  // of the finger's cycle: the finger away, then sliding in at 110
    cv::Mat animation(176, 176, CV_8UC3, cv::Scalar(255, 0, 255));
    for (Ticks& run : runs) {
        run.withFinger = run.without = camar::OverlayState{};
        for (auto& frame : run.withFinger.frames) frame = animation;
        run.without.frames = run.withFinger.frames;
    }
    DemoStyle bare = sequence.style;
    bare.finger.place = camar::DemoFingerPlace::None;
    camar::DemoRenderer renderer;
    for (int k = kFirst; k < kFirst + sequence.frames; ++k) {
        const cv::Mat camera = renderer.render(k, kSize, sequence.style);
        const cv::Mat bareCamera = renderer.render(k, kSize, bare);
        const auto truth = camar::demoMarkCorners(k, kSize, sequence.style);
        const cv::Mat fingerMask = camar::demoFingerMask(k, kSize, sequence.style);
        const bool counts = truth && cv::countNonZero(fingerMask & quadMask(*truth)) > 0;
        for (Ticks& run : runs) {
            cv::Mat frame = camera.clone(), bareFrame = bareCamera.clone();
            const camar::TickResult result = camar::runTick(frame, run.options, run.withFinger);
            const camar::TickResult bareResult = camar::runTick(bareFrame, run.options, run.without);
            if (counts)
                measure(result, bareResult, camera, *truth, fingerMask, sequence.style.finger.glove, *run.figures);
        }
    }
}

double share(long part, long whole) {
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

}  // namespace

int main() {
    camar::TickOptions steady;
    steady.refine = steady.adaptive = steady.steady = true;
    camar::TickOptions hands = steady;
    hands.occlusion = hands.holdThrough = true;
    const std::vector<Sequence> all = sequences();
    // Columns: ruled off, ruled on, drawn by hand off, drawn by hand on.
    std::array<Figures, 4> columns;
    for (const Sequence& s : all) {
        const std::size_t base = s.drawnByHand ? 2 : 0;
        std::vector<Ticks> runs{{steady, {}, {}, &columns[base]}, {hands, {}, {}, &columns[base + 1]}};
        runSequence(s, runs);
    }
    std::printf("%-52s | %12s | %12s | %12s | %12s\n", "finger over the mark (640x480)", "ruled, off", "ruled, on",
                "by hand, off", "by hand, on");
    const auto row = [&](const char* label, auto figure, const char* format) {
        std::printf("%-52s", label);
        for (const Figures& f : columns) std::printf(format, figure(f));
        std::printf("\n");
    };
    const char* const kPercent = " | %12.1f";
    const char* const kPixels = " | %12.3f";
    using camar::bench::percentile;
    row(
        "frames", [](const Figures& f) { return static_cast<double>(f.frames); }, " | %12.0f");
    row(
        "tracked (%)", [](const Figures& f) { return share(f.tracked, f.frames); }, kPercent);
    row(
        "corner error, median (px)", [](const Figures& f) { return percentile(f.errors, 0.5); }, kPixels);
    row(
        "corner error without the finger, median (px)",
        [](const Figures& f) { return percentile(f.errorsWithout, 0.5); }, kPixels);
    row(
        "corner error, with over without the finger",
        [](const Figures& f) { return percentile(f.errors, 0.5) / percentile(f.errorsWithout, 0.5); }, kPixels);
    row(
        "finger's pixels over the mark kept (%)", [](const Figures& f) { return share(f.fingerKept, f.fingerPixels); },
        kPercent);
    row(
        "dark glove's pixels over the mark kept (%)",
        [](const Figures& f) { return share(f.gloveKept, f.glovePixels); }, kPercent);
    row(
        "uncovered mark showing the overlay (%)", [](const Figures& f) { return share(f.overlaid, f.markPixels); },
        kPercent);
    row(
        "mask edge from the finger's, median (px)", [](const Figures& f) { return percentile(f.maskEdge, 0.5); },
        kPixels);
    row(
        "mask edge from the finger's, 90th percentile (px)",
        [](const Figures& f) { return percentile(f.maskEdge, 0.9); }, kPixels);
    return 0;
}
