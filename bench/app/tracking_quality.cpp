// How well the tick tracks, on demo sequences whose true corners are known: the stored options,
// the steady-tracking options (refine, adaptive, steady) and OpenCV's aruco detector with
// sub-pixel corner refinement on its own marker drawn in the same place in the same scenes, once
// without the pen strokes (its best case) and once with them.
//
// The scenes have a mark ruled with straight sides and pen strokes touching it, on paper
// under the desk lamp (clean) or in strong falloff with a shadow band (shade), held still with
// fresh sensor noise every frame (still), or circling at about 4 pixels a frame (moving).
// A frame counts when the whole mark is in view; the mark is found when a mark is reported
// (not held) whose centre lies inside the true corners. Corner errors are distances to the true
// corners (pixel centres at integers), the reported corners matched to them by the rotation of
// their order that fits best. Jitter is the root mean square distance of each corner from its
// mean position over the still frames.
#include "sources/demo_scene.h"
#include "vision/tick.h"

#include <opencv2/aruco.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using camar::DemoStyle;
using camar::MarkQuad;
using Corners = std::array<cv::Point2f, 4>;

const cv::Size kSize(640, 480);

struct Scene {
    const char* name;
    camar::DemoMotion motion;
    camar::DemoLight light;
    int frames;
};

const Scene kScenes[] = {
    {"clean", camar::DemoMotion::Wander, camar::DemoLight::Desk, camar::kDemoPeriod},
    {"shade", camar::DemoMotion::Wander, camar::DemoLight::Shade, camar::kDemoPeriod},
    {"still", camar::DemoMotion::Still, camar::DemoLight::Desk, 45},
    {"moving", camar::DemoMotion::Glide, camar::DemoLight::Desk, 150},
};

DemoStyle styleOf(const Scene& scene, const cv::Mat& pattern, bool strokes) {
    DemoStyle style;
    style.motion = scene.motion;
    style.light = scene.light;
    style.paper.strokes = strokes;
    style.paper.mark = pattern.empty() ? camar::DemoMarkKind::Ruled : camar::DemoMarkKind::Pattern;
    style.paper.pattern = pattern;
    return style;
}

// A tracker: a fresh one per sequence, called on each frame in order.
using Tracker = std::function<std::optional<Corners>(const cv::Mat& frame)>;
using TrackerMaker = std::function<Tracker()>;

TrackerMaker tickTracker(camar::TickOptions options) {
    return [options] {
        auto overlay = std::make_shared<camar::OverlayState>();
        return [options, overlay](const cv::Mat& input) -> std::optional<Corners> {
            cv::Mat frame = input.clone();
            const camar::TickResult result = camar::runTick(frame, options, *overlay);
            if (!result.mark || result.mark->held || !result.mark->ordered) return std::nullopt;
            return *result.mark->ordered;
        };
    };
}

TrackerMaker arucoTracker() {
    return [] {
        return [](const cv::Mat& frame) -> std::optional<Corners> {
            static const auto kDictionary = cv::aruco::getPredefinedDictionary(cv::aruco::DICT_6X6_250);
            static const auto kParameters = [] {
                auto p = cv::aruco::DetectorParameters::create();
                p->cornerRefinementMethod = cv::aruco::CORNER_REFINE_SUBPIX;
                return p;
            }();
            cv::Mat grey;
            cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
            std::vector<std::vector<cv::Point2f>> corners;
            std::vector<int> ids;
            cv::aruco::detectMarkers(grey, kDictionary, corners, ids, kParameters);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                if (ids[i] == 0 && corners[i].size() == 4)
                    return Corners{corners[i][0], corners[i][1], corners[i][2], corners[i][3]};
            }
            return std::nullopt;
        };
    };
}

// Distances of `found` to `truth`, matched by the best rotation of the order (either direction).
std::array<double, 4> cornerErrors(const Corners& found, const Corners& truth) {
    std::array<double, 4> best{};
    double bestSum = std::numeric_limits<double>::infinity();
    for (int direction : {1, 3}) {
        for (std::size_t shift = 0; shift < 4; ++shift) {
            std::array<double, 4> e{};
            double sum = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                e[k] = cv::norm(found[(shift + direction * k) % 4] - truth[k]);
                sum += e[k];
            }
            if (sum < bestSum) {
                best = e;
                bestSum = sum;
            }
        }
    }
    return best;
}

bool foundInside(const Corners& found, const Corners& truth) {
    const cv::Point2f centre = (found[0] + found[1] + found[2] + found[3]) * 0.25f;
    return cv::pointPolygonTest(std::vector<cv::Point2f>(truth.begin(), truth.end()), centre, false) > 0;
}

struct Run {
    int inView = 0;
    int found = 0;
    std::vector<double> errors;      // every corner of every found frame
    std::vector<double> worst;       // the worst corner of each found frame
    std::vector<Corners> positions;  // found corners, matched to the truth's order
};

