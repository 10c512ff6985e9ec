#include "vision/stroke_corner.h"

#include "vision/corner_shape.h"
#include "vision/edge_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace camar {
namespace {

using ink::cross;
using ink::kMinContrast;
using ink::kMinSpread;
using ink::kNormal;
using ink::kSettled;
using ink::Pixel;

// The parameters: x, y, the two edges' angles, the blur; then for each stroke its end's x and y,
// its angle and its half-width.
constexpr int kCornerParams = 5, kStrokeParams = 4;
constexpr int kMaxStrokes = 2;
using Params = std::vector<double>;

constexpr double kLevelMargin = 2.0;         // pixels beyond the edges at which a pixel shows paper or ink
constexpr double kOutside = 1.0;             // pixels out from the edges a stroke's dark pixels lie at least
constexpr std::size_t kLeastDark = 4;        // dark pixels a stroke shows, at least
constexpr double kApart = 25 * CV_PI / 180;  // the least angle between two strokes leaving one corner
constexpr std::size_t kLeastPixels = 20;
constexpr double kMaxMove = 1.0;  // pixels the corner may move from the fit it starts from
constexpr double kMinHalf = 0.3;  // pixels: the stroke's half-width at least
constexpr int kSteps = 20;
constexpr int kReweighEvery = 3;
// The steps by which the model's slopes are taken (pixels, and radians for the angles): the
// stroke's share has no closed-form slope worth writing out for a fit made this rarely.
double delta(std::size_t k) {
    const bool angle = k == 2 || k == 3 || (k >= kCornerParams && (k - kCornerParams) % kStrokeParams == 2);
    return angle ? 1e-4 : 1e-3;
}

std::size_t strokes(const Params& v) { return (v.size() - kCornerParams) / kStrokeParams; }

ink::Geometry cornerOf(const Params& v) { return {{v[0], v[1]}, {v[2], v[3]}, v[4]}; }

// What the model makes of one pixel: the share of the mark's ink, and the share of each stroke's
// ink where the mark's (and an earlier stroke's) does not cover it.
struct Shares {
    double mark;
    std::array<double, kMaxStrokes> stroke;
};

// Stroke n's share at p: a band of half-width h running from its end e along its angle, with a
// round end of radius h about e, blurred by the corner's blur (the band's share is exact for a
// Gaussian blur; the end's and their union's are near enough for a stroke wider than the blur).
double strokeShare(const Params& v, std::size_t n, cv::Point2d p) {
    const std::size_t i = kCornerParams + n * kStrokeParams;
    const cv::Point2d along(std::cos(v[i + 2]), std::sin(v[i + 2]));
    const cv::Point2d q = p - cv::Point2d(v[i], v[i + 1]);
    const double t = q.dot(along), l = cross(along, q), blur = v[4], half = v[i + 3];
    const double band =
        (kNormal((half - l) / blur).first - kNormal((-half - l) / blur).first) * kNormal(t / blur).first;
    const double end = kNormal((half - std::hypot(q.x, q.y)) / blur).first;
    return 1 - (1 - band) * (1 - end);
}

void readAll(const Params& v, const std::vector<Pixel>& pixels, std::vector<Shares>& out) {
    const ink::Shape shape(cornerOf(v));
    out.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        Shares& s = out[i];
        s.mark = shape.read(pixels[i].at).share;
        double bare = 1 - s.mark;  // the share neither the mark nor an earlier stroke covers
        s.stroke.fill(0);
        for (std::size_t n = 0; n < strokes(v); ++n) {
            s.stroke[n] = bare * strokeShare(v, n, pixels[i].at);
            bare -= s.stroke[n];
        }
    }
}

// The paper's level, the mark's ink's and each stroke's less the paper's (strokes of blue and of
// black ink differ), and the weighted sum of squared residuals they leave.
struct Levels {
    double paper = 0, mark = 0;
    std::array<double, kMaxStrokes> stroke{};
    double cost = 0;

    double residual(const Pixel& p, const Shares& s) const {
        double r = p.grey - paper - mark * s.mark;
        for (std::size_t n = 0; n < kMaxStrokes; ++n) r -= stroke[n] * s.stroke[n];
        return r;
    }
};

