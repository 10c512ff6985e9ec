#include "vision/stroke_corner.h"

#include "vision/corner_shape.h"
#include "vision/edge_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace camar {
namespace {

using ink::cross;
using ink::kMinContrast;
using ink::kMinSpread;
using ink::kNormal;
using ink::kSettled;
using ink::Pixel;

// The parameters: x, y, the two edges' angles, the blur, the two edges' turns (turnAt); then for
// each stroke its end's x and y, its angle, its half-width and its own blur.
constexpr int kCornerParams = 7, kStrokeParams = 5;
constexpr std::size_t kTurns = 5;  // the first turn's place among the parameters
constexpr int kMaxStrokes = 2;
using Params = std::vector<double>;

constexpr double kLevelMargin = 2.0;         // pixels beyond the edges at which a pixel shows paper or ink
constexpr double kOutside = 1.0;             // pixels out from the edges a stroke's dark pixels lie at least
constexpr std::size_t kLeastDark = 4;        // dark pixels a stroke shows, at least
constexpr double kApart = 25 * CV_PI / 180;  // the least angle between two strokes leaving one corner
constexpr std::size_t kLeastPixels = 20;
constexpr double kEdgeBand = 4.0;  // pixels either side of an edge that a fit with no stroke reads
// Pixels the corner may move from the fit it starts from, unless the fit pins it down to within
// kSure (the standard error of its position, in pixels, along the direction it is least sure of).
constexpr double kMaxMove = 1.0;
constexpr double kSure = 0.25;
// Where the edges turn, the corner is free to go astray within kMaxMove too: it is kept there only
// where its standard error is at most this.
constexpr double kTurnedUnsure = 0.5;
constexpr double kMinHalf = 0.3;  // pixels: the stroke's half-width at least
constexpr int kSteps = 20;
constexpr double kLeastDiagonal = 1e-6;
constexpr int kReweighEvery = 3;
std::size_t strokes(const Params& v) { return (v.size() - kCornerParams) / kStrokeParams; }

// A side drawn by hand turns into its corner: it leaves the corner at an angle off the line it
// runs along farther off, and the turn fades within a twentieth of the side's length. Each edge is
// its line moved towards the ink by turn t exp(-|t| / reach) at t pixels along it from the corner
// (the turn the tangent of the angle it leaves the corner at, off its line; the reach given), so
// that the corner is where the turned edges meet. Where strokes cover the corner, the turn shows
// only as a slight bend of what is left of the edges, which the strokes' misfit can take up too:
// the turns are held to about kTurnSpread by a prior, worth as much as one pixel at the residuals'
// robust scale.
constexpr double kTurnSpread = 0.07;  // the tangent of 4 degrees
// A hand turns a side into its corner by up to about 10 degrees. A fit that turns an edge by more
// than three times the prior's spread (about 12 degrees) has its turns take up what the model
// misses (most often a stroke it misreads, or the frame's edge cutting the disc): it is not kept.
constexpr double kMostTurn = 3 * kTurnSpread;

// How far either edge moves per unit of its turn at p: nowhere for a reach of 0 (straight edges).
std::array<double, 2> turnAt(const ink::Shape& shape, cv::Point2d p, double reach) {
    if (reach <= 0) return {0, 0};
    const auto t = shape.along(p);
    return {t[0] * std::exp(-std::abs(t[0]) / reach), t[1] * std::exp(-std::abs(t[1]) / reach)};
}

// The prior's cost of the turns of `v`, `prior` being its weight per squared turn.
double turnCost(const Params& v, double prior) {
    return prior * (v[kTurns] * v[kTurns] + v[kTurns + 1] * v[kTurns + 1]);
}

ink::Geometry cornerOf(const Params& v) { return {{v[0], v[1]}, {v[2], v[3]}, v[4]}; }

// Stroke n of `v`, as its share at every pixel needs it.
struct Stroke {
    cv::Point2d end, along;
    double half, blur;
};

Stroke strokeOf(const Params& v, std::size_t n) {
    const std::size_t i = kCornerParams + n * kStrokeParams;
    return {{v[i], v[i + 1]}, {std::cos(v[i + 2]), std::sin(v[i + 2])}, v[i + 3], v[i + 4]};
}

// A stroke's share at p and its slopes by the stroke's end (x, y), angle, half-width and blur: a
// band of half-width h running from its end e along its angle, with a round end of radius h about
// e, blurred by a Gaussian of its own (a pen's edge can be softer or sharper than the mark's).
// The share is read off the distance d from p to the stroke's axis (the ray from e), as a band's
// across it: exact along the band, near enough about the round end, and smooth where the two
// meet (a union of a band and a disc, each blurred, would put too much ink there, where the
// stroke leaves the mark's corner).
struct StrokeShare {
    double share;
    std::array<double, kStrokeParams> slope;  // by the end's x and y, the angle, the half-width, the blur
};

StrokeShare strokeShare(const Stroke& stroke, cv::Point2d p) {
    const cv::Point2d along = stroke.along, q = p - stroke.end;
    const double t = q.dot(along), l = cross(along, q);
    // The distance to the axis and its slopes by the end's x and y and the angle.
    double d = 0;
    cv::Point2d byEnd;
    double byAngle = 0;
    if (t >= 0) {
        const double side = l >= 0 ? 1 : -1;
        d = std::abs(l);
        byEnd = {side * along.y, -side * along.x};
        byAngle = -side * t;
    } else {
        d = std::sqrt(q.dot(q));
        byEnd = d > 1e-9 ? -q * (1 / d) : cv::Point2d(0, 0);
    }
    const double blur = stroke.blur, near = (stroke.half - d) / blur, far = (-stroke.half - d) / blur;
    const auto [fNear, dNear] = kNormal(near);
    const auto [fFar, dFar] = kNormal(far);
    const double byD = (dFar - dNear) / blur;
    return {fNear - fFar,
            {byD * byEnd.x, byD * byEnd.y, byD * byAngle, (dNear + dFar) / blur, (far * dFar - near * dNear) / blur}};
}

// What the model makes of one pixel: the share of the mark's ink, and the share of each stroke's
// ink where the mark's (and an earlier stroke's) does not cover it.
struct Shares {
    double mark;
    std::array<double, kMaxStrokes> stroke;
    ink::Reading reading;                          // the mark's, for its slopes
    std::array<double, 2> turn;                    // how far either edge moves per unit of its turn
    std::array<StrokeShare, kMaxStrokes> strokes;  // each stroke's own share and slopes, for theirs
};

void readAll(const Params& v, const std::vector<Pixel>& pixels, std::vector<Shares>& out, double reach) {
    const ink::Shape shape(cornerOf(v));
    const std::size_t count = strokes(v);
    std::array<Stroke, kMaxStrokes> laid{};
    for (std::size_t n = 0; n < count; ++n) laid[n] = strokeOf(v, n);
    out.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        Shares& s = out[i];
        s.turn = turnAt(shape, pixels[i].at, reach);
        s.reading = shape.read(pixels[i].at, {v[kTurns] * s.turn[0], v[kTurns + 1] * s.turn[1]});
        s.mark = s.reading.share;
        double bare = 1 - s.mark;  // the share neither the mark nor an earlier stroke covers
        s.stroke.fill(0);
        for (std::size_t n = 0; n < count; ++n) {
            s.strokes[n] = strokeShare(laid[n], pixels[i].at);
            s.stroke[n] = bare * s.strokes[n].share;
            bare -= s.stroke[n];
        }
    }
}

