#include "vision/perspective_warp.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace camar {
namespace {

// The library's fixed-point source positions: 1/32 of a pixel.
constexpr int kInterBits = 5;
constexpr int kInterTabSize = 1 << kInterBits;
// The library's block: at most 32 x 32 positions, 16 rows high.
constexpr int kBlockArea = 32 * 32;
constexpr int kBlockRows = 16;
// The library's bilinear weights: products of the 1/32 fractions, in 1/1024.
constexpr int kWeightBits = 2 * kInterBits;
// Bytes of a source at most that are fetched into the cache ahead of the blend, and the stride.
constexpr std::size_t kPrefetchedBytes = 256 * 1024;
constexpr std::size_t kCacheLine = 64;

// The part of `target` whose pixels can take their value from `source` under the forward
// `transform`: the bounding box, widened by two pixels, of the image of the source rectangle
// widened by two pixels (bilinear reads reach one pixel beyond), which goes to `image`, its
// corners in the rectangle's order. False when the image is unbounded.
bool reachableBox(const cv::Matx33d& forward, cv::Size source, cv::Size target, cv::Rect& box,
                  std::array<cv::Point2d, 4>& image) {
    const double left = -2, top = -2, right = source.width + 1.0, bottom = source.height + 1.0;
    const std::array<cv::Point2d, 4> corners{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
    int positive = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const cv::Vec3d p = forward * cv::Vec3d(corners[k].x, corners[k].y, 1);
        if (p[2] > 0) ++positive;
        if (p[2] == 0) return false;
        const double x = p[0] / p[2], y = p[1] / p[2];
        image[k] = {x, y};
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // The denominator is linear, so one sign at the four corners means one sign over the whole
    // rectangle: its image is the convex quadrilateral of the corners' images.
    if (positive != 0 && positive != 4) return false;
    const cv::Rect frame(0, 0, target.width, target.height);
    if (maxX < -2 || maxY < -2 || minX > target.width + 2.0 || minY > target.height + 2.0) {
        box = cv::Rect();
        return true;
    }
    const int x0 = static_cast<int>(std::floor(std::max(minX, -4.0))) - 2;
    const int y0 = static_cast<int>(std::floor(std::max(minY, -4.0))) - 2;
    const int x1 = static_cast<int>(std::ceil(std::min(maxX, target.width + 4.0))) + 3;
    const int y1 = static_cast<int>(std::ceil(std::min(maxY, target.height + 4.0))) + 3;
    box = cv::Rect(cv::Point(x0, y0), cv::Point(x1, y1)) & frame;
    return true;
}

// The target columns, within `box`, of each of its rows that can take their value from the
// source: the row's part of `quad` (the convex image of the widened source rectangle,
// reachableBox), and a pixel more each way for rounding. Every other pixel's source position
// lies outside what bilinear reads reach.
std::vector<cv::Range> reachableSpans(const std::array<cv::Point2d, 4>& quad, const cv::Rect& box) {
    std::vector<cv::Range> spans;
    spans.reserve(static_cast<std::size_t>(box.height));
    for (int r = 0; r < box.height; ++r) {
        const double y = box.y + r;
        double from = std::numeric_limits<double>::infinity(), to = -from;
        for (std::size_t k = 0; k < 4; ++k) {
            const cv::Point2d a = quad[k], b = quad[(k + 1) % 4];
            if (std::min(a.y, b.y) > y + 1 || std::max(a.y, b.y) < y - 1) continue;
            // The edge within a pixel of the row: its x over that stretch of y.
            const double t0 = a.y == b.y ? 0 : std::clamp((y - 1 - a.y) / (b.y - a.y), 0.0, 1.0);
            const double t1 = a.y == b.y ? 1 : std::clamp((y + 1 - a.y) / (b.y - a.y), 0.0, 1.0);
            for (const double t : {t0, t1}) {
                const double x = a.x + t * (b.x - a.x);
                from = std::min(from, x);
                to = std::max(to, x);
            }
        }
        // Clamped as doubles: a quad reaching towards the horizon has corners beyond any int.
        const double first = box.x, last = box.x + box.width;
        const int x0 = from > to ? box.x : static_cast<int>(std::clamp(std::floor(from) - 1, first, last));
        const int x1 = from > to ? box.x : static_cast<int>(std::clamp(std::ceil(to) + 2, first, last));
        spans.emplace_back(x0 - box.x, std::max(x0, x1) - box.x);
    }
    return spans;
}

struct BlockOrigin {
    double x0, y0, w0;
};

void storePosition(double fX, double fY, short* xy, ushort* alpha) {
    const int x = cv::saturate_cast<int>(fX);
    const int y = cv::saturate_cast<int>(fY);
    xy[0] = cv::saturate_cast<short>(x >> kInterBits);
    xy[1] = cv::saturate_cast<short>(y >> kInterBits);
    *alpha = static_cast<ushort>((y & (kInterTabSize - 1)) * kInterTabSize + (x & (kInterTabSize - 1)));
}

// Source positions of the block's columns x1 = first .. end - 1, in the library's arithmetic
// (each step a separate IEEE double operation, so two lanes at a time give the same bits);
// `xy` and `alpha` are indexed by x1.
void sourcePositions(const double* m, const BlockOrigin& o, int first, int end, short* xy, ushort* alpha) {
    constexpr double kIntMin = INT_MIN, kIntMax = INT_MAX;
    int x1 = first;
#if CV_SIMD128_64F
    const cv::v_float64x2 m0 = cv::v_setall_f64(m[0]), m3 = cv::v_setall_f64(m[3]), m6 = cv::v_setall_f64(m[6]);
    const cv::v_float64x2 x0 = cv::v_setall_f64(o.x0), y0 = cv::v_setall_f64(o.y0), w0 = cv::v_setall_f64(o.w0);
    const cv::v_float64x2 tab = cv::v_setall_f64(kInterTabSize), zero = cv::v_setzero_f64();
    const cv::v_float64x2 low = cv::v_setall_f64(kIntMin), high = cv::v_setall_f64(kIntMax);
    // Four columns a step, in two independent pairs, so that one pair's division overlaps the
    // other's; the positions rounded (as cvRound does, to the nearest, ties to even), split and
    // packed four at a time as storePosition does one.
    const auto positions = [&](double column, cv::v_float64x2& xs, cv::v_float64x2& ys) {
        const cv::v_float64x2 c(column, column + 1.0);
        cv::v_float64x2 w = w0 + m6 * c;
        w = cv::v_select(w != zero, tab / w, zero);
        xs = cv::v_max(low, cv::v_min(high, (x0 + m0 * c) * w));
        ys = cv::v_max(low, cv::v_min(high, (y0 + m3 * c) * w));
    };
    const cv::v_int32x4 fraction = cv::v_setall_s32(kInterTabSize - 1);
    for (; x1 + 4 <= end; x1 += 4) {
        cv::v_float64x2 xs0, ys0, xs1, ys1;
        positions(x1, xs0, ys0);
        positions(x1 + 2.0, xs1, ys1);
        const cv::v_int32x4 x = cv::v_round(xs0, xs1), y = cv::v_round(ys0, ys1);
        cv::v_int32x4 pairs0, pairs1;  // whole source columns and rows, interleaved
        cv::v_zip(x >> kInterBits, y >> kInterBits, pairs0, pairs1);
        cv::v_store(xy + 2 * x1, cv::v_pack(pairs0, pairs1));
        const cv::v_int32x4 a = ((y & fraction) << kInterBits) + (x & fraction);
        cv::v_store_low(alpha + x1, cv::v_reinterpret_as_u16(cv::v_pack(a, a)));
    }
#endif
    for (; x1 < end; ++x1) {
        double w = o.w0 + m[6] * x1;
        w = w != 0 ? kInterTabSize / w : 0;
        const double fX = std::max(kIntMin, std::min(kIntMax, (o.x0 + m[0] * x1) * w));
        const double fY = std::max(kIntMin, std::min(kIntMax, (o.y0 + m[3] * x1) * w));
        storePosition(fX, fY, xy + 2 * x1, alpha + x1);
    }
}

// The bilinear weights of each fixed-point fraction `alpha` (row fraction times kInterTabSize
// plus column fraction), a row's pair packed in one word each (the left pixel's in the low
// half), as the blend multiplies them.
struct PairWeights {
    unsigned upper, lower;
};

const std::array<PairWeights, kInterTabSize * kInterTabSize>& pairWeights() {
    static const auto table = [] {
        std::array<PairWeights, kInterTabSize * kInterTabSize> weights{};
        for (unsigned alpha = 0; alpha < weights.size(); ++alpha) {
            const unsigned fx = alpha & (kInterTabSize - 1), fy = alpha >> kInterBits;
            const unsigned w00 = (kInterTabSize - fx) * (kInterTabSize - fy), w01 = fx * (kInterTabSize - fy);
            const unsigned w10 = (kInterTabSize - fx) * fy, w11 = fx * fy;
            weights[alpha] = {w00 | w01 << 16, w10 | w11 << 16};
        }
        return weights;
    }();
    return table;
}

// Target pixels `out` (8-bit B, G, R, `count` of them) from `source` at the fixed-point
// positions `xy`, `alpha`, as the library's bilinear remap gives them (its weights are those here
// times 32, its rounding the same): each left alone where its position's 2 x 2 pixels are not all
// in the source, as the library leaves them with a transparent border.
void blendRow(const cv::Mat& source, const short* xy, const ushort* alpha, int count, uchar* out) {
    const auto& weights = pairWeights();
    const auto lastColumn = static_cast<unsigned>(source.cols - 1), lastRow = static_cast<unsigned>(source.rows - 1);
    for (int i = 0; i < count; ++i, xy += 2, out += 3) {
        const int sx = xy[0], sy = xy[1];
        if (static_cast<unsigned>(sx) >= lastColumn || static_cast<unsigned>(sy) >= lastRow) continue;
        const PairWeights w = weights[alpha[i]];
        const uchar* top = source.data + static_cast<std::size_t>(sy) * source.step[0] + 3 * sx;
        const uchar* bottom = top + source.step[0];
#if CV_SIMD128
        // Eight bytes from each row hold both pixels of the pair, so the last column but one, whose
        // eight bytes would run past its row, is blended one channel at a time.
        if (sx + 2 < source.cols) {
            // The two pixels of a row interleaved channel by channel (b0 b1 g0 g1 r0 r1 ..), each
            // pair multiplied by its two weights and summed in one step.
            const auto pairs = [](const uchar* at) {
                const cv::v_uint8x16 both = cv::v_load_low(at);
                cv::v_uint8x16 mixed, unused;
                cv::v_zip(both, cv::v_rotate_right<3>(both), mixed, unused);
                cv::v_uint16x8 wide, rest;
                cv::v_expand(mixed, wide, rest);
                return cv::v_reinterpret_as_s16(wide);
            };
            const cv::v_int16x8 upper = cv::v_reinterpret_as_s16(cv::v_setall_u32(w.upper));
            const cv::v_int16x8 lower = cv::v_reinterpret_as_s16(cv::v_setall_u32(w.lower));
            const cv::v_int32x4 sum = cv::v_dotprod(pairs(top), upper) + cv::v_dotprod(pairs(bottom), lower);
            const cv::v_int32x4 value = (sum + cv::v_setall_s32(1 << (kWeightBits - 1))) >> kWeightBits;
            const cv::v_int16x8 narrow = cv::v_pack(value, value);
            const unsigned bytes = cv::v_reinterpret_as_u32(cv::v_pack_u(narrow, narrow)).get0();
            std::memcpy(out, &bytes, 3);
            continue;
        }
#endif
        const int w00 = static_cast<int>(w.upper & 0xffff), w01 = static_cast<int>(w.upper >> 16);
        const int w10 = static_cast<int>(w.lower & 0xffff), w11 = static_cast<int>(w.lower >> 16);
        for (int c = 0; c < 3; ++c) {
            const int sum = top[c] * w00 + top[c + 3] * w01 + bottom[c] * w10 + bottom[c + 3] * w11;
            out[c] = static_cast<uchar>((sum + (1 << (kWeightBits - 1))) >> kWeightBits);
        }
    }
}

}  // namespace

bool warpPerspectiveTransparent(const cv::Mat& source, cv::Mat& target, const cv::Mat& transform) {
    cv::Matx33d forward;
    cv::Mat(transform).convertTo(forward, CV_64F);
    cv::Matx33d inverse;
    if (cv::invert(forward, inverse) == 0) return false;

    cv::Rect box;
    std::array<cv::Point2d, 4> image;
    if (source.empty() || source.type() != CV_8UC3 || target.type() != CV_8UC3 ||
        !reachableBox(forward, source.size(), target.size(), box, image)) {
        cv::warpPerspective(source, target, transform, target.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
        return true;
    }
    if (box.empty()) return true;
    // The library refuses a source as wide or high as its positions' limit.
    CV_Assert(source.cols < SHRT_MAX && source.rows < SHRT_MAX);

    // The library's block grid over the whole target: its width decides where blocks start.
    const int blockRows = std::min(kBlockRows, target.rows);
    const int blockColumns = std::min(kBlockArea / blockRows, target.cols);
    const double* m = inverse.val;

    // The blend reads the source along slanted lines, which the processor's prefetcher does not
    // follow: a source that fits the cache (an animation frame) is fetched in one sweep first.
    if (source.total() * source.elemSize() <= kPrefetchedBytes) {
        const std::size_t rowBytes = source.elemSize() * static_cast<std::size_t>(source.cols);
        for (int r = 0; r < source.rows; ++r) {
            const uchar* row = source.ptr<uchar>(r);
            for (std::size_t at = 0; at < rowBytes; at += kCacheLine) __builtin_prefetch(row + at);
        }
    }
    // Row by row, the source positions of the part of the row the source can reach, then its
    // pixels blended from them.
    const std::vector<cv::Range> spans = reachableSpans(image, box);
    std::vector<short> xy(2 * static_cast<std::size_t>(box.width));
    std::vector<ushort> alpha(static_cast<std::size_t>(box.width));
    for (int r = 0; r < box.height; ++r) {
        const int y = box.y + r;
        const cv::Range span = spans[static_cast<std::size_t>(r)];
        for (int c = span.start; c < span.end;) {
            const int start = (box.x + c) - (box.x + c) % blockColumns;
            const int end = std::min(start + blockColumns, box.x + span.end) - start;
            const BlockOrigin origin{m[0] * start + m[1] * y + m[2], m[3] * start + m[4] * y + m[5],
                                     m[6] * start + m[7] * y + m[8]};
            const int first = box.x + c - start;
            sourcePositions(m, origin, first, end, xy.data() + 2 * c - 2 * first, alpha.data() + c - first);
            c += end - first;
        }
        blendRow(source, xy.data() + 2 * span.start, alpha.data() + span.start, span.end - span.start,
                 target.ptr<uchar>(y) + 3 * (box.x + span.start));
    }
    return true;
}

}  // namespace camar
