#include "vision/tick.h"

#include "vision/blob_labeling.h"
#include "vision/corner_refinement.h"
#include "vision/local_threshold.h"
#include "vision/mark_annotation.h"
#include "vision/mark_hold.h"
#include "vision/mark_looks.h"
#include "vision/mark_ring.h"
#include "vision/mark_smoothing.h"
#include "vision/overlay_warp.h"

#include <opencv2/imgproc.hpp>

namespace camar {
namespace {

// Regions of fewer pixels are specks of noise or texture, not worth following.
constexpr int kMinArea = 100;
// The noise filter's limits. A region narrower or lower than kMinSide pixels cannot hold an
// interior the mark test accepts; with the stored options, one reaching kMaxTenths tenths of the
// frame's width or height is taken for the desk, a shadow or the sheet itself, not a mark held in
// view. The tracking options keep such regions: a mark held close may fill the frame, and the
// ring test (findMarkRing) tells it from the desk.
constexpr int kMinSide = 30;
constexpr int kMaxTenths = 8;
// With refine on, how far the filter over time trusts the corner search's corners of a mark the
// refinement could not place: they lie whole pixels off the ink's corners.
constexpr double kSearchedTrust = 0.25;
// How far the filter over time trusts a corner of a mark held through a cover at most: its
// sides' lines are fitted to less than the whole side.
constexpr double kHeldTrust = 0.5;

// A mark as the search found it, with the corners the tick goes on with: the corner search's,
// or refined ones.
struct FoundMark {
    TickMark mark;
    MarkQuad quad;
    bool exact = false;                       // the quad is not the corner search's corners
    Certainty certainty{1.0, 1.0, 1.0, 1.0};  // of each refined corner, for the filter over time
};

bool anyTrackingOption(const TickOptions& options) {
    return options.refine || options.adaptive || options.steady || options.allMarks || options.occlusion ||
           options.holdThrough;
}

// Whether regions are judged by the ring test (the tracking options, with tracking on), which
// reads only the labels, not the binarised frame.
bool byRingTest(const TickOptions& options) { return anyTrackingOption(options) && options.CBMarkTracking; }

// The region's outline when it is a mark: with the tracking options (and tracking on) by the ring
// test, otherwise by the stored mark test, which with tracking off outlines the interiors on
// `monoView` and answers no.
std::optional<MarkOutline> markOutline(const CBlobLabeling& blobs, int i, const cv::Mat& mono, cv::Mat& monoView,
                                       const TickOptions& options, TickResult& result) {
    if (!options.CBFindMark) return std::nullopt;
    if (byRingTest(options)) {
        // A region that encloses too few pixels for an interior: its outline is not traced.
        if (!enclosesInterior(blobs, i)) return std::nullopt;
        auto outline = traceMark(blobs, i);
        if (!outline || !findMarkRing(blobs, i, *outline)) return std::nullopt;
        return outline;
    }
    const cv::Rect rect = blobs.blobRects[static_cast<std::size_t>(i)];
    if (!IsMark(mono, rect, monoView, options.CBMarkTracking, &result.inner)) return std::nullopt;
    return traceMark(blobs, i);
}

// Ink 255, paper 0.
void binarise(const cv::Mat& grey, const TickOptions& options, cv::Mat& mono) {
    if (options.adaptive) {
        thresholdLocally(grey, mono);
    } else {
        // Otsu's threshold followed by swapping 0 and 255, in one pass: dark (ink) pixels are 255.
        cv::threshold(grey, mono, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    }
}

// The marks among the regions, in region order: the first only unless allMarks is on. With
// tracking off, outlines the regions and interiors on `monoView` instead.
std::vector<FoundMark> findMarks(const cv::Mat& grey, cv::Mat mono, cv::Mat& monoView, const TickOptions& options,
                                 TickResult& result) {
    CBlobLabeling blobs;
    // Where the ring test judges the regions, the binarised frame is handed over to the labeling
    // rather than copied.
    if (byRingTest(options)) {
        blobs.SetSource(std::move(mono), kMinArea);
    } else {
        blobs.SetSource(mono, kMinArea);
    }
    blobs.LabelBlobs();
    if (options.CBNoise) {
        blobs.DropSmallBlobs(kMinSide, kMinSide);
        if (!anyTrackingOption(options))
            blobs.DropLargeBlobs((mono.cols * kMaxTenths) / 10, (mono.rows * kMaxTenths) / 10);
    }
    result.regions.assign(blobs.blobRects.begin(), blobs.blobRects.begin() + blobs.blobCount);

    std::vector<FoundMark> found;
    for (int i = 0; i < blobs.blobCount; ++i) {
        const cv::Rect rect = blobs.blobRects[static_cast<std::size_t>(i)];
        if (const auto outline = markOutline(blobs, i, mono, monoView, options, result)) {
            // The stored options search the first contour the tracing lists, the tracking options
            // the region's own outline.
            const std::size_t outer = anyTrackingOption(options) ? static_cast<std::size_t>(mainContour(*outline)) : 0;
            const MarkCorners corners = pickMarkCorners(outline->contours[outer]);
            const MarkQuad searched = toFrameQuad(corners, rect.tl());
            const auto refined = options.refine ? refineMarkCorners(grey, blobs, i, *outline) : std::nullopt;
            const Certainty certainty = refined
                                            ? refined->certainty
                                            : Certainty{kSearchedTrust, kSearchedTrust, kSearchedTrust, kSearchedTrust};
            found.push_back({TickMark{i, rect, corners, std::nullopt}, refined ? refined->corners : searched,
                             refined.has_value(), options.refine ? certainty : Certainty{1.0, 1.0, 1.0, 1.0}});
            if (!options.allMarks) break;
            continue;
        }
        if (!options.CBMarkTracking) {
            cv::rectangle(monoView, rect.tl(), rect.br(), cv::Scalar(0, 0, 255), 1, cv::LINE_8, 0);
        }
    }
    return found;
}

// Corners followed in frames of another size mean nothing in this one: what the tracking
// options follow restarts.
void forgetOtherSizes(OverlayState& overlay, cv::Size frameSize) {
    if (overlay.tracksFrame == frameSize) return;
    overlay.tracks.clear();
    overlay.shown.clear();
    overlay.looks.clear();
    overlay.tracksFrame = frameSize;
}

// `quad`'s corners rounded to whole pixels, relative to `origin`.
MarkCorners roundedCorners(const MarkQuad& quad, cv::Point origin) {
    MarkCorners corners;
    for (std::size_t k = 0; k < 4; ++k) corners[k] = cv::Point(cvRound(quad[k].x), cvRound(quad[k].y)) - origin;
    return corners;
}

// A mark the mark test did not find this tick, at `corners` (frame coordinates).
TickMark heldMark(const MarkQuad& corners) {
    const cv::Rect rect = cv::boundingRect(std::vector<cv::Point2f>(corners.begin(), corners.end()));
    return {-1, rect, roundedCorners(corners, rect.tl()), std::nullopt, true};
}

// A found mark's corners clockwise on the screen.
MarkQuad clockwise(const FoundMark& found) { return found.exact ? found.quad : cyclicOrder(found.quad); }

// The marks shown in the last tick that no mark found in this one continues (none lies within
// their mean side of their centre), found again where they were though something covers part
// of them (holdMarkThrough): all of them with allMarks on, else only while no mark is found, the
// first that holds. Each corner is trusted as much as the less seen of its sides, not at all
// where it is covered.
void holdThrough(const cv::Mat& grey, const TickOptions& options, const OverlayState& overlay,
                 std::vector<FoundMark>& found) {
    const std::size_t foundCount = found.size();
    for (const MarkQuad& last : overlay.shown) {
        if (!options.allMarks && !found.empty()) return;
        bool continued = false;
        for (std::size_t i = 0; i < foundCount; ++i)
            continued = continued || cv::norm(quadCentre(found[i].quad) - quadCentre(last)) <= meanSide(last);
        if (continued) continue;
        const auto held = holdMarkThrough(grey, last);
        if (!held) continue;
        Certainty certainty;
        for (std::size_t k = 0; k < 4; ++k) {
            certainty[k] =
                held->certainty[k] <= 0 ? 0.0 : std::min({kHeldTrust, held->seen[(k + 3) % 4], held->seen[k]});
        }
        found.push_back({heldMark(held->corners), held->corners, true, certainty});
    }
}

// The found marks filtered over time, and the held ones after them. A held mark is never shown
// wholly outside the frame.
std::vector<FoundMark> steadied(const std::vector<FoundMark>& found, const TickOptions& options, cv::Size frameSize,
                                OverlayState& overlay) {
    std::vector<MarkQuad> quads;
    std::vector<Certainty> certainty;
    for (const FoundMark& f : found) {
        quads.push_back(clockwise(f));
        certainty.push_back(f.certainty);
    }
    std::vector<FoundMark> shown;
    for (const SteadyMark& s : steadyMarks(overlay.tracks, quads, !options.allMarks, {}, certainty)) {
        if (s.found >= 0) {
            FoundMark mark = found[static_cast<std::size_t>(s.found)];
            mark.quad = s.corners;
            mark.exact = true;
            shown.push_back(mark);
            continue;
        }
        const TickMark held = heldMark(s.corners);
        if ((held.rect & cv::Rect(cv::Point(), frameSize)).empty()) continue;
        shown.push_back({held, s.corners, true, {1.0, 1.0, 1.0, 1.0}});
    }
    return shown;
}

// Warps `picture` onto the mark and records the corners it was warped onto. False, with the
// frame unchanged, when the library's warp refuses the picture (one as wide or high as
// SHRT_MAX pixels): the mark is annotated instead, so a found mark is never lost.
bool warpMark(cv::Mat& frame, const cv::Mat& picture, const MarkQuad& quad, TickMark& mark) {
    MarkQuad ordered = quad;
    orderCorners(ordered);
    try {
        warpOnto(frame, picture, ordered);
    } catch (const cv::Exception&) {
        return false;
    }
    mark.ordered = ordered;
    return true;
}

// With occlusion on, what covers each mark (coverMarks), added to the result's mask.
std::vector<MarkCover> coversOf(const cv::Mat& frame, const std::vector<FoundMark>& marks, const TickOptions& options,
                                OverlayState& overlay, TickResult& result) {
    if (!options.occlusion) return {};
    std::vector<ShownMark> shown;
    for (const FoundMark& found : marks) shown.push_back({clockwise(found), !found.mark.held});
    std::vector<MarkCover> covers = coverMarks(frame, shown, overlay.looks);
    result.covered = cv::Mat::zeros(frame.size(), CV_8UC1);
    for (const MarkCover& cover : covers) {
        if (!cover.mask.empty()) cv::bitwise_or(result.covered(cover.rect), cover.mask, result.covered(cover.rect));
    }
    return covers;
}

// Warps the overlay onto every mark, or annotates them; with occlusion on, what covers a mark
// stays in front of its overlay.
void showMarks(cv::Mat& frame, std::vector<FoundMark> marks, const TickOptions& options, OverlayState& overlay,
               TickResult& result) {
    const std::vector<MarkCover> covers = coversOf(frame, marks, options, overlay, result);
    cv::Mat picture;
    if (options.CBMV && !marks.empty()) picture = nextOverlay(overlay, overlaySourceOf(options.CBoxSource));
    for (std::size_t i = 0; i < marks.size(); ++i) {
        FoundMark& found = marks[i];
        TickMark& mark = found.mark;
        const MarkCover* cover = i < covers.size() ? &covers[i] : nullptr;
        cv::Mat before;
        if (cover != nullptr && cover->share > 0) before = frame(cover->rect).clone();
        if (options.CBMV && warpMark(frame, picture, found.quad, mark)) {
            if (!before.empty()) keepCoverInFront(frame, before, *cover);
        } else if (found.exact) {
            AnnotateMark(frame, mark.rect, roundedCorners(found.quad, mark.rect.tl()));
        } else {
            AnnotateMark(frame, mark.rect, mark.corners);
        }
        if (cover != nullptr) mark.covered = cover->share;
        result.marks.push_back(mark);
    }
    if (!result.marks.empty()) result.mark = result.marks.front();
    if (options.holdThrough) {
        overlay.shown.clear();
        for (const FoundMark& found : marks) overlay.shown.push_back(clockwise(found));
    }
}

void tickBody(cv::Mat& frame, const TickOptions& options, OverlayState& overlay, TickResult& result) {
    if (!options.CBBinary) {
        result.display = frame;
        result.drawn = true;
        return;
    }
    if (options.CBVFlip) cv::flip(frame, frame, 0);

    cv::Mat grey;
    cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
    cv::Mat mono;
    binarise(grey, options, mono);
    if (!options.CBLabeling) {
        // The binarised grey frame itself: paper white, ink black.
        cv::bitwise_not(mono, mono);
        cv::cvtColor(mono, result.display, cv::COLOR_GRAY2BGR);
        result.drawn = true;
        return;
    }

    // The diagnostic view is drawn on and shown only with tracking off.
    cv::Mat monoView;
    if (!options.CBMarkTracking) cv::cvtColor(mono, monoView, cv::COLOR_GRAY2BGR);

    if (anyTrackingOption(options)) forgetOtherSizes(overlay, frame.size());
    std::vector<FoundMark> found = findMarks(grey, std::move(mono), monoView, options, result);
    if (options.holdThrough && options.CBMarkTracking) holdThrough(grey, options, overlay, found);
    showMarks(frame, options.steady ? steadied(found, options, frame.size(), overlay) : found, options, overlay,
              result);

    result.display = options.CBMarkTracking ? frame : monoView;
    result.drawn = true;
}

}  // namespace

TickResult runTick(cv::Mat& frame, const TickOptions& options, OverlayState& overlay) {
    TickResult result;
    if (frame.empty() || frame.type() != CV_8UC3) return result;
    try {
        tickBody(frame, options, overlay, result);
    } catch (...) {
        // A failed tick shows nothing; the next one starts afresh.
        result = TickResult{};
    }
    return result;
}

}  // namespace camar
