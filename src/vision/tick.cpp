#include "vision/tick.h"

#include "vision/blob_labeling.h"
#include "vision/mark_annotation.h"
#include "vision/overlay_warp.h"

#include <opencv2/imgproc.hpp>

namespace camar {
namespace {

constexpr int kMinArea = 100;
constexpr int kMinSide = 30;

void tickBody(cv::Mat& frame, const TickOptions& options, OverlayState& overlay, TickResult& result) {
    if (!options.CBBinary) {
        result.display = frame;
        result.drawn = true;
        return;
    }
    if (options.CBVFlip) cv::flip(frame, frame, 0);

    cv::Mat mono;
    cv::cvtColor(frame, mono, cv::COLOR_BGR2GRAY);
    if (!options.CBLabeling) {
        cv::threshold(mono, mono, 127, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
        cv::cvtColor(mono, result.display, cv::COLOR_GRAY2BGR);
        result.drawn = true;
        return;
    }
    // Otsu's threshold followed by swapping 0 and 255, in one pass: dark (ink) pixels are 255.
    cv::threshold(mono, mono, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);

    // The diagnostic view is drawn on and shown only with tracking off.
    cv::Mat monoView;
    if (!options.CBMarkTracking) cv::cvtColor(mono, monoView, cv::COLOR_GRAY2BGR);

    CBlobLabeling blobs;
    blobs.SetSource(mono, kMinArea);
    blobs.LabelBlobs();
    if (options.CBNoise) {
        blobs.DropSmallBlobs(kMinSide, kMinSide);
        blobs.DropLargeBlobs((mono.cols * 8) / 10, (mono.rows * 8) / 10);
    }
    result.regions.assign(blobs.blobRects.begin(), blobs.blobRects.begin() + blobs.blobCount);

    for (int i = 0; i < blobs.blobCount; ++i) {
        const cv::Rect rect = blobs.blobRects[static_cast<std::size_t>(i)];
        if (options.CBFindMark && IsMark(mono, rect, monoView, options.CBMarkTracking, &result.inner)) {
            if (const auto corners = FindMarkCorners(blobs, i)) {
                TickMark mark{i, rect, *corners, std::nullopt};
                if (options.CBMV) {
                    MarkCorners ordered = *corners;
                    WarpOverlay(frame, rect, ordered, overlay, options.CBoxSource);
                    for (cv::Point& p : ordered) p += rect.tl();
                    mark.ordered = ordered;
                } else {
                    AnnotateMark(frame, rect, *corners);
                }
                result.mark = mark;
                break;
            }
        }
        if (!options.CBMarkTracking) {
            cv::rectangle(monoView, rect.tl(), rect.br(), cv::Scalar(0, 0, 255), 1, cv::LINE_8, 0);
        }
    }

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