// The disc the model is fitted in: the levels change across it with the light.
struct Disc {
    cv::Point2d centre;
    double perRadius;  // 1 / its radius

    // Where p lies in the disc, in radii from its centre.
    cv::Point2d offset(cv::Point2d p) const { return (p - centre) * perRadius; }
};

// The paper's level, the mark's ink's and each stroke's less the paper's (strokes of blue and of
// black ink differ), and the weighted sum of squared residuals they leave. The paper's level and
// the mark's ink's change linearly across the disc: a lamp's falloff or a shadow's edge can change
// the light by a tenth or more over a wide disc, and levels held flat there bend the edges
// towards the darker side. (A stroke covers too little of the disc to tell its own slope.)
struct Levels {
    Disc disc;
    double paper = 0, mark = 0;
    cv::Point2d paperSlope, markSlope;  // the change of either level per radius
    std::array<double, kMaxStrokes> stroke{};
    double cost = 0;

    double markAt(cv::Point2d p) const { return markAtOffset(disc.offset(p)); }

    double residual(const Pixel& p, const Shares& s) const {
        const cv::Point2d d = disc.offset(p.at);
        double r = p.grey - paper - paperSlope.dot(d) - markAtOffset(d) * s.mark;
        for (std::size_t n = 0; n < kMaxStrokes; ++n) r -= stroke[n] * s.stroke[n];
        return r;
    }

private:
    double markAtOffset(cv::Point2d d) const { return mark + markSlope.dot(d); }
};

