#include "vision/corner_model.h"

#include "vision/edge_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace camar {
namespace {

constexpr double kMinRadius = 4;
constexpr double kStartBlur = 1.0;
constexpr double kMinBlur = 0.25, kMaxBlur = 4.0;
constexpr double kMinContrast = 10;
constexpr double kStrokeMargin = 2.0;  // pixels from the edges beyond which a pixel shows a level
constexpr double kStrokeShare = 0.5;   // of the contrast a stroke darkens the paper by, at least
constexpr double kStrokeGap = 1.0;     // pixels out from the guessed edges a stroke's dark pixels lie at least
constexpr double kStrokeReach = 2.1;   // pixels about a stroke's dark pixels its blurred edge reaches
constexpr double kMinInFrame = 0.6;
constexpr int kSteps = 8;
// Pixels: once the first fit has found the edges, the second uses only the pixels this near
// either of them (the flat paper and ink farther off tell it nothing more than the levels).
constexpr double kBand = 3.5;
constexpr double kSettled = 0.002;  // pixels
constexpr double kTukey = 4.685;
// Of the contrast: the residuals' robust scale at least, so that where the model is not quite the
// picture (its blur a pixel's box rather than a Gaussian) the edges' own pixels keep their weight;
// a stroke's, off by most of the contrast, still lose theirs.
constexpr double kMinSpread = 0.07;
constexpr double kStartSpread = 0.2;  // the same while the first fit holds the blur at kStartBlur
constexpr double kCleanShare = 0.85;  // of the disc a fit uses for the disc to count as clean
constexpr double kMinAngle = 15 * CV_PI / 180;

// The standard normal distribution's cumulative function and density, from a table: the fit
// evaluates them for every pixel on every step.
class Normal {
public:
    Normal() {
        for (std::size_t i = 0; i < kCount; ++i) {
            const double x = -kReach + static_cast<double>(i) / kScale;
            cumulative[i] = 0.5 * std::erfc(-x / std::sqrt(2.0));
            density[i] = std::exp(-0.5 * x * x) / std::sqrt(2 * CV_PI);
        }
    }

    // F(x) and F'(x).
    std::pair<double, double> operator()(double x) const {
        if (x <= -kReach) return {0.0, 0.0};
        if (x >= kReach) return {1.0, 0.0};
        const double at = (x + kReach) * kScale;
        const auto i = static_cast<std::size_t>(at);
        const double f = at - static_cast<double>(i);
        return {cumulative[i] + f * (cumulative[i + 1] - cumulative[i]),
                density[i] + f * (density[i + 1] - density[i])};
    }

private:
    static constexpr double kReach = 6, kScale = 64;
    static constexpr std::size_t kCount = static_cast<std::size_t>(2 * kReach * kScale) + 2;
    std::array<double, kCount> cumulative{}, density{};
};

const Normal kNormal;

// The model's free parameters.
struct Geometry {
    cv::Point2d at;
    double angle[2];
    double blur;
};

constexpr int kParams = 5;  // x, y, the two angles, the blur

struct Pixel {
    cv::Point2d at;
    double grey;
    double weight = 1;
};

double cross(cv::Point2d a, cv::Point2d b) { return a.x * b.y - a.y * b.x; }

cv::Point2d unit(double angle) { return {std::cos(angle), std::sin(angle)}; }

// The signed distances of p into the ink from each edge (positive on the ink's side).
// What every pixel's share needs of the geometry, worked out once for all of them.
struct Shape {
    explicit Shape(const Geometry& g)
        : at(g.at),
          u0(unit(g.angle[0])),
          u1(unit(g.angle[1])),
          s(cross(u0, u1) > 0 ? 1 : -1),
          rho(-u0.dot(u1)),
          turn(std::sin(g.angle[1] - g.angle[0])),
          blur(g.blur) {}