Run runScene(const Scene& scene, const cv::Mat& pattern, bool strokes, const TrackerMaker& make) {
    const DemoStyle style = styleOf(scene, pattern, strokes);
    Tracker track = make();
    Run run;
    for (int k = 0; k < scene.frames; ++k) {
        const cv::Mat frame = camar::renderDemoFrame(k, kSize, style);
        const auto found = track(frame);
        const auto truth = camar::demoMarkCorners(k, kSize, style);
        if (!truth) continue;
        ++run.inView;
        if (!found || !foundInside(*found, *truth)) continue;
        ++run.found;
        const auto e = cornerErrors(*found, *truth);
        run.errors.insert(run.errors.end(), e.begin(), e.end());
        run.worst.push_back(*std::max_element(e.begin(), e.end()));
        Corners matched{};
        for (std::size_t k2 = 0; k2 < 4; ++k2) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const cv::Point2f& p : *found) {
                if (cv::norm(p - (*truth)[k2]) < nearest) {
                    nearest = cv::norm(p - (*truth)[k2]);
                    matched[k2] = p;
                }
            }
        }
        run.positions.push_back(matched);
    }
    return run;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::min<double>(static_cast<double>(values.size() - 1),
                                                              std::round(p * static_cast<double>(values.size() - 1))));
    return values[at];
}

double jitter(const std::vector<Corners>& positions) {
    if (positions.empty()) return std::numeric_limits<double>::quiet_NaN();
    double squares = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        cv::Point2d mean(0, 0);
        for (const auto& p : positions) mean += cv::Point2d(p[k]);
        mean *= 1.0 / static_cast<double>(positions.size());
        for (const auto& p : positions) {
            const cv::Point2d d = cv::Point2d(p[k]) - mean;
            squares += d.dot(d);
        }
    }
    return std::sqrt(squares / static_cast<double>(4 * positions.size()));
}

double percent(const Run& run) { return run.inView == 0 ? 0 : 100.0 * run.found / run.inView; }

struct Column {
    std::string name;
    TrackerMaker make;
    bool ownMarker = false;
    bool strokes = true;
};

}  // namespace

int main() {
    cv::Mat marker;
    cv::aruco::drawMarker(cv::aruco::getPredefinedDictionary(cv::aruco::DICT_6X6_250), 0, 320, marker, 1);
    camar::TickOptions steady;
    steady.refine = steady.adaptive = steady.steady = true;
    camar::TickOptions refined;
    refined.refine = refined.adaptive = true;
    const std::vector<Column> columns = {
        {"stored", tickTracker({})},
        {"refine+adaptive", tickTracker(refined)},
        {"steady tracking", tickTracker(steady)},
        {"aruco subpix", arucoTracker(), true, false},
        {"aruco, strokes", arucoTracker(), true, true},
    };
    std::vector<std::array<Run, 4>> runs;
    for (const Column& column : columns) {
        std::array<Run, 4> r;
        for (std::size_t s = 0; s < 4; ++s)
            r[s] = runScene(kScenes[s], column.ownMarker ? marker : cv::Mat(), column.strokes, column.make);
        runs.push_back(r);
    }

    std::printf("%-52s", "figure (640x480)");
    for (const Column& c : columns) std::printf(" | %15s", c.name.c_str());
    std::printf("\n");
    const auto row = [&](const char* label, const std::function<double(const std::array<Run, 4>&)>& figure,
                         const char* format) {
        std::printf("%-52s", label);
        for (const auto& r : runs) std::printf(format, figure(r));
        std::printf("\n");
    };
    row(
        "mark found, clean frames (%)", [](const auto& r) { return percent(r[0]); }, " | %15.1f");
    row(
        "mark found, falloff and shadow band (%)", [](const auto& r) { return percent(r[1]); }, " | %15.1f");
    row(
        "mark found, still frames (%)", [](const auto& r) { return percent(r[2]); }, " | %15.1f");
    row(
        "mark found, moving frames (%)", [](const auto& r) { return percent(r[3]); }, " | %15.1f");
    row(
        "corner error, median, clean (px)", [](const auto& r) { return percentile(r[0].errors, 0.5); }, " | %15.3f");
    row(
        "worst corner of a frame, 95th percentile, clean (px)",
        [](const auto& r) { return percentile(r[0].worst, 0.95); }, " | %15.3f");
    row(
        "corner error, median, shade (px)", [](const auto& r) { return percentile(r[1].errors, 0.5); }, " | %15.3f");
    row(
        "still mark, corner jitter, RMS (px)", [](const auto& r) { return jitter(r[2].positions); }, " | %15.4f");
    row(
        "moving mark, corner error, median (px)", [](const auto& r) { return percentile(r[3].errors, 0.5); },
        " | %15.3f");
    row(
        "moving mark, worst corner, 95th percentile (px)", [](const auto& r) { return percentile(r[3].worst, 0.95); },
        " | %15.3f");
    return 0;
}