std::optional<Levels> levels(const std::vector<Pixel>& pixels, const std::vector<Shares>& shares, std::size_t count,
                             const Disc& disc) {
    // The unknowns: the paper's level, the mark's, each stroke's, then the paper's and the mark's
    // slopes each way.
    const std::size_t firstSlope = 2 + count;
    const int size = static_cast<int>(firstSlope) + 4;
    cv::Mat_<double> normal(size, size, 0.0), right(size, 1, 0.0);
    std::array<double, 2 + kMaxStrokes + 4> f{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const cv::Point2d d = disc.offset(pixels[i].at);
        f[0] = 1;
        f[1] = shares[i].mark;
        for (std::size_t n = 0; n < count; ++n) f[2 + n] = shares[i].stroke[n];
        f[firstSlope] = d.x;
        f[firstSlope + 1] = d.y;
        f[firstSlope + 2] = d.x * shares[i].mark;
        f[firstSlope + 3] = d.y * shares[i].mark;
        const double w = pixels[i].weight;
        for (int a = 0; a < size; ++a) {
            right(a) += w * pixels[i].grey * f[static_cast<std::size_t>(a)];
            for (int b = 0; b < size; ++b)
                normal(a, b) += w * f[static_cast<std::size_t>(a)] * f[static_cast<std::size_t>(b)];
        }
    }
    cv::Mat_<double> x;
    if (!cv::solve(normal, right, x, cv::DECOMP_CHOLESKY)) return std::nullopt;
    Levels out;
    out.disc = disc;
    out.paper = x(0);
    out.mark = x(1);
    for (std::size_t n = 0; n < count; ++n) out.stroke[n] = x(2 + static_cast<int>(n));
    const int s = static_cast<int>(firstSlope);
    out.paperSlope = {x(s), x(s + 1)};
    out.markSlope = {x(s + 2), x(s + 3)};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const double r = out.residual(pixels[i], shares[i]);
        out.cost += pixels[i].weight * r * r;
    }
    return out;
}

// The disc's pixels in the frame.
std::vector<Pixel> discPixels(const cv::Mat& grey, cv::Point2d centre, double radius) {
    std::vector<Pixel> out;
    const int x0 = std::max(0, static_cast<int>(std::ceil(centre.x - radius)));
    const int x1 = std::min(grey.cols - 1, static_cast<int>(std::floor(centre.x + radius)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(centre.y - radius)));
    const int y1 = std::min(grey.rows - 1, static_cast<int>(std::floor(centre.y + radius)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const cv::Point2d p(x, y);
            if ((p - centre).dot(p - centre) <= radius * radius)
                out.push_back({p, static_cast<double>(grey.at<uchar>(y, x))});
        }
    }
    return out;
}