    cv::Point2d at, u0, u1;
    double s;     // which side of edge 0 the ink lies on
    double rho;   // -cos(the corner's angle)
    double turn;  // sin(the corner's angle), signed
    double blur;
};

std::array<double, 2> inkDistances(const Shape& g, cv::Point2d p) {
    const cv::Point2d d = p - g.at;
    return {g.s * cross(g.u0, d), -g.s * cross(g.u1, d)};
}

// The ink's share at p and its derivatives by the corner's x and y, the two angles and the blur.
// Blurred by a Gaussian, the share is the chance that p, moved by the blur, lies inside both
// edges: a bivariate normal distribution's cumulative function at p's distances into the ink in
// blurs, the distances correlated by rho = -cos(the corner's angle). It is taken from its
// tetrachoric series to the third power of rho (exact for a right angle, within about a
// thousandth of the contrast between 60 and 120 degrees).
double inkShare(const Shape& g, cv::Point2d p, std::array<double, kParams>* slope) {
    const cv::Point2d u0 = g.u0, u1 = g.u1, d = p - g.at;
    const double s = g.s, rho = g.rho;
    const double a = s * cross(u0, d) / g.blur, b = -s * cross(u1, d) / g.blur;
    const auto [fa, pa] = kNormal(a);
    const auto [fb, pb] = kNormal(b);
    // Hermite polynomials He_0 .. He_3 of a and b.
    const double ha[4] = {1, a, a * a - 1, a * a * a - 3 * a}, hb[4] = {1, b, b * b - 1, b * b * b - 3 * b};
    const double both = pa * pb, r2 = rho * rho / 2, r3 = rho * rho * rho / 6;
    const double share = fa * fb + both * (rho * ha[0] * hb[0] + r2 * ha[1] * hb[1] + r3 * ha[2] * hb[2]);
    if (slope != nullptr) {
        const double byA = pa * fb - both * (rho * ha[1] * hb[0] + r2 * ha[2] * hb[1] + r3 * ha[3] * hb[2]);
        const double byB = fa * pb - both * (rho * ha[0] * hb[1] + r2 * ha[1] * hb[2] + r3 * ha[2] * hb[3]);
        const double byRho = both * (1 + rho * ha[1] * hb[1] + r2 * ha[2] * hb[2]);
        const double turn = g.turn;  // rho = -cos(angle[1] - angle[0])
        (*slope)[0] = (byA * s * u0.y - byB * s * u1.y) / g.blur;
        (*slope)[1] = (-byA * s * u0.x + byB * s * u1.x) / g.blur;
        (*slope)[2] = -byA * s * u0.dot(d) / g.blur - byRho * turn;
        (*slope)[3] = byB * s * u1.dot(d) / g.blur + byRho * turn;
        (*slope)[4] = -(byA * a + byB * b) / g.blur;
    }
    return share;
}

// The paper's level and the ink's less the paper's that fit the pixels best for the geometry,
// and the weighted sum of squared residuals they leave, from one pass over the pixels.
struct Levels {
    double paper;
    double step;  // ink less paper
    double cost;
};

std::optional<Levels> levels(const Geometry& g, const std::vector<Pixel>& pixels) {
    const Shape shape(g);
    double sw = 0, sf = 0, sff = 0, sg = 0, sfg = 0, sgg = 0;
    for (const Pixel& p : pixels) {
        const double f = inkShare(shape, p.at, nullptr), w = p.weight;
        sw += w;
        sf += w * f;
        sff += w * f * f;
        sg += w * p.grey;
        sfg += w * f * p.grey;
        sgg += w * p.grey * p.grey;
    }
    const double det = sw * sff - sf * sf;
    if (det <= 1e-9 * sw * sw) return std::nullopt;
    const double step = (sw * sfg - sf * sg) / det;
    const double paper = (sg - step * sf) / sw;
    // The sum of w (grey - paper - step f)^2, expanded into the sums.
    const double cost =
        sgg - 2 * paper * sg - 2 * step * sfg + paper * paper * sw + 2 * paper * step * sf + step * step * sff;
    return Levels{paper, step, std::max(0.0, cost)};
}

// Tukey's biweight of every pixel's residual, scaled by their robust spread (worked out on the
// first call of a fit and kept in `spread`).
void reweigh(const Geometry& g, std::vector<Pixel>& pixels, const Levels& level, double minSpread,
             std::optional<double>& spread) {
    const Shape shape(g);
    std::vector<double> residuals;
    for (const Pixel& p : pixels)
        residuals.push_back(p.grey - level.paper - level.step * inkShare(shape, p.at, nullptr));
    if (!spread) {
        std::vector<double> sizes;
        for (const double r : residuals) sizes.push_back(std::abs(r));
        spread = std::max(minSpread * std::abs(level.step), 1.4826 * medianInPlace(sizes));
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const double u = residuals[i] / (kTukey * *spread);
        pixels[i].weight = std::abs(u) >= 1 ? 0 : (1 - u * u) * (1 - u * u);
    }
}

// One Gauss-Newton step (levels held), halved until the cost falls; false when none does or the
// corner has settled. The weights are renewed every other step.
bool improve(Geometry& g, const std::vector<Pixel>& pixels, Levels& level, double minBlur) {
    const Shape shape(g);
    cv::Matx<double, kParams, kParams> normal = cv::Matx<double, kParams, kParams>::zeros();
    cv::Vec<double, kParams> gradient = cv::Vec<double, kParams>::all(0);
    std::array<double, kParams> slope{};
    for (const Pixel& p : pixels) {
        if (p.weight == 0) continue;
        const double r = p.grey - level.paper - level.step * inkShare(shape, p.at, &slope);
        for (std::size_t i = 0; i < kParams; ++i) {
            const double ji = p.weight * level.step * slope[i];
            gradient(static_cast<int>(i)) += ji * r;
            for (std::size_t j = i; j < kParams; ++j)
                normal(static_cast<int>(i), static_cast<int>(j)) += ji * level.step * slope[j];
        }
    }
    for (int i = 0; i < kParams; ++i) {
        normal(i, i) *= 1.0001;
        for (int j = 0; j < i; ++j) normal(i, j) = normal(j, i);
    }
    cv::Vec<double, kParams> delta;
    if (!cv::solve(normal, gradient, delta, cv::DECOMP_CHOLESKY)) return false;
    const double before = level.cost;
    for (double scale = 1; scale > 1e-3; scale /= 2) {
        Geometry next = g;
        next.at += cv::Point2d(delta(0), delta(1)) * scale;
        next.angle[0] += delta(2) * scale;
        next.angle[1] += delta(3) * scale;
        next.blur = std::clamp(g.blur + delta(4) * scale, minBlur, kMaxBlur);
        const auto nextLevel = levels(next, pixels);
        if (nextLevel && nextLevel->cost < before) {
            // Settled once the corner moves by less than kSettled.
            const bool moving = cv::norm(next.at - g.at) >= kSettled;
            g = next;
            level = *nextLevel;
            return moving;
        }
    }
    return false;
}

// The disc's pixels about `centre` within `band` of either edge, less the strokes the geometry shows;
// the share of the disc the strokes leave.
std::optional<std::pair<std::vector<Pixel>, double>> discPixels(const cv::Mat& grey, const Geometry& g,
                                                                cv::Point2d centre, double radius, double band) {
    const Shape shape(g);
    const int x0 = static_cast<int>(std::ceil(centre.x - radius)), x1 = static_cast<int>(std::floor(centre.x + radius));
    const int y0 = static_cast<int>(std::ceil(centre.y - radius)), y1 = static_cast<int>(std::floor(centre.y + radius));
    std::vector<Pixel> pixels;
    int inDisc = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const cv::Point2d p(x, y);
            if ((p - centre).dot(p - centre) > radius * radius) continue;
            ++inDisc;
            if (x < 0 || y < 0 || x >= grey.cols || y >= grey.rows) continue;
            pixels.push_back({p, static_cast<double>(grey.at<uchar>(y, x))});
        }
    }
    if (static_cast<double>(pixels.size()) < kMinInFrame * inDisc || pixels.size() < 12) return std::nullopt;
    // The levels: the medians of the pixels clearly on either side of the edges.
    std::vector<double> paperSide, inkSide;
    for (const Pixel& p : pixels) {
        const auto d = inkDistances(shape, p.at);
        const double inside = std::min(d[0], d[1]);
        if (inside < -kStrokeMargin) paperSide.push_back(p.grey);
        if (inside > kStrokeMargin) inkSide.push_back(p.grey);
    }
    if (paperSide.empty() || inkSide.empty()) return std::nullopt;
    const double paper = medianInPlace(paperSide), ink = medianInPlace(inkSide);
    if (paper - ink < kMinContrast) return std::nullopt;
    // A pixel on the paper's side darker than the model puts it by more than kStrokeShare of the
    // contrast is a stroke's, and so are its neighbours on that side; one on the ink's side
    // lighter by as much is a gap in the ink.
    // Dark pixels are marked on a grid of the disc's box, so each pixel looks only at its own
    // neighbours within kStrokeReach.
    const int width = x1 - x0 + 1;
    std::vector<char> darkAt(static_cast<std::size_t>(width * (y1 - y0 + 1)), 0);
    const auto cell = [&](cv::Point2d p) {
        return static_cast<std::size_t>((cvRound(p.y) - y0) * width + (cvRound(p.x) - x0));
    };
    std::vector<bool> stroke(pixels.size(), false);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const double expected = paper + (ink - paper) * inkShare(shape, pixels[i].at, nullptr);
        const double off = (pixels[i].grey - expected) / (paper - ink);
        const auto d = inkDistances(shape, pixels[i].at);
        if (std::min(d[0], d[1]) < -kStrokeGap && off < -kStrokeShare) darkAt[cell(pixels[i].at)] = 1;
        if (std::min(d[0], d[1]) > 0 && off > kStrokeShare) stroke[i] = true;
    }
    const int reach = static_cast<int>(kStrokeReach);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto d = inkDistances(shape, pixels[i].at);
        if (std::min(d[0], d[1]) >= 0) continue;
        const int x = cvRound(pixels[i].at.x), y = cvRound(pixels[i].at.y);
        for (int dy = -reach; dy <= reach && !stroke[i]; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (dx * dx + dy * dy > kStrokeReach * kStrokeReach || x + dx < x0 || x + dx > x1 || y + dy < y0 ||
                    y + dy > y1)
                    continue;
                if (darkAt[static_cast<std::size_t>((y + dy - y0) * width + (x + dx - x0))] != 0) {
                    stroke[i] = true;
                    break;
                }
            }
        }
    }
    std::vector<Pixel> kept;
    std::size_t clean = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (stroke[i]) continue;
        ++clean;
        const auto d = inkDistances(shape, pixels[i].at);
        if (std::min(std::abs(d[0]), std::abs(d[1])) <= band) kept.push_back(pixels[i]);
    }
    if (kept.size() < 12) return std::nullopt;
    return std::pair{kept, static_cast<double>(clean) / static_cast<double>(inDisc)};
}

