#pragma once

// The corner model's picture of a corner of ink: the share of ink a pixel shows for a geometry
// (two straight edges meeting at a point, blurred by a Gaussian), and its slopes. Shared by the
// fits of corner_model.cpp and stroke_corner.cpp; nothing else needs it.

#include <opencv2/core.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace camar::ink {

// The standard normal distribution's cumulative function and density, from a table: the fit
// evaluates them for every pixel on every step.
class Normal {
public:
    Normal() {
        const auto cumulative = [](std::size_t i) { return 0.5 * std::erfc(-at(i) / std::sqrt(2.0)); };
        const auto density = [](std::size_t i) { return std::exp(-0.5 * at(i) * at(i)) / std::sqrt(2 * CV_PI); };
        for (std::size_t i = 0; i < kCount; ++i)
            table[i] = {cumulative(i), cumulative(i + 1) - cumulative(i), density(i), density(i + 1) - density(i)};
    }

    // F(x) and F'(x).
    std::pair<double, double> operator()(double x) const {
        if (x <= -kReach) return {0.0, 0.0};
        if (x >= kReach) return {1.0, 0.0};
        const double at = (x + kReach) * kScale;
        const int i = static_cast<int>(at);  // an int, as it converts to and from a double in one instruction
        const double f = at - i;
        const Entry& e = table[static_cast<std::size_t>(i)];
        return {e.cumulative + f * e.cumulativeRise, e.density + f * e.densityRise};
    }

private:
    static constexpr double kReach = 6, kScale = 64;
    static constexpr std::size_t kCount = static_cast<std::size_t>(2 * kReach * kScale) + 1;

    static double at(std::size_t i) { return -kReach + static_cast<double>(i) / kScale; }

    // The values at one step of the table and how much they rise to the next.
    struct Entry {
        double cumulative, cumulativeRise, density, densityRise;
    };
    std::array<Entry, kCount> table{};
};

inline const Normal kNormal;

// The model's free parameters.
struct Geometry {
    cv::Point2d at;
    double angle[2];
    double blur;
};

inline constexpr int kParams = 5;                         // x, y, the two angles, the blur
inline constexpr double kMinBlur = 0.25, kMaxBlur = 4.0;  // pixels: the blur a fit may give
inline constexpr double kTukey = 4.685;                   // robust scales a residual may reach before its weight is 0
inline constexpr double kMinContrast = 10;                // grey levels ink must lie below the paper, at least
inline constexpr double kSettled = 0.002;                 // pixels: a fit has settled once its corner moves less
// Of the contrast: the residuals' robust scale at least, so that where the model is not quite the
// picture (its blur a pixel's box rather than a Gaussian) the edges' own pixels keep their weight;
// a stroke's, off by most of the contrast, still lose theirs.
inline constexpr double kMinSpread = 0.07;

// Of the inverse normal matrix's block for the corner's x and y ((a, b), (b, d)), the larger
// eigenvalue (0 at least): scaled by the residuals' variance, the corner's variance along the
// direction a fit is least sure of.
inline double largerCornerVariance(double a, double b, double d) {
    return std::max(0.0, (a + d) / 2 + std::sqrt((a - d) * (a - d) / 4 + b * b));
}

// Tukey's biweight of a residual `u` robust scales (kTukey of them) out.
inline double tukeyWeight(double u) { return std::abs(u) >= 1 ? 0 : (1 - u * u) * (1 - u * u); }

// Tukey's loss of a residual `u` robust scales (kTukey of them) out, in squared robust scales: about
// half the residual's square near 0, and kTukey^2 / 6 from 1 on.
inline double tukeyLoss(double u) {
    const double bare = std::abs(u) >= 1 ? 0 : (1 - u * u) * (1 - u * u) * (1 - u * u);
    return kTukey * kTukey / 6 * (1 - bare);
}

struct Pixel {
    cv::Point2d at;
    double grey;
    double weight = 1;
};

inline double cross(cv::Point2d a, cv::Point2d b) { return a.x * b.y - a.y * b.x; }

inline cv::Point2d unit(double angle) { return {std::cos(angle), std::sin(angle)}; }

// The Hermite polynomials He_0 .. He_3 at x.
inline std::array<double, 4> hermite(double x) { return {1, x, x * x - 1, x * x * x - 3 * x}; }

// What the model makes of one pixel for one geometry. A fit keeps it for every pixel at the
// geometry it holds, so that its steps, weights and levels need not look the distribution up again.
struct Reading {
    double a, b;    // the pixel's distances into the ink from either edge, in blurs
    double fa, pa;  // the standard normal distribution's cumulative function and density at a
    double fb, pb;  // the same at b
    double share;   // the ink's share at the pixel
};

