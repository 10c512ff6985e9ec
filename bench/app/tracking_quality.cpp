// How well the tick tracks, on demo sequences whose true corners are known: the stored options,
// the tracking option sets (refine; refine and adaptive; refine, adaptive and steady) and
// OpenCV's aruco detector with sub-pixel corner refinement on its own marker drawn in the same
// place in the same scenes, once without the pen strokes (its best case) and once with them.
//
// Ruled: the demo's mark ruled with straight sides and pen strokes touching it, on paper under
// the desk lamp (clean) or in strong falloff with a shadow band (shade), held still with fresh
// sensor noise every frame (still), or circling at about 4 pixels a frame (moving).
// Hand-drawn: marks drawn by many hands (each its own corners, ring, wander and turns into the
// corners; two in three with strokes touching at or near the corners), held still for 10 frames
// each in many poses (a third of the frame's height to nine tenths, tilted up to 40 degrees,
// turned either way, anywhere in view, under either light), or circling at about 4 pixels a
// frame in other poses for 60 frames. The hands and poses come from a fixed seed, so every run
// measures the same scenes; `--scenes N` (N from 1) measures the hand-drawn figures on another
// set of hands and poses of the same kinds, the Nth, to see whether they hold beyond the scenes
// the tracking options were worked out on (the ruled scenes stay the same).
//
// A frame counts when the whole mark is in view; the mark is found when a mark is reported (not
// held) whose centre lies inside the true corners. Corner errors are distances to the true
// corners (pixel centres at integers), the reported corners matched to them by the rotation of
// their order that fits best. Jitter is the root mean square distance of each corner from its
// mean position over a still sequence's found frames, pooled over the sequences.
#include "demo_truth.h"
#include "sources/demo_scene.h"
#include "sources/whole_number.h"
#include "vision/tick.h"

#include <opencv2/aruco.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using camar::DemoStyle;
using camar::bench::cornerErrors;
using camar::bench::Corners;
using camar::bench::foundInside;
using camar::bench::percentile;
using camar::bench::randomPose;

const cv::Size kSize(640, 480);

// The groups of figures a sequence adds to.
enum Group { Clean, Shade, Still, Moving, HandStill, HandMoving, HandClose, HandStrokes };
constexpr std::size_t kGroups = 8;

struct Sequence {
    DemoStyle style;  // its mark kind is the tick's; aruco columns draw their marker instead
    int frames = 0;
    std::vector<Group> groups;
};

std::vector<Sequence> ruledSequences() {
    struct Plain {
        Group group;
        camar::DemoMotion motion;
        camar::DemoLight light;
        int frames;
    };
    const Plain plain[] = {
        {Clean, camar::DemoMotion::Wander, camar::DemoLight::Desk, camar::kDemoPeriod},
        {Shade, camar::DemoMotion::Wander, camar::DemoLight::Shade, camar::kDemoPeriod},
        {Still, camar::DemoMotion::Still, camar::DemoLight::Desk, 45},
        {Moving, camar::DemoMotion::Glide, camar::DemoLight::Desk, 150},
    };
    std::vector<Sequence> out;
    for (const Plain& p : plain) {
        Sequence s;
        s.style.motion = p.motion;
        s.style.light = p.light;
        s.style.paper.mark = camar::DemoMarkKind::Ruled;
        s.style.paper.strokes = true;
        s.frames = p.frames;
        s.groups = {p.group};
        out.push_back(s);
    }
    return out;
}