std::optional<Levels> levels(const std::vector<Pixel>& pixels, const std::vector<Shares>& shares, std::size_t count) {
    const int size = 2 + static_cast<int>(count);
    cv::Mat_<double> normal(size, size, 0.0), right(size, 1, 0.0);
    std::array<double, 2 + kMaxStrokes> f{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        f[0] = 1;
        f[1] = shares[i].mark;
        for (std::size_t n = 0; n < count; ++n) f[2 + n] = shares[i].stroke[n];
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
    out.paper = x(0);
    out.mark = x(1);
    for (std::size_t n = 0; n < count; ++n) out.stroke[n] = x(2 + static_cast<int>(n));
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
// count over their reach from the corner.
std::array<double, kStrokeParams> strokeFrom(const std::vector<cv::Point2d>& dark, cv::Point2d at, double radius) {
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
    return {end.x, end.y, std::atan2(along.y, along.x), half};
}

// The dark pixels split into the strokes they show: two where, seen from the corner `at`, they
// fall into two groups of directions at least kApart apart with a gap between them (the split
// that best separates their directions), otherwise one.
std::vector<std::vector<cv::Point2d>> splitStrokes(const std::vector<cv::Point2d>& dark, cv::Point2d at) {
    cv::Point2d mean(0, 0);
    for (const cv::Point2d& p : dark) mean += (p - at) * (1 / std::max(cv::norm(p - at), 1e-9));
    const double middle = std::atan2(mean.y, mean.x);
    std::vector<std::pair<double, cv::Point2d>> byAngle;
    for (const cv::Point2d& p : dark) {
        const double a = std::remainder(std::atan2(p.y - at.y, p.x - at.x) - middle, 2 * CV_PI);
        byAngle.emplace_back(a, p);
    }
    std::sort(byAngle.begin(), byAngle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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
        if (high - low >= kApart && gap >= kApart / 2) {
            std::vector<std::vector<cv::Point2d>> two(2);
            for (std::size_t k = 0; k < n; ++k) two[k < split ? 0 : 1].push_back(byAngle[k].second);
            return two;
        }
    }
    return {dark};
}

// The model's start: the fit's corner, and the strokes its dark pixels outside the edges show.
std::optional<Params> start(const CornerFit& fit, const std::vector<Pixel>& pixels, double radius) {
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
    if (paperSide.empty() || inkSide.empty()) return std::nullopt;
    const double halfway = (medianInPlace(paperSide) + medianInPlace(inkSide)) / 2;
    std::vector<cv::Point2d> dark;
    for (const Pixel& p : pixels) {
        if (inside(p.at) < -kOutside && p.grey < halfway) dark.push_back(p.at);
    }
    if (dark.size() < kLeastDark) return std::nullopt;
    Params v{at.x, at.y, angles[0], angles[1], blur};
    for (const auto& group : splitStrokes(dark, at)) {
        const auto stroke = strokeFrom(group, at, radius);
        v.insert(v.end(), stroke.begin(), stroke.end());
    }
    return v;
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

// The normal equations of one Gauss-Newton step at `v` (levels held), slopes by forward steps.
struct Normal {
    cv::Mat_<double> matrix, gradient;
};

Normal normalEquations(const Params& v, const std::vector<Pixel>& pixels, const std::vector<Shares>& shares,
                       const Levels& level) {
    const std::size_t count = v.size();
    std::vector<std::vector<Shares>> moved(count);
    for (std::size_t k = 0; k < count; ++k) {
        Params w = v;
        w[k] += delta(k);
        readAll(w, pixels, moved[k]);
    }
    const int size = static_cast<int>(count);
    Normal out{cv::Mat_<double>(size, size, 0.0), cv::Mat_<double>(size, 1, 0.0)};
    std::vector<double> slope(count);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i].weight == 0) continue;
        const double r = level.residual(pixels[i], shares[i]);
        for (std::size_t k = 0; k < count; ++k) slope[k] = (r - level.residual(pixels[i], moved[k][i])) / delta(k);
        for (int a = 0; a < size; ++a) {
            const double weighed = pixels[i].weight * slope[static_cast<std::size_t>(a)];
            out.gradient(a) += weighed * r;
            for (int b = a; b < size; ++b) out.matrix(a, b) += weighed * slope[static_cast<std::size_t>(b)];
        }
    }
    for (int a = 0; a < size; ++a) {
        for (int b = 0; b < a; ++b) out.matrix(a, b) = out.matrix(b, a);
    }
    return out;
}

}  // namespace

std::optional<cv::Point2d> cornerUnderStroke(const cv::Mat& grey, const CornerFit& fit, double radius) {
    if (grey.empty() || grey.type() != CV_8UC1) return std::nullopt;
    std::vector<Pixel> pixels = discPixels(grey, fit.corner.at, radius);
    if (pixels.size() < kLeastPixels) return std::nullopt;
    auto v = start(fit, pixels, radius);
    if (!v) return std::nullopt;
    const std::size_t count = strokes(*v);
    std::vector<Shares> shares, tried;
    readAll(*v, pixels, shares);
    auto level = levels(pixels, shares, count);
    if (!level) return std::nullopt;
    const double spread = robustSpread(pixels, shares, *level);
    double damping = 1e-3;
    for (int step = 0; step < kSteps; ++step) {
        if (step % kReweighEvery == 0) {
            reweigh(pixels, shares, *level, spread);
            level = levels(pixels, shares, count);
            if (!level) return std::nullopt;
        }
        const Normal normal = normalEquations(*v, pixels, shares, *level);
        // Levenberg-Marquardt: the diagonal raised until a step lowers the cost.
        bool lowered = false;
        double moved = 0;
        for (int attempt = 0; attempt < 8 && !lowered; ++attempt, damping *= 10) {
            cv::Mat_<double> damped = normal.matrix.clone();
            for (int k = 0; k < damped.rows; ++k) damped(k, k) *= 1 + damping;
            cv::Mat_<double> change;
            if (!cv::solve(damped, normal.gradient, change, cv::DECOMP_CHOLESKY)) continue;
            Params next = *v;
            for (std::size_t k = 0; k < next.size(); ++k) next[k] += change(static_cast<int>(k));
            next[4] = std::clamp(next[4], ink::kMinBlur, ink::kMaxBlur);
            for (std::size_t n = 0; n < count; ++n) {
                double& half = next[kCornerParams + n * kStrokeParams + 3];
                half = std::clamp(half, kMinHalf, radius);
            }
            readAll(next, pixels, tried);
            const auto nextLevel = levels(pixels, tried, count);
            if (!nextLevel || nextLevel->cost >= level->cost) continue;
            moved = std::hypot(next[0] - (*v)[0], next[1] - (*v)[1]);
            *v = next;
            std::swap(shares, tried);
            level = nextLevel;
            lowered = true;
        }
        if (!lowered) break;
        damping = std::max(damping / 100, 1e-6);
        if (moved < kSettled && step >= kReweighEvery) break;
    }
    const cv::Point2d corner((*v)[0], (*v)[1]);
    if (level->mark > -kMinContrast || cv::norm(corner - fit.corner.at) > kMaxMove) return std::nullopt;
    return corner;
}

}  // namespace camar