// The start of a stroke whose dark pixels are `dark`: its angle their principal axis pointed away
// from the corner `at`, its end where that axis passes nearest the corner, its half-width their
// count over their reach from the corner, its blur `blur`.
std::array<double, kStrokeParams> strokeFrom(const std::vector<cv::Point2d>& dark, cv::Point2d at, double radius,
                                             double blur) {
    cv::Point2d mean(0, 0);
    for (const cv::Point2d& p : dark) mean += p;
    mean *= 1.0 / static_cast<double>(dark.size());
    double xx = 0, xy = 0, yy = 0;
    for (const cv::Point2d& p : dark) {
        xx += (p.x - mean.x) * (p.x - mean.x);
        xy += (p.x - mean.x) * (p.y - mean.y);
        yy += (p.y - mean.y) * (p.y - mean.y);
    }
    const double axis = 0.5 * std::atan2(2 * xy, xx - yy);
    cv::Point2d along(std::cos(axis), std::sin(axis));
    if (along.dot(mean - at) < 0) along = -along;
    double reach = 1;
    for (const cv::Point2d& p : dark) reach = std::max(reach, (p - at).dot(along));
    const cv::Point2d end = mean + along * (at - mean).dot(along);
    const double half = std::clamp(static_cast<double>(dark.size()) / (2 * reach), 0.5, radius / 2);
    return {end.x, end.y, std::atan2(along.y, along.x), half, blur};
}