// The model for one geometry: what every pixel's share needs of it, worked out once for all of
// them, and the share and its slope at a pixel.
class Shape {
public:
    explicit Shape(const Geometry& g)
        : at(g.at),
          u0(unit(g.angle[0])),
          u1(unit(g.angle[1])),
          s(cross(u0, u1) > 0 ? 1 : -1),
          v0(u0 * (s / g.blur)),
          v1(u1 * (s / g.blur)),
          rho(-u0.dot(u1)),
          rho2(rho * rho / 2),
          rho3(rho * rho * rho / 6),
          turn(cross(u0, u1)),
          perBlur(1 / g.blur) {}

    // The signed distances of p into the ink from each edge (positive on the ink's side).
    std::array<double, 2> distances(cv::Point2d p) const {
        const cv::Point2d d = p - at;
        return {s * cross(u0, d), -s * cross(u1, d)};
    }

    // The reading of p, each edge moved by `shift` pixels towards the ink there (an edge that
    // is not quite straight, where it bends off its line).
    Reading read(cv::Point2d p, std::array<double, 2> shift = {0, 0}) const {
        const cv::Point2d d = p - at;
        return readAt(cross(v0, d) - shift[0] * perBlur, -cross(v1, d) - shift[1] * perBlur);
    }

    // How far along either edge from the corner p lies, in pixels.
    std::array<double, 2> along(cv::Point2d p) const {
        const cv::Point2d d = p - at;
        return {u0.dot(d), u1.dot(d)};
    }

    // The share's derivatives at p, read as `r`, by the corner's x and y, the two angles and the
    // blur.
    std::array<double, kParams> slope(cv::Point2d p, const Reading& r) const { return byGeometry(p, r, rates(r)); }

    // The same, then by the shift of either edge (read).
    std::array<double, kParams + 2> slopeWithShifts(cv::Point2d p, const Reading& r) const {
        const Rates k = rates(r);
        const auto geometry = byGeometry(p, r, k);
        std::array<double, kParams + 2> out{};
        std::copy(geometry.begin(), geometry.end(), out.begin());
        out[kParams] = -k.byA * perBlur;
        out[kParams + 1] = -k.byB * perBlur;
        return out;
    }

private:
    // The share's derivatives by a, b and rho.
    struct Rates {
        double byA, byB, byRho;
    };

    std::array<double, kParams> byGeometry(cv::Point2d p, const Reading& r, const Rates& k) const {
        const cv::Point2d d = p - at;
        // rho = -cos(angle[1] - angle[0]), so its derivatives by the angles are -turn and turn.
        return {k.byA * v0.y - k.byB * v1.y, -k.byA * v0.x + k.byB * v1.x, -k.byA * v0.dot(d) - k.byRho * turn,
                k.byB * v1.dot(d) + k.byRho * turn, -(k.byA * r.a + k.byB * r.b) * perBlur};
    }

    Rates rates(const Reading& r) const {
        const auto ha = hermite(r.a), hb = hermite(r.b);
        const double both = r.pa * r.pb;
        return {r.pa * r.fb - both * (rho * ha[1] * hb[0] + rho2 * ha[2] * hb[1] + rho3 * ha[3] * hb[2]),
                r.fa * r.pb - both * (rho * ha[0] * hb[1] + rho2 * ha[1] * hb[2] + rho3 * ha[2] * hb[3]),
                both * (1 + rho * ha[1] * hb[1] + rho2 * ha[2] * hb[2])};
    }

    // The reading at distances a and b into the ink, in blurs. Blurred by a Gaussian, the ink's
    // share is the chance that the pixel, moved by the blur, lies inside both edges: a bivariate
    // normal distribution's cumulative function at a and b, correlated by rho = -cos(the corner's
    // angle). It is taken from its tetrachoric series to the third power of rho (exact for a right
    // angle, within about a thousandth of the contrast between 60 and 120 degrees).
    Reading readAt(double a, double b) const {
        const auto [fa, pa] = kNormal(a);
        const auto [fb, pb] = kNormal(b);
        const auto ha = hermite(a), hb = hermite(b);
        const double share = fa * fb + pa * pb * (rho * ha[0] * hb[0] + rho2 * ha[1] * hb[1] + rho3 * ha[2] * hb[2]);
        return {a, b, fa, pa, fb, pb, share};
    }

    cv::Point2d at, u0, u1;
    double s;            // which side of edge 0 the ink lies on
    cv::Point2d v0, v1;  // s u0 and s u1 over the blur
    double rho;          // -cos(the corner's angle)
    double rho2, rho3;   // rho^2 / 2 and rho^3 / 6, the weights of the share's series
    double turn;         // sin(the corner's angle), signed
    double perBlur;      // 1 / the blur: the slopes multiply by it, a division costs several times more
};

}  // namespace camar::ink