// The hand-drawn sequences of set `scenes`: 0 the bench's own, any other its own hands (numbered
// from 1000 + 100 scenes, so no two sets share one) and poses.
std::vector<Sequence> handSequences(unsigned scenes) {
    std::vector<Sequence> out;
    cv::RNG rng(scenes == 0 ? 20261213 : scenes);
    const unsigned firstHand = 1000 + 100 * scenes;
    constexpr int kStills = 36, kGlides = 10;
    for (int n = 0; n < kStills + kGlides; ++n) {
        const bool still = n < kStills;
        Sequence s;
        s.style.motion = still ? camar::DemoMotion::Still : camar::DemoMotion::Glide;
        s.style.light = rng.uniform(0, 3) == 0 ? camar::DemoLight::Shade : camar::DemoLight::Desk;
        s.style.paper.mark = camar::DemoMarkKind::HandDrawn;
        s.style.paper.hand = firstHand + static_cast<unsigned>(n);
        s.style.paper.strokes = rng.uniform(0, 3) != 0;
        // Held close: every third still fills seven to nine tenths of the frame's height.
        const double height = still && n % 3 == 0 ? rng.uniform(0.7, 0.9) : rng.uniform(0.3, still ? 0.7 : 0.5);
        const auto pose =
            randomPose(rng, s.style, kSize, height, still ? 40 * CV_PI / 180 : 30 * CV_PI / 180, still ? 0 : 60);
        if (!pose) continue;
        s.style.pose = *pose;
        s.frames = still ? 10 : 60;
        s.groups = {still ? HandStill : HandMoving};
        if (still && height >= 0.7) s.groups.push_back(HandClose);
        if (s.style.paper.strokes) s.groups.push_back(HandStrokes);
        out.push_back(s);
    }
    return out;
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

struct Run {
    int inView = 0;
    int found = 0;
    std::vector<double> errors;  // every corner of every found frame
    std::vector<double> worst;   // the worst corner of each found frame
    double jitterSquares = 0;    // squared distances from each still sequence's mean corners
    int jitterCorners = 0;

    void add(const Run& other) {
        inView += other.inView;
        found += other.found;
        errors.insert(errors.end(), other.errors.begin(), other.errors.end());
        worst.insert(worst.end(), other.worst.begin(), other.worst.end());
        jitterSquares += other.jitterSquares;
        jitterCorners += other.jitterCorners;
    }
};

// Adds the squared distances of the found corners from their mean, corner by corner.
void addJitter(Run& run, const std::vector<Corners>& positions) {
    for (std::size_t k = 0; k < 4; ++k) {
        cv::Point2d mean(0, 0);
        for (const auto& p : positions) mean += cv::Point2d(p[k]);
        mean *= 1.0 / static_cast<double>(positions.size());
        for (const auto& p : positions) {
            const cv::Point2d d = cv::Point2d(p[k]) - mean;
            run.jitterSquares += d.dot(d);
            ++run.jitterCorners;
        }
    }
}

struct Column {
    std::string name;
    TrackerMaker make;
    bool ownMarker = false;
    std::optional<bool> strokes;  // the sequence's own when empty
};

DemoStyle styleFor(const Sequence& sequence, const Column& column, const cv::Mat& marker) {
    DemoStyle style = sequence.style;
    if (column.ownMarker) {
        style.paper.mark = camar::DemoMarkKind::Pattern;
        style.paper.pattern = marker;
    }
    style.paper.strokes = column.strokes.value_or(style.paper.strokes);
    return style;
}

// Runs every column on one sequence, rendering each distinct picture of it once.
std::vector<Run> runSequence(const Sequence& sequence, const std::vector<Column>& columns, const cv::Mat& marker) {
    std::vector<Run> runs(columns.size());
    std::vector<Tracker> trackers;
    std::vector<std::vector<Corners>> positions(columns.size());
    for (const Column& c : columns) trackers.push_back(c.make());
    camar::DemoRenderer renderer;
    for (int k = 0; k < sequence.frames; ++k) {
        std::map<std::pair<bool, bool>, cv::Mat> rendered;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const DemoStyle style = styleFor(sequence, columns[c], marker);
            cv::Mat& frame = rendered[{columns[c].ownMarker, style.paper.strokes}];
            if (frame.empty()) frame = renderer.render(k, kSize, style);
            const auto found = trackers[c](frame);
            const auto truth = camar::demoMarkCorners(k, kSize, style);
            if (!truth) continue;
            Run& run = runs[c];
            ++run.inView;
            if (!found || !foundInside(*found, *truth)) continue;
            ++run.found;
            const auto e = cornerErrors(*found, *truth);
            run.errors.insert(run.errors.end(), e.begin(), e.end());
            run.worst.push_back(*std::max_element(e.begin(), e.end()));
            Corners matched{};
            for (std::size_t t = 0; t < 4; ++t) {
                double nearest = std::numeric_limits<double>::infinity();
                for (const cv::Point2f& p : *found) {
                    if (cv::norm(p - (*truth)[t]) < nearest) {
                        nearest = cv::norm(p - (*truth)[t]);
                        matched[t] = p;
                    }
                }
            }
            positions[c].push_back(matched);
        }
    }
    if (sequence.style.motion == camar::DemoMotion::Still) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!positions[c].empty()) addJitter(runs[c], positions[c]);
        }
    }
    return runs;
}

double jitter(const Run& run) {
    return run.jitterCorners == 0 ? std::numeric_limits<double>::quiet_NaN()
                                  : std::sqrt(run.jitterSquares / run.jitterCorners);
}

double percent(const Run& run) { return run.inView == 0 ? 0 : 100.0 * run.found / run.inView; }