// The dark pixels with their directions seen from the corner `at` (radians from their mean
// direction), in the order of those directions.
std::vector<std::pair<double, cv::Point2d>> byDirection(const std::vector<cv::Point2d>& dark, cv::Point2d at) {
    cv::Point2d mean(0, 0);
    for (const cv::Point2d& p : dark) mean += (p - at) * (1 / std::max(cv::norm(p - at), 1e-9));
    const double middle = std::atan2(mean.y, mean.x);
    std::vector<std::pair<double, cv::Point2d>> byAngle;
    for (const cv::Point2d& p : dark) {
        const double a = std::remainder(std::atan2(p.y - at.y, p.x - at.x) - middle, 2 * CV_PI);
        byAngle.emplace_back(a, p);
    }
    std::sort(byAngle.begin(), byAngle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return byAngle;
}

// Where the dark pixels, in the order of their directions (byDirection), split into the two
// strokes they show: the count of the first's, where they fall into two groups of directions at
// least kApart apart with a gap between them (the split that best separates their directions);
// 0 where they show one stroke.
std::size_t strokeSplit(const std::vector<std::pair<double, cv::Point2d>>& byAngle) {
    const std::size_t n = byAngle.size();
    double total = 0;
    for (const auto& e : byAngle) total += e.first;
    // The split that best separates the directions (the most between-group variance), and the
    // two groups' mean directions there.
    double below = 0, best = 0, low = 0, high = 0;
    std::size_t split = 0;
    for (std::size_t k = 1; k < n; ++k) {
        below += byAngle[k - 1].first;
        const double m0 = below / static_cast<double>(k), m1 = (total - below) / static_cast<double>(n - k);
        const double between = static_cast<double>(k * (n - k)) * (m1 - m0) * (m1 - m0);
        if (between > best) {
            best = between;
            split = k;
            low = m0;
            high = m1;
        }
    }
    if (split >= kLeastDark && n - split >= kLeastDark) {
        const double gap = byAngle[split].first - byAngle[split - 1].first;
        if (high - low >= kApart && gap >= kApart / 2) return split;
    }
    return 0;
}

// The model's starts: the fit's corner, with the strokes its dark pixels outside the edges show
// (none where fewer than kLeastDark show); where they show one stroke, also with two, the dark
// pixels halved by their direction seen from the corner (two strokes leaving it less than kApart
// apart, or with no gap between them in a small disc, show as one).
std::vector<Params> starts(const CornerFit& fit, const std::vector<Pixel>& pixels, double radius) {
    const cv::Point2d at = fit.corner.at;
    const double angles[2] = {std::atan2(fit.corner.along[0].y, fit.corner.along[0].x),
                              std::atan2(fit.corner.along[1].y, fit.corner.along[1].x)};
    const double blur = std::max(fit.blur, 0.5);
    const ink::Shape shape({at, {angles[0], angles[1]}, blur});
    const auto inside = [&](cv::Point2d p) {
        const auto d = shape.distances(p);
        return std::min(d[0], d[1]);
    };
    std::vector<double> paperSide, inkSide;
    for (const Pixel& p : pixels) {
        if (inside(p.at) < -kLevelMargin) paperSide.push_back(p.grey);
        if (inside(p.at) > kLevelMargin) inkSide.push_back(p.grey);
    }
    if (paperSide.empty() || inkSide.empty()) return {};
    const double halfway = (medianInPlace(paperSide) + medianInPlace(inkSide)) / 2;
    std::vector<cv::Point2d> dark;
    for (const Pixel& p : pixels) {
        if (inside(p.at) < -kOutside && p.grey < halfway) dark.push_back(p.at);
    }
    // Too few dark pixels for a stroke: the model is the turned edges alone.
    if (dark.size() < kLeastDark) return {Params{at.x, at.y, angles[0], angles[1], blur, 0, 0}};
    const auto byAngle = byDirection(dark, at);
    // The start with one stroke (split 0) or two, the first from the dark pixels before `split`
    // in the order of their directions.
    const auto withStrokes = [&](std::size_t split) {
        Params v{at.x, at.y, angles[0], angles[1], blur, 0, 0};
        const auto add = [&](const std::vector<cv::Point2d>& group) {
            const auto stroke = strokeFrom(group, at, radius, blur);
            v.insert(v.end(), stroke.begin(), stroke.end());
        };
        if (split == 0) {
            add(dark);
            return v;
        }
        std::vector<cv::Point2d> first, second;
        for (std::size_t k = 0; k < byAngle.size(); ++k) (k < split ? first : second).push_back(byAngle[k].second);
        add(first);
        add(second);
        return v;
    };
    const std::size_t split = strokeSplit(byAngle);
    std::vector<Params> out{withStrokes(split)};
    if (split == 0 && dark.size() >= 2 * kLeastDark) out.push_back(withStrokes((dark.size() + 1) / 2));
    return out;
}

// Tukey's biweight of every pixel's residual, scaled by `spread`.
void reweigh(std::vector<Pixel>& pixels, const std::vector<Shares>& shares, const Levels& level, double spread) {
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const double u = level.residual(pixels[i], shares[i]) / (ink::kTukey * spread);
        pixels[i].weight = ink::tukeyWeight(u);
    }
}

double robustSpread(const std::vector<Pixel>& pixels, const std::vector<Shares>& shares, const Levels& level) {
    std::vector<double> sizes(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) sizes[i] = std::abs(level.residual(pixels[i], shares[i]));
    return std::max(kMinSpread * std::abs(level.mark), 1.4826 * medianInPlace(sizes));
}

