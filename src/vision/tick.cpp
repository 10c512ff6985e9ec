#include "vision/tick.h"

#include "vision/blob_labeling.h"
#include "vision/corner_refinement.h"
#include "vision/local_threshold.h"
#include "vision/mark_annotation.h"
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

// A mark as the search found it, with the corners the tick goes on with: the corner search's,
// or refined ones.
struct FoundMark {
    TickMark mark;
    MarkQuad quad;
    bool exact = false;                       // the quad is not the corner search's corners
    Certainty certainty{1.0, 1.0, 1.0, 1.0};  // of each refined corner, for the filter over time
};

bool anyTrackingOption(const TickOptions& options) {
    return options.refine || options.adaptive || options.steady || options.allMarks;
}

// The region's outline when it is a mark: with the tracking options (and tracking on) by the ring
// test, otherwise by the stored mark test, which with tracking off outlines the interiors on
// `monoView` and answers no.
std::optional<MarkOutline> markOutline(const CBlobLabeling& blobs, int i, const cv::Mat& mono, cv::Mat& monoView,
                                       const TickOptions& options, TickResult& result) {
    if (!options.CBFindMark) return std::nullopt;
    if (anyTrackingOption(options) && options.CBMarkTracking) {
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
std::vector<FoundMark> findMarks(const cv::Mat& grey, const cv::Mat& mono, cv::Mat& monoView,
                                 const TickOptions& options, TickResult& result) {
    CBlobLabeling blobs;
    blobs.SetSource(mono, kMinArea);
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
            const MarkCorners corners = pickMarkCorners(outline->contours.front());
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

// The found marks filtered over time, and the held ones after them. Corners followed in frames
// of another size mean nothing in this one: the tracks restart, and a held mark is never shown
// wholly outside the frame.
std::vector<FoundMark> steadied(const std::vector<FoundMark>& found, const TickOptions& options, cv::Size frameSize,
                                OverlayState& overlay) {
    if (overlay.tracksFrame != frameSize) {
        overlay.tracks.clear();
        overlay.tracksFrame = frameSize;
    }
    std::vector<MarkQuad> quads;
    std::vector<Certainty> certainty;
    for (const FoundMark& f : found) {
        quads.push_back(f.exact ? f.quad : cyclicOrder(f.quad));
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
        const cv::Rect rect = cv::boundingRect(std::vector<cv::Point2f>(s.corners.begin(), s.corners.end()));
        if ((rect & cv::Rect(cv::Point(), frameSize)).empty()) continue;
        MarkCorners corners;
        for (std::size_t k = 0; k < 4; ++k)
            corners[k] = cv::Point(cvRound(s.corners[k].x), cvRound(s.corners[k].y)) - rect.tl();
        shown.push_back({TickMark{-1, rect, corners, std::nullopt, true}, s.corners, true});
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

// Warps the overlay onto every mark, or annotates them.
void showMarks(cv::Mat& frame, std::vector<FoundMark> marks, const TickOptions& options, OverlayState& overlay,
               TickResult& result) {
    cv::Mat picture;
    if (options.CBMV && !marks.empty()) picture = nextOverlay(overlay, overlaySourceOf(options.CBoxSource));
    for (FoundMark& found : marks) {
        TickMark& mark = found.mark;
        if (options.CBMV && warpMark(frame, picture, found.quad, mark)) {
            // Warped: nothing to annotate.
        } else if (found.exact) {
            MarkCorners rounded;
            for (std::size_t k = 0; k < 4; ++k)
                rounded[k] = cv::Point(cvRound(found.quad[k].x), cvRound(found.quad[k].y)) - mark.rect.tl();
            AnnotateMark(frame, mark.rect, rounded);
        } else {
            AnnotateMark(frame, mark.rect, mark.corners);
        }
        result.marks.push_back(mark);
    }
    if (!result.marks.empty()) result.mark = result.marks.front();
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

    const std::vector<FoundMark> found = findMarks(grey, mono, monoView, options, result);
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
