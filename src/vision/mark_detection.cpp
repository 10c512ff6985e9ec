#include "vision/mark_detection.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace camar {
namespace {

// How far a mark's light interior keeps from the edges of the region's rectangle.
constexpr int kMargin = 20;
// Light regions of fewer pixels inside a candidate are gaps in the ink, not its interior.
constexpr int kMinArea = 100;
// The interior of a mark drawn as a thick frame spans between these tenths of the region's width
// and height: a smaller light region is a gap or a letter in the ink, a larger one the paper
// inside a thin outline, which does not hold still enough to be tracked.
constexpr int kInteriorMinTenths = 4;
constexpr int kInteriorMaxTenths = 8;

// The distance with the sum of squares in 64-bit integers (32 bits overflow for marks wider than
// 46,340 pixels), converted to double for the root.
double distance(cv::Point a, cv::Point b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dy = std::int64_t{a.y} - b.y;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

}  // namespace

bool IsMark(const cv::Mat& mono, const cv::Rect& rect, cv::Mat& monoView, bool tracking, std::vector<cv::Rect>* inner) {
    if (rect.width <= 0 || rect.height <= 0) return false;
    // Ink becomes 0 and paper 255, so the light regions inside the candidate are labelled (the
    // mono image holds only 0 and 255, so any level between them splits it).
    cv::Mat candidate;
    cv::threshold(mono(rect), candidate, 1, 255, cv::THRESH_BINARY_INV);

    CBlobLabeling innerBlobs;
    innerBlobs.SetSource(candidate, kMinArea);
    innerBlobs.LabelBlobs();
    const int width = candidate.cols;
    const int height = candidate.rows;
    innerBlobs.DropSmallBlobs((width * kInteriorMinTenths) / 10, (height * kInteriorMinTenths) / 10);
    innerBlobs.DropLargeBlobs((width * kInteriorMaxTenths) / 10, (height * kInteriorMaxTenths) / 10);

    for (int j = 0; j < innerBlobs.blobCount; ++j) {
        const cv::Rect& q = innerBlobs.blobRects[static_cast<std::size_t>(j)];
        // The paper around a tilted mark fills the corners of its rectangle: such light regions
        // reach the edges and are not the interior.
        if (q.x < kMargin || q.y < kMargin || width - (q.x + q.width) < kMargin ||
            height - (q.y + q.height) < kMargin) {
            continue;
        }
        if (tracking) return true;
        const cv::Point a(rect.x + q.x, rect.y + q.y);
        const cv::Point b(a.x + q.width, a.y + q.height);
        cv::rectangle(monoView, a, b, cv::Scalar(0, 255, 0), 2, cv::LINE_8, 0);
        if (inner != nullptr) inner->emplace_back(a.x, a.y, q.width, q.height);
    }
    return false;
}

std::optional<MarkOutline> traceMark(const CBlobLabeling& blobs, int index) {
    if (index < 0 || index >= blobs.blobCount || index >= static_cast<int>(blobs.blobRects.size())) {
        return std::nullopt;
    }
    const cv::Rect& rect = blobs.blobRects[static_cast<std::size_t>(index)];
    if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
    cv::Mat mask(rect.height, rect.width, CV_8UC1);
    blobs.ExtractBlobMask(mask, index);

    MarkOutline outline;
    cv::findContours(mask, outline.contours, outline.hierarchy, cv::RETR_TREE, cv::CHAIN_APPROX_SIMPLE);
    if (outline.contours.empty() || outline.contours.front().empty()) return std::nullopt;
    return outline;
}

int mainContour(const MarkOutline& outline) {
    int best = -1;
    double bestArea = -1;
    for (std::size_t i = 0; i < outline.contours.size() && i < outline.hierarchy.size(); ++i) {
        if (outline.hierarchy[i][3] >= 0) continue;
        const double area = cv::contourArea(outline.contours[i]);
        if (area > bestArea) {
            best = static_cast<int>(i);
            bestArea = area;
        }
    }
    return best;
}

std::optional<MarkCorners> FindMarkCorners(const CBlobLabeling& blobs, int index) {
    const auto outline = traceMark(blobs, index);
    if (!outline) return std::nullopt;
    return pickMarkCorners(outline->contours.front());
}

MarkCorners pickMarkCorners(const std::vector<cv::Point>& points) {
    MarkCorners corners{};
    if (points.empty()) return corners;
    const cv::Point p0 = points.front();

    double best = 0;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const double d = distance(p0, points[k]);
        if (d > best) {
            corners[0] = points[k];
            best = d;
        }
    }

    best = 0;
    for (const cv::Point& p : points) {
        const double d = distance(corners[0], p);
        if (d > best) {
            corners[1] = p;
            best = d;
        }
    }

    best = 0;
    for (const cv::Point& p : points) {
        const double s = distance(corners[0], p) + distance(corners[1], p);
        if (s > best) {
            corners[2] = p;
            best = s;
        }
    }

    // Twice the areas of the triangles (corner 0, corner 1, p), (corner 0, p, corner 2) and
    // (p, corner 1, corner 2), in 64-bit integers.
    std::int64_t bestArea = 0;
    const std::int64_t x0 = corners[0].x, y0 = corners[0].y;
    const std::int64_t x1 = corners[1].x, y1 = corners[1].y;
    const std::int64_t x2 = corners[2].x, y2 = corners[2].y;
    for (const cv::Point& p : points) {
        const std::int64_t px = p.x, py = p.y;
        const std::int64_t t1 = std::abs(x0 * y1 + x1 * py + px * y0 - x1 * y0 - px * y1 - x0 * py);
        const std::int64_t t2 = std::abs(x0 * py + px * y2 + x2 * y0 - px * y0 - x2 * py - x0 * y2);
        const std::int64_t t3 = std::abs(px * y1 + x1 * y2 + x2 * py - x1 * py - x2 * y1 - px * y2);
        const std::int64_t s = t1 + t2 + t3;
        if (s > bestArea) {
            corners[3] = p;
            bestArea = s;
        }
    }
    return corners;
}

}  // namespace camar
