#include "vision/mark_ring.h"

#include "vision/edge_line.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace camar {
namespace {

constexpr double kMinInnerArea2 = 128;  // twice the smallest interior quadrilateral worth following
constexpr double kMinInteriorArea = 100;
// The pixels a hole whose outline encloses kMinInteriorArea holds at least: by Pick's theorem the
// outline's area is the hole's pixels plus half the outline's pixels less one, and each outline
// pixel touches one of the hole's pixels, each of which touches at most 8, so the area is at most
// 5 times the hole's pixels less one.
constexpr int kLeastHolePixels = (static_cast<int>(kMinInteriorArea) + 1 + 4) / 5;
constexpr double kLeastFill = 0.8;  // the interior's area over its quadrilateral's, at least
constexpr double kMostFill = 1.25;  // and at most
constexpr int kWalks = 9;           // walks across the ink from each side of the interior
constexpr int kMostCut = 4;         // of them that may reach the frame's edge
constexpr double kMinThickness = 3;
constexpr double kMostUneven = 0.6;
constexpr double kMostInk =
    2.0;  // the region's ink over the ring's, at most  // of a side's thickness, the spread of its middle half of runs
// The interior spans between these tenths of the mark across it, as in the stored mark test.
constexpr double kInteriorMinShare = 0.4;
constexpr double kInteriorMaxShare = 0.8;

// The run of the region's ink along the walk from `start` in direction `outward` (unit): from
// where the walk enters the region (it may start a little inside the interior) to where it
// leaves it. Empty when the walk reaches the frame's edge inside the region or finds no ink
// within `reach` pixels.
std::optional<double> inkRun(const cv::Mat& labels, int label, cv::Point2d start, cv::Point2d outward, double reach) {
    double entered = -1;
    for (double s = -2; s <= reach; s += 1) {
        const cv::Point2d p = start + outward * s;
        const int x = cvRound(p.x), y = cvRound(p.y);
        // The labeling leaves the outermost rows and columns out of every region, so reaching
        // them is reaching the frame's edge.
        if (x <= 0 || y <= 0 || x >= labels.cols - 1 || y >= labels.rows - 1) return std::nullopt;
        const bool inside = labels.at<uchar>(y, x) == label;
        if (inside && entered < 0) entered = s;
        if (!inside && entered >= 0) return s - entered;
    }
    return std::nullopt;
}

// The largest hole, by the area its outline encloses, of the region's own outer boundary.
struct Hole {
    int index = -1;  // -1 when there is none of any area
    double area = 0;
};

Hole largestHole(const MarkOutline& outline) {
    Hole hole;
    const int outer = mainContour(outline);
    if (outer < 0) return hole;
    for (int child = outline.hierarchy[static_cast<std::size_t>(outer)][2]; child >= 0;
         child = outline.hierarchy[static_cast<std::size_t>(child)][0]) {
        const double area = cv::contourArea(outline.contours[static_cast<std::size_t>(child)]);
        if (area > hole.area) hole = {child, area};
    }
    return hole;
}

// markInterior for the region's largest hole `hole`.
std::optional<MarkQuad> interiorOf(const MarkOutline& outline, const Hole& hole, cv::Point origin) {
    if (hole.index < 0) return std::nullopt;
    std::vector<cv::Point> hull;
    cv::convexHull(outline.contours[static_cast<std::size_t>(hole.index)], hull);
    const MarkQuad quad = cyclicOrder(toFrameQuad(pickMarkCorners(hull), origin));
    if (!isConvexClockwise(quad) || quadArea2(quad) < kMinInnerArea2) return std::nullopt;
    return quad;
}

}  // namespace

std::optional<MarkQuad> markInterior(const MarkOutline& outline, cv::Point origin) {
    return interiorOf(outline, largestHole(outline), origin);
}

std::optional<MarkRing> findMarkRing(const CBlobLabeling& blobs, int index, const MarkOutline& outline) {
    if (index < 0 || index >= static_cast<int>(blobs.blobRects.size()) ||
        index >= static_cast<int>(blobs.blobLabels.size())) {
        return std::nullopt;
    }
    const Hole hole = largestHole(outline);
    const auto inner = interiorOf(outline, hole, blobs.blobRects[static_cast<std::size_t>(index)].tl());
    if (!inner) return std::nullopt;
    const double quadArea = quadArea2(*inner) / 2;
    if (hole.area < kMinInteriorArea || hole.area < kLeastFill * quadArea || hole.area > kMostFill * quadArea) {
        return std::nullopt;
    }

    const cv::Mat& labels = blobs.Image();
    const int label = blobs.blobLabels[static_cast<std::size_t>(index)];
    const cv::Point2d centre(quadCentre(*inner));
    MarkRing ring{*inner, {}};
    std::array<double, 4> length{};
    for (std::size_t k = 0; k < 4; ++k) {
        const cv::Point2d a((*inner)[k]), b((*inner)[(k + 1) % 4]);
        const cv::Point2d along = b - a;
        length[k] = std::hypot(along.x, along.y);
        cv::Point2d outward(along.y / length[k], -along.x / length[k]);
        if (outward.dot(a - centre) < 0) outward = -outward;
        std::vector<double> runs;
        int cut = 0;
        for (int i = 0; i < kWalks; ++i) {
            const double t = 0.1 + 0.8 * i / (kWalks - 1);
            if (const auto run = inkRun(labels, label, a + along * t, outward, 2 * length[k])) {
                runs.push_back(*run);
            } else {
                ++cut;
            }
        }
        if (cut > kMostCut) return std::nullopt;
        std::sort(runs.begin(), runs.end());
        const std::size_t n = runs.size();
        ring.thickness[k] = runs[n / 2];
        if (ring.thickness[k] < kMinThickness) return std::nullopt;
        // A ring drawn around the interior is about as thick all along a side; the desk around
        // a sheet, or ink that merely surrounds a light patch, is not.
        if (runs[(3 * n) / 4] - runs[n / 4] > kMostUneven * ring.thickness[k]) return std::nullopt;
    }
    // The ring holds most of the region's ink: a light patch in a larger dark region (a key of a
    // keyboard, a gap in a desk's grain) is no mark, while a stroke or a finger joined to a ring
    // adds less ink than the ring's own.
    double ringArea = 0;
    for (std::size_t k = 0; k < 4; ++k) ringArea += ring.thickness[k] * (length[k] + ring.thickness[(k + 1) % 4]);
    const cv::Rect rect = blobs.blobRects[static_cast<std::size_t>(index)] & cv::Rect(0, 0, labels.cols, labels.rows);
    if (cv::countNonZero(labels(rect) == label) > kMostInk * ringArea) return std::nullopt;
    for (std::size_t k = 0; k < 2; ++k) {
        // Across sides k and k + 2 the interior is as wide as the mean of the other two sides.
        const double across = (length[k + 1] + length[(k + 3) % 4]) / 2;
        const double share = across / (across + ring.thickness[k] + ring.thickness[k + 2]);
        if (share <= kInteriorMinShare || share >= kInteriorMaxShare) return std::nullopt;
    }
    return ring;
}