// The slopes of the model's grey at a pixel by every parameter, into `out` (one per parameter),
// with `bare` as room for the slopes of the share the mark and the strokes so far leave bare: a
// stroke covers only that share.
void modelSlopes(const ink::Shape& shape, std::size_t count, const Pixel& pixel, const Shares& shares,
                 const Levels& level, std::vector<double>& out, std::vector<double>& bare) {
    std::fill(out.begin(), out.end(), 0.0);
    std::fill(bare.begin(), bare.end(), 0.0);
    // By the shifts, then by the turns: a turn shifts its edge by shares.turn per unit.
    auto mark = shape.slopeWithShifts(pixel.at, shares.reading);
    static_assert(mark.size() == kCornerParams && kTurns == ink::kParams);
    mark[kTurns] *= shares.turn[0];
    mark[kTurns + 1] *= shares.turn[1];
    for (std::size_t k = 0; k < kCornerParams; ++k) {
        out[k] = level.markAt(pixel.at) * mark[k];
        bare[k] = -mark[k];
    }
    double bareShare = 1 - shares.mark;
    for (std::size_t n = 0; n < count; ++n) {
        const StrokeShare& stroke = shares.strokes[n];
        const std::size_t first = kCornerParams + n * kStrokeParams;
        // The stroke's share is bareShare * stroke.share: its slopes are the bare share's times
        // the stroke's, and the bare share times the stroke's own (by its parameters).
        std::array<double, kStrokeParams> own{};
        for (std::size_t k = 0; k < kStrokeParams; ++k) own[k] = bareShare * stroke.slope[k];
        for (std::size_t k = 0; k < out.size(); ++k) out[k] += level.stroke[n] * bare[k] * stroke.share;
        for (std::size_t k = 0; k < kStrokeParams; ++k) out[first + k] += level.stroke[n] * own[k];
        // What it leaves bare: bareShare * (1 - stroke.share).
        for (double& b : bare) b *= 1 - stroke.share;
        for (std::size_t k = 0; k < kStrokeParams; ++k) bare[first + k] -= own[k];
        bareShare *= 1 - stroke.share;
    }
}

// The normal equations of one Gauss-Newton step at `v` (levels held).
struct Normal {
    cv::Mat_<double> matrix, gradient;
};

Normal normalEquations(const Params& v, const std::vector<Pixel>& pixels, const std::vector<Shares>& shares,
                       const Levels& level, double prior) {
    const ink::Shape shape(cornerOf(v));
    const std::size_t count = v.size();
    const int size = static_cast<int>(count);
    Normal out{cv::Mat_<double>(size, size, 0.0), cv::Mat_<double>(size, 1, 0.0)};
    std::vector<double> slope(count), bare(count);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i].weight == 0) continue;
        const double r = level.residual(pixels[i], shares[i]);
        modelSlopes(shape, strokes(v), pixels[i], shares[i], level, slope, bare);
        for (int a = 0; a < size; ++a) {
            const double weighed = pixels[i].weight * slope[static_cast<std::size_t>(a)];
            out.gradient(a) += weighed * r;
            for (int b = a; b < size; ++b) out.matrix(a, b) += weighed * slope[static_cast<std::size_t>(b)];
        }
    }
    for (int a = 0; a < size; ++a) {
        for (int b = 0; b < a; ++b) out.matrix(a, b) = out.matrix(b, a);
    }
    for (std::size_t k = kTurns; k < kTurns + 2; ++k) {
        out.matrix(static_cast<int>(k), static_cast<int>(k)) += prior;
        out.gradient(static_cast<int>(k)) -= prior * v[k];
    }
    return out;
}

// The standard error of the corner's position at `v`, in pixels, along the direction the fit is
// least sure of: from the inverse of the normal equations' matrix, scaled by the residuals'
// weighted variance.
double cornerError(const Params& v, const std::vector<Pixel>& pixels, const std::vector<Shares>& shares,
                   const Levels& level, double prior) {
    const Normal normal = normalEquations(v, pixels, shares, level, prior);
    cv::Mat_<double> inverse;
    // A stroke that lies wholly under the mark's ink, or beyond the disc, leaves its own
    // parameters free: the pseudo-inverse leaves out what no pixel tells.
    if (cv::invert(normal.matrix, inverse, cv::DECOMP_CHOLESKY) == 0)
        cv::invert(normal.matrix, inverse, cv::DECOMP_SVD);
    double weights = 0;
    for (const Pixel& p : pixels) weights += p.weight;
    const double variance = level.cost / std::max(1.0, weights - static_cast<double>(v.size()));
    return std::sqrt(variance * ink::largerCornerVariance(inverse(0, 0), inverse(0, 1), inverse(1, 1)));
}