// One fit about `centre`, starting from `g`; the share of the disc it used.
std::optional<double> fitAbout(const cv::Mat& grey, Geometry& g, cv::Point2d centre, double radius, double minBlur,
                               double minSpread, double band) {
    auto disc = discPixels(grey, g, centre, radius, band);
    if (!disc) return std::nullopt;
    std::vector<Pixel>& pixels = disc->first;
    auto level = levels(g, pixels);
    if (!level) return std::nullopt;
    std::optional<double> spread;
    for (int step = 0; step < kSteps; ++step) {
        if (step % 2 == 0) {
            reweigh(g, pixels, *level, minSpread, spread);
            level = levels(g, pixels);  // for the new weights
            if (!level) return std::nullopt;
        }
        if (!improve(g, pixels, *level, minBlur)) break;
    }
    if (level->step > -kMinContrast) return std::nullopt;
    return disc->second;
}

// The fit about the guess, then once more about the corner it found.
std::optional<CornerFit> fitTwice(const cv::Mat& grey, const InkCorner& guess, double radius) {
    Geometry g{guess.at,
               {std::atan2(guess.along[0].y, guess.along[0].x), std::atan2(guess.along[1].y, guess.along[1].x)},
               kStartBlur};
    // The first fit blurs the edges at least kStartBlur, so that the guess's error, which can be
    // near a pixel, lies within the edges' slopes and every step finds its way (and weighs the
    // residuals more leniently, as a sharp picture's edges differ from a blurred model's); the
    // second lets the blur be what the picture shows.
    if (!fitAbout(grey, g, guess.at, radius, kStartBlur, kStartSpread, radius)) return std::nullopt;
    const auto used = fitAbout(grey, g, g.at, radius, kMinBlur, kMinSpread, kBand);
    if (!used) return std::nullopt;
    const cv::Point2d u0 = unit(g.angle[0]), u1 = unit(g.angle[1]);
    const double between = std::acos(std::clamp(u0.dot(u1), -1.0, 1.0));
    if (between < kMinAngle || between > CV_PI - kMinAngle) return std::nullopt;
    if (cv::norm(g.at - guess.at) > radius) return std::nullopt;
    return CornerFit{{g.at, {u0, u1}}, g.blur, *used};
}

}  // namespace