bool enclosesInterior(const CBlobLabeling& blobs, int index) {
    if (index < 0 || index >= static_cast<int>(blobs.blobRects.size()) ||
        index >= static_cast<int>(blobs.blobLabels.size())) {
        return false;
    }
    const cv::Mat& labels = blobs.Image();
    const cv::Rect rect = blobs.blobRects[static_cast<std::size_t>(index)] & cv::Rect(0, 0, labels.cols, labels.rows);
    // Rows are counted in 16 bits; a region taller than that is left to the tracing.
    if (rect.height > SHRT_MAX) return true;
    const auto label = static_cast<uchar>(blobs.blobLabels[static_cast<std::size_t>(index)]);
    const int width = rect.width;
    const auto row = [&](int y) { return labels.ptr<uchar>(rect.y + y) + rect.x; };
    // Each column's last row holding the region, and each row's first and last column holding it.
    std::vector<short> lastRow(static_cast<std::size_t>(width), -1);
    std::vector<int> first(static_cast<std::size_t>(rect.height)), last(first.size());
    for (int y = 0; y < rect.height; ++y) {
        const uchar* p = row(y);
        short* bottom = lastRow.data();
        int x = 0;
#if CV_SIMD128
        const cv::v_uint8x16 own = cv::v_setall_u8(label);
        const cv::v_int16x8 here = cv::v_setall_s16(static_cast<short>(y));
        for (; x + cv::v_uint8x16::nlanes <= width; x += cv::v_uint8x16::nlanes) {
            cv::v_int16x8 in0, in1;  // 0 or -1 (all bits set)
            cv::v_expand(cv::v_reinterpret_as_s8(cv::v_load(p + x) == own), in0, in1);
            cv::v_store(bottom + x, cv::v_select(in0, here, cv::v_load(bottom + x)));
            cv::v_store(bottom + x + 8, cv::v_select(in1, here, cv::v_load(bottom + x + 8)));
        }
#endif
        for (; x < width; ++x) bottom[x] = p[x] == label ? static_cast<short>(y) : bottom[x];
        const auto* from = static_cast<const uchar*>(std::memchr(p, label, static_cast<std::size_t>(width)));
        const auto* to = static_cast<const uchar*>(memrchr(p, label, static_cast<std::size_t>(width)));
        first[static_cast<std::size_t>(y)] = from != nullptr ? static_cast<int>(from - p) : width;
        last[static_cast<std::size_t>(y)] = to != nullptr ? static_cast<int>(to - p) : -1;
    }
    // Top down, with whether the region has appeared above in each column (255 where it has),
    // counting the enclosed pixels until there are enough.
    std::vector<uchar> above(static_cast<std::size_t>(width), 0);
    int enclosed = 0;
    for (int y = 0; y < rect.height; ++y) {
        const uchar* p = row(y);
        int x = first[static_cast<std::size_t>(y)] + 1;
        const int end = last[static_cast<std::size_t>(y)];
#if CV_SIMD128
        const cv::v_uint8x16 own = cv::v_setall_u8(label);
        const cv::v_int16x8 here = cv::v_setall_s16(static_cast<short>(y));
        for (; x + cv::v_uint8x16::nlanes <= end; x += cv::v_uint8x16::nlanes) {
            const cv::v_uint8x16 below = cv::v_reinterpret_as_u8(
                cv::v_pack(cv::v_reinterpret_as_s16(cv::v_load(lastRow.data() + x) > here),
                           cv::v_reinterpret_as_s16(cv::v_load(lastRow.data() + x + 8) > here)));
            const cv::v_uint8x16 inside = cv::v_load(above.data() + x) & below & ~(cv::v_load(p + x) == own);
            enclosed += static_cast<int>(cv::v_reduce_sum(inside) / 255);  // 255 in each enclosed pixel's lane
            if (enclosed >= kLeastHolePixels) return true;
        }
#endif
        for (; x < end; ++x) {
            if (p[x] != label && above[static_cast<std::size_t>(x)] != 0 && lastRow[static_cast<std::size_t>(x)] > y &&
                ++enclosed >= kLeastHolePixels)
                return true;
        }
        for (int z = 0; z < width; ++z) above[static_cast<std::size_t>(z)] |= p[z] == label ? 255 : 0;
    }
    return false;
}

}  // namespace camar