// What one fit of the model ends with.
struct Outcome {
    cv::Point2d corner;
    bool kept;                      // false where the corner moved too far for how sure the fit is
    std::vector<double> residuals;  // every pixel's
    double spread;                  // the robust scale its weights were worked out with
};

// The model fitted from the start `v` to the disc's pixels (a copy, whose weights the fit sets);
// empty where it breaks down or the ink does not stay darker than the paper.
std::optional<Outcome> fitModel(std::vector<Pixel> pixels, Params v, const CornerFit& fit, double radius,
                                double reach) {
    const std::size_t count = strokes(v);
    const Disc disc{fit.corner.at, 1 / radius};
    std::vector<Shares> shares, tried;
    readAll(v, pixels, shares, reach);
    auto level = levels(pixels, shares, count, disc);
    if (!level) return std::nullopt;
    double spread = robustSpread(pixels, shares, *level);
    double prior = (spread / kTurnSpread) * (spread / kTurnSpread);
    double damping = 1e-3;
    for (int step = 0; step < kSteps; ++step) {
        if (step % kReweighEvery == 0) {
            // The robust scale follows the fit. From a start off the corner, or with a stroke the
            // model leaves out (a third one), every residual is large at first, and weights worked
            // out at that scale would keep the pixels the model cannot show; as the fit settles,
            // the scale shrinks and they lose their weight.
            if (step > 0) {
                spread = robustSpread(pixels, shares, *level);
                prior = (spread / kTurnSpread) * (spread / kTurnSpread);
            }
            reweigh(pixels, shares, *level, spread);
            level = levels(pixels, shares, count, disc);
            if (!level) return std::nullopt;
        }
        const Normal normal = normalEquations(v, pixels, shares, *level, prior);
        // Levenberg-Marquardt: the diagonal raised until a step lowers the cost. A parameter no
        // pixel tells (the width or blur of a stroke wholly under the mark's ink) has a diagonal
        // of 0, which no factor raises: it gets kLeastDiagonal, so that it stays where it is
        // rather than stop every step.
        bool lowered = false;
        double moved = 0;
        for (int attempt = 0; attempt < 8 && !lowered; ++attempt, damping *= 10) {
            cv::Mat_<double> damped = normal.matrix.clone();
            for (int k = 0; k < damped.rows; ++k) damped(k, k) = std::max(damped(k, k) * (1 + damping), kLeastDiagonal);
            cv::Mat_<double> change;
            if (!cv::solve(damped, normal.gradient, change, cv::DECOMP_CHOLESKY)) continue;
            Params next = v;
            for (std::size_t k = 0; k < next.size(); ++k) next[k] += change(static_cast<int>(k));
            next[4] = std::clamp(next[4], ink::kMinBlur, ink::kMaxBlur);
            for (std::size_t n = 0; n < count; ++n) {
                double* stroke = &next[kCornerParams + n * kStrokeParams];
                stroke[3] = std::clamp(stroke[3], kMinHalf, radius);
                stroke[4] = std::clamp(stroke[4], ink::kMinBlur, ink::kMaxBlur);
            }
            readAll(next, pixels, tried, reach);
            const auto nextLevel = levels(pixels, tried, count, disc);
            if (!nextLevel || nextLevel->cost + turnCost(next, prior) >= level->cost + turnCost(v, prior)) continue;
            moved = std::hypot(next[0] - v[0], next[1] - v[1]);
            v = next;
            std::swap(shares, tried);
            level = nextLevel;
            lowered = true;
        }
        if (!lowered) break;
        damping = std::max(damping / 100, 1e-6);
        if (moved < kSettled && step >= kReweighEvery) break;
    }
    if (level->mark > -kMinContrast) return std::nullopt;
    Outcome out{{v[0], v[1]}, true, std::vector<double>(pixels.size()), spread};
    const bool near = cv::norm(out.corner - fit.corner.at) <= kMaxMove;
    // The corner's error costs a pass over the pixels: straight edges that stay near need none.
    const bool turnsHeld = std::max(std::abs(v[kTurns]), std::abs(v[kTurns + 1])) <= kMostTurn;
    out.kept = (near && reach <= 0) || (turnsHeld && [&] {
                   const double error = cornerError(v, pixels, shares, *level, prior);
                   return error <= kSure || (near && error <= kTurnedUnsure);
               }());
    for (std::size_t i = 0; i < pixels.size(); ++i) out.residuals[i] = level->residual(pixels[i], shares[i]);
    return out;
}