std::optional<CornerFit> fitInkCorner(const cv::Mat& grey, const InkCorner& guess, double radius) {
    if (grey.empty() || grey.type() != CV_8UC1) return std::nullopt;
    // Near the frame's edge the disc shrinks to what the frame holds, down to kMinRadius.
    const double room = std::min({guess.at.x, guess.at.y, grey.cols - 1 - guess.at.x, grey.rows - 1 - guess.at.y});
    radius = std::max(std::min(radius, room + 1), kMinRadius);
    auto fit = fitTwice(grey, guess, radius);
    if (!fit) return fit;
    if (fit->certainty < kCleanShare) {
        // A stroke covers much of the disc: the edges beyond it, in a disc twice as wide, tell
        // where they run.
        auto wider = fitTwice(grey, guess, 2 * radius);
        if (!wider) return fit;
        wider->certainty = fit->certainty;
        return wider;
    }
    // A side drawn by hand turns within the disc, so straight edges fitted to it cross off the
    // ink's corner, by about the square of the radius: the fit in half the disc, less a third of
    // how far the whole disc's fit lies from it, cancels that.
    if (radius / 2 >= kMinRadius) {
        const auto half = fitTwice(grey, fit->corner, radius / 2);
        if (half && half->certainty >= kCleanShare)
            fit->corner.at = half->corner.at + (half->corner.at - fit->corner.at) * (1.0 / 3);
    }
    return fit;
}

std::optional<CornerFit> fitInkCornerBetween(const cv::Mat& grey, cv::Point2d at, const EdgeLine& before,
                                             cv::Point2d previous, const EdgeLine& after, cv::Point2d next,
                                             double radius) {
    const auto pointing = [&](const EdgeLine& line, cv::Point2d towards) {
        return line.direction.dot(towards - at) >= 0 ? line.direction : -line.direction;
    };
    return fitInkCorner(grey, {at, {pointing(before, previous), pointing(after, next)}}, radius);
}

}  // namespace camar