// The set of scenes the arguments ask for (0 without any); empty, after saying why, for arguments
// it cannot take.
std::optional<unsigned> scenesAsked(int argc, char** argv) {
    if (argc == 1) return 0u;
    constexpr int kMost = 1000000;
    if (argc == 3 && std::string_view(argv[1]) == "--scenes") {
        if (const auto n = camar::parseWholeNumber(argv[2]); n && *n >= 1 && *n <= kMost)
            return static_cast<unsigned>(*n);
    }
    std::fprintf(stderr, "usage: %s [--scenes N]   (N a whole number from 1 to %d: another set of hand-drawn scenes)\n",
                 argv[0], kMost);
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const auto scenes = scenesAsked(argc, argv);
    if (!scenes) return 2;
    cv::Mat marker;
    cv::aruco::drawMarker(cv::aruco::getPredefinedDictionary(cv::aruco::DICT_6X6_250), 0, 320, marker, 1);
    camar::TickOptions refine;
    refine.refine = true;
    camar::TickOptions refined = refine;
    refined.adaptive = true;
    camar::TickOptions steady = refined;
    steady.steady = true;
    const std::vector<Column> columns = {
        {"stored", tickTracker({}), false, std::nullopt},
        {"refine", tickTracker(refine), false, std::nullopt},
        {"refine+adaptive", tickTracker(refined), false, std::nullopt},
        {"+steady", tickTracker(steady), false, std::nullopt},
        {"aruco subpix", arucoTracker(), true, false},
        {"aruco, strokes", arucoTracker(), true, true},
    };
    std::vector<Sequence> sequences = ruledSequences();
    const std::vector<Sequence> hand = handSequences(*scenes);
    sequences.insert(sequences.end(), hand.begin(), hand.end());

    std::vector<std::array<Run, kGroups>> runs(columns.size());
    for (const Sequence& sequence : sequences) {
        const std::vector<Run> result = runSequence(sequence, columns, marker);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            for (const Group g : sequence.groups) runs[c][g].add(result[c]);
        }
    }

    if (*scenes != 0) std::printf("hand-drawn scenes: set %u\n", *scenes);
    std::printf("%-56s", "figure (640x480)");
    for (const Column& c : columns) std::printf(" | %15s", c.name.c_str());
    std::printf("\n");
    const auto row = [&](const char* label, Group group, const std::function<double(const Run&)>& figure,
                         const char* format) {
        std::printf("%-56s", label);
        for (const auto& r : runs) std::printf(format, figure(r[group]));
        std::printf("\n");
    };
    const auto found = [](const Run& r) { return percent(r); };
    const auto median = [](const Run& r) { return percentile(r.errors, 0.5); };
    const auto worst = [](const Run& r) { return percentile(r.worst, 0.95); };
    const char* const kPercent = " | %15.1f";
    const char* const kPixels = " | %15.3f";
    row("ruled: mark found, clean frames (%)", Clean, found, kPercent);
    row("ruled: mark found, falloff and shadow band (%)", Shade, found, kPercent);
    row("ruled: mark found, still frames (%)", Still, found, kPercent);
    row("ruled: mark found, moving frames (%)", Moving, found, kPercent);
    row("ruled: corner error, median, clean (px)", Clean, median, kPixels);
    row("ruled: worst corner of a frame, 95th percentile, clean", Clean, worst, kPixels);
    row("ruled: corner error, median, shade (px)", Shade, median, kPixels);
    row("ruled: still mark, corner jitter, RMS (px)", Still, jitter, " | %15.4f");
    row("ruled: moving mark, corner error, median (px)", Moving, median, kPixels);
    row("ruled: moving mark, worst corner, 95th percentile (px)", Moving, worst, kPixels);
    row("hand-drawn: mark found, stills (%)", HandStill, found, kPercent);
    row("hand-drawn: corner error, median, stills (px)", HandStill, median, kPixels);
    row("hand-drawn: worst corner, 95th percentile, stills (px)", HandStill, worst, kPixels);
    row("hand-drawn: still jitter, RMS (px)", HandStill, jitter, " | %15.4f");
    row("hand-drawn: mark found, moving (%)", HandMoving, found, kPercent);
    row("hand-drawn: corner error, median, moving (px)", HandMoving, median, kPixels);
    row("hand-drawn: worst corner, 95th percentile, moving (px)", HandMoving, worst, kPixels);
    row("hand-drawn: mark found, held close, 7-9 tenths (%)", HandClose, found, kPercent);
    row("hand-drawn: corner error, median, held close (px)", HandClose, median, kPixels);
    row("hand-drawn: mark found, strokes at or near corners (%)", HandStrokes, found, kPercent);
    row("hand-drawn: corner error, median, strokes (px)", HandStrokes, median, kPixels);
    row("hand-drawn: worst corner, 95th pct, strokes (px)", HandStrokes, worst, kPixels);
    return 0;
}