// The sum of Tukey's losses of the residuals at the robust scale `spread`.
double robustCost(const std::vector<double>& residuals, double spread) {
    double sum = 0;
    for (const double r : residuals) sum += ink::tukeyLoss(r / (ink::kTukey * spread));
    return sum;
}

// The model fitted from `fit`'s corner with the strokes its dark pixels show: the one-stroke fit,
// or the two-stroke one where it lowers the robust cost (at the one stroke's scale) by ln N for
// each of the second stroke's parameters, twice what the Bayesian information criterion asks. The
// model is not quite the picture (a side drawn by hand bends), and a second stroke would take up
// that misfit too.
std::optional<Outcome> fitFrom(const std::vector<Pixel>& disc, const CornerFit& fit, double radius, double turnReach) {
    const auto from = starts(fit, disc, radius);
    if (from.empty()) return std::nullopt;
    // With no stroke, the pixels that tell the edges lie along them: paper or ink farther off
    // only sets the levels, which those pixels set as well, and would cost most of the fit.
    std::vector<Pixel> nearEdges;
    if (from.size() == 1 && strokes(from.front()) == 0) {
        const ink::Shape shape(cornerOf(from.front()));
        for (const Pixel& p : disc) {
            const auto d = shape.distances(p.at);
            if (std::min(std::abs(d[0]), std::abs(d[1])) <= kEdgeBand) nearEdges.push_back(p);
        }
        if (nearEdges.size() < kLeastPixels) return std::nullopt;
    }
    const std::vector<Pixel>& pixels = nearEdges.empty() ? disc : nearEdges;
    auto best = fitModel(pixels, from.front(), fit, radius, turnReach);
    if (from.size() > 1) {
        const auto two = fitModel(pixels, from.back(), fit, radius, turnReach);
        if (two && (!best || robustCost(two->residuals, best->spread) +
                                     kStrokeParams * std::log(static_cast<double>(pixels.size())) <
                                 robustCost(best->residuals, best->spread)))
            best = two;
    }
    return best;
}

}  // namespace

std::optional<cv::Point2d> cornerWithStrokes(const cv::Mat& grey, const CornerFit& fit, double radius, double turnReach,
                                             std::optional<cv::Point2d> alsoFrom) {
    if (grey.empty() || grey.type() != CV_8UC1) return std::nullopt;
    const std::vector<Pixel> pixels = discPixels(grey, fit.corner.at, radius);
    if (pixels.size() < kLeastPixels) return std::nullopt;
    auto best = fitFrom(pixels, fit, radius, turnReach);
    if (best && !best->kept) best.reset();
    if (alsoFrom) {
        CornerFit moved = fit;
        moved.corner.at = *alsoFrom;
        const auto other = fitFrom(pixels, moved, radius, turnReach);
        if (other && other->kept &&
            (!best || robustCost(other->residuals, best->spread) < robustCost(best->residuals, best->spread)))
            best = other;
    }
    if (!best) return std::nullopt;
    return best->corner;
}

}  // namespace camar
