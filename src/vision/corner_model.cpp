#include "vision/corner_model.h"

#include "vision/corner_shape.h"
#include "vision/edge_line.h"
#include "vision/stroke_corner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace camar {
namespace {

constexpr double kMinRadius = 4;
constexpr double kStartBlur = 1.0;
constexpr double kStrokeMargin = 2.0;  // pixels from the edges beyond which a pixel shows a level
constexpr double kStrokeShare = 0.5;   // of the contrast a stroke darkens the paper by, at least
constexpr double kStrokeGap = 1.0;     // pixels out from the guessed edges a stroke's dark pixels lie at least
constexpr double kStrokeReach = 2.1;   // pixels about a stroke's dark pixels its blurred edge reaches
constexpr double kMinInFrame = 0.6;
constexpr int kSteps = 8;
// Pixels: once the first fit has found the edges, the second uses only the pixels this near
// either of them (the flat paper and ink farther off tell it nothing more than the levels).
constexpr double kBand = 3.5;
constexpr double kStartSpread = 0.2;  // the same while the first fit holds the blur at kStartBlur
constexpr double kCleanShare = 0.85;  // of the disc a fit uses for the disc to count as clean
// Pixels: a clean fit whose corner the sensor's noise leaves less sure than this (in shade, or on
// a small mark, whose disc is small) is made once more in a disc twice as wide. In good light a
// mark of any size is surer, and most of its fits are sure to half of this.
constexpr double kSureEnough = 0.07;
constexpr double kMinAngle = 15 * CV_PI / 180;

using ink::Geometry;
using ink::kMaxBlur;
using ink::kMinBlur;
using ink::kMinContrast;
using ink::kMinSpread;
using ink::kNormal;
using ink::kParams;
using ink::kSettled;
using ink::kTukey;
using ink::Pixel;
using ink::Reading;
using ink::Shape;
using ink::unit;

// The paper's level and the ink's less the paper's that fit the pixels best for the geometry they
// were read at, and the weighted sum of squared residuals they leave.
struct Levels {
    double paper;
    double step;  // ink less paper
    double cost;
};

// The weighted sums over the pixels the levels are worked out from, added up one pixel at a time.
class LevelSums {
public:
    void add(const Pixel& p, double f) {
        const double w = p.weight;
        sw += w;
        sf += w * f;
        sff += w * f * f;
        sg += w * p.grey;
        sfg += w * f * p.grey;
        sgg += w * p.grey * p.grey;
    }

    std::optional<Levels> levels() const {
        const double det = sw * sff - sf * sf;
        if (det <= 1e-9 * sw * sw) return std::nullopt;
        const double step = (sw * sfg - sf * sg) / det;
        const double paper = (sg - step * sf) / sw;
        // The sum of w (grey - paper - step f)^2, expanded into the sums.
        const double cost =
            sgg - 2 * paper * sg - 2 * step * sfg + paper * paper * sw + 2 * paper * step * sf + step * step * sff;
        return Levels{paper, step, std::max(0.0, cost)};
    }

private:
    double sw = 0, sf = 0, sff = 0, sg = 0, sfg = 0, sgg = 0;
};

std::optional<Levels> levels(const std::vector<Pixel>& pixels, const std::vector<Reading>& readings) {
    LevelSums sums;
    for (std::size_t i = 0; i < pixels.size(); ++i) sums.add(pixels[i], readings[i].share);
    return sums.levels();
}

// Every pixel's reading for the shape, into `readings`, and the levels for it.
std::optional<Levels> readLevels(const Shape& shape, const std::vector<Pixel>& pixels, std::vector<Reading>& readings) {
    readings.resize(pixels.size());
    LevelSums sums;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        readings[i] = shape.read(pixels[i].at);
        sums.add(pixels[i], readings[i].share);
    }
    return sums.levels();
}

// A pixel of the disc as the strokes are looked for.
struct DiscPixel {
    Pixel pixel;
    std::array<double, 2> distances;  // into the ink (Shape::distances)
    Reading reading;
    bool stroke = false;
};

// The order a disc's pixels are gathered in: by row, then along it.
bool byRow(cv::Point a, cv::Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

// Room for the fits about one corner, allocated once for all of them.
struct Workspace {
    std::vector<DiscPixel> disc;
    std::vector<double> paperSide, inkSide, sizes;
    std::vector<char> darkAt;
    std::vector<Pixel> pixels;         // the fit's
    std::vector<Reading> held, tried;  // their readings at the fit's geometry and at a step it tries
    // The pixels the last disc took for strokes, and those a disc is to leave out as well, both
    // in row order (byRow): the fit in half the disc leaves out the whole disc's, as the few
    // pixels it holds of a stroke that joins a side near the corner can be too few, or too near
    // the edges, to tell apart.
    std::vector<cv::Point> struck, leaveOut;
};

// Tukey's biweight of every pixel's residual, scaled by their robust spread (worked out on the
// first call of a fit and kept in `spread`); the levels for the new weights.
std::optional<Levels> reweigh(Workspace& work, const Levels& level, double minSpread, std::optional<double>& spread) {
    std::vector<Pixel>& pixels = work.pixels;
    const auto residual = [&](std::size_t i) { return pixels[i].grey - level.paper - level.step * work.held[i].share; };
    if (!spread) {
        work.sizes.resize(pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) work.sizes[i] = std::abs(residual(i));
        spread = std::max(minSpread * std::abs(level.step), 1.4826 * medianInPlace(work.sizes));
    }
    LevelSums sums;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const double u = residual(i) / (kTukey * *spread);
        pixels[i].weight = ink::tukeyWeight(u);
        sums.add(pixels[i], work.held[i].share);
    }
    return sums.levels();
}

// Solves normal x = right, in place of `right`, by Cholesky's decomposition of the symmetric
// `normal` (its upper triangle read); false when it is not positive definite. Written out for the
// fit's few parameters: OpenCV's general solver costs several times as much on a matrix this small.
bool solveCholesky(const cv::Matx<double, kParams, kParams>& normal, cv::Vec<double, kParams>& right) {
    cv::Matx<double, kParams, kParams> lower;  // L, with L L^T = normal
    for (int i = 0; i < kParams; ++i) {
        for (int j = 0; j <= i; ++j) {
            double sum = normal(j, i);
            for (int k = 0; k < j; ++k) sum -= lower(i, k) * lower(j, k);
            if (j < i) {
                lower(i, j) = sum / lower(j, j);
            } else {
                // The bound OpenCV's decomposition holds a pivot to.
                if (sum < std::numeric_limits<double>::epsilon()) return false;
                lower(i, i) = std::sqrt(sum);
            }
        }
    }
    for (int i = 0; i < kParams; ++i) {  // L y = right
        for (int k = 0; k < i; ++k) right(i) -= lower(i, k) * right(k);
        right(i) /= lower(i, i);
    }
    for (int i = kParams - 1; i >= 0; --i) {  // L^T x = y
        for (int k = i + 1; k < kParams; ++k) right(i) -= lower(k, i) * right(k);
        right(i) /= lower(i, i);
    }
    return true;
}

// The normal equations of the model's grey at the workspace's pixels and readings (those of
// `shape`), upper triangle only, and their gradient; the step, a factor of every residual's slope,
// goes in after the sums. A pixel beyond the density's reach of both edges has no slope.
struct NormalSums {
    cv::Matx<double, kParams, kParams> normal = cv::Matx<double, kParams, kParams>::zeros();
    cv::Vec<double, kParams> gradient = cv::Vec<double, kParams>::all(0);
    double weights = 0;
};

NormalSums normalSums(const Shape& shape, const Workspace& work, const Levels& level) {
    NormalSums out;
    for (std::size_t k = 0; k < work.pixels.size(); ++k) {
        const Pixel& p = work.pixels[k];
        const Reading& reading = work.held[k];
        out.weights += p.weight;
        if (p.weight == 0 || (reading.pa == 0 && reading.pb == 0)) continue;
        const auto slope = shape.slope(p.at, reading);
        const double r = p.grey - level.paper - level.step * reading.share;
        for (int i = 0; i < kParams; ++i) {
            const double weighed = p.weight * slope[static_cast<std::size_t>(i)];
            out.gradient(i) += weighed * r;
            for (int j = i; j < kParams; ++j) out.normal(i, j) += weighed * slope[static_cast<std::size_t>(j)];
        }
    }
    const double step2 = level.step * level.step;
    for (int i = 0; i < kParams; ++i) {
        out.gradient(i) *= level.step;
        for (int j = i; j < kParams; ++j) out.normal(i, j) *= step2;
    }
    return out;
}

// One Gauss-Newton step (levels held), halved until the cost falls; false when none does or the
// corner has settled. The weights are renewed every other step. `shape` and the workspace's
// readings are kept those of `g`.
bool improve(Geometry& g, Shape& shape, Workspace& work, Levels& level, double minBlur) {
    NormalSums sums = normalSums(shape, work, level);
    cv::Matx<double, kParams, kParams>& normal = sums.normal;
    cv::Vec<double, kParams>& delta = sums.gradient;
    for (int i = 0; i < kParams; ++i) normal(i, i) *= 1.0001;
    // Solved in place: delta holds the gradient until then.
    if (!solveCholesky(normal, delta)) return false;
    const double before = level.cost;
    for (double scale = 1; scale > 1e-3; scale /= 2) {
        Geometry next = g;
        next.at += cv::Point2d(delta(0), delta(1)) * scale;
        next.angle[0] += delta(2) * scale;
        next.angle[1] += delta(3) * scale;
        next.blur = std::clamp(g.blur + delta(4) * scale, minBlur, kMaxBlur);
        const Shape nextShape(next);
        const auto nextLevel = readLevels(nextShape, work.pixels, work.tried);
        if (nextLevel && nextLevel->cost < before) {
            // Settled once the corner moves by less than kSettled.
            const bool moving = cv::norm(next.at - g.at) >= kSettled;
            g = next;
            shape = nextShape;
            level = *nextLevel;
            std::swap(work.held, work.tried);
            return moving;
        }
    }
    return false;
}

// The disc's pixels about `centre` within `band` of either edge, less the strokes the shape
// shows, into the workspace's pixels with their readings; the share of the disc the strokes leave.
std::optional<double> discPixels(const cv::Mat& grey, const Shape& shape, cv::Point2d centre, double radius,
                                 double band, Workspace& work) {
    const int x0 = static_cast<int>(std::ceil(centre.x - radius)), x1 = static_cast<int>(std::floor(centre.x + radius));
    const int y0 = static_cast<int>(std::ceil(centre.y - radius)), y1 = static_cast<int>(std::floor(centre.y + radius));
    std::vector<DiscPixel>& disc = work.disc;
    disc.clear();
    disc.reserve(static_cast<std::size_t>((x1 - x0 + 1) * (y1 - y0 + 1)));
    int inDisc = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const cv::Point2d p(x, y);
            if ((p - centre).dot(p - centre) > radius * radius) continue;
            ++inDisc;
            if (x < 0 || y < 0 || x >= grey.cols || y >= grey.rows) continue;
            disc.push_back({{p, static_cast<double>(grey.at<uchar>(y, x))}, shape.distances(p), shape.read(p)});
        }
    }
    if (static_cast<double>(disc.size()) < kMinInFrame * inDisc || disc.size() < 12) return std::nullopt;
    const auto inside = [](const DiscPixel& p) { return std::min(p.distances[0], p.distances[1]); };
    // The levels: the medians of the pixels clearly on either side of the edges. A small disc (a
    // corner near the frame's edge) holds few pixels that far inside the ink, so there the margin
    // is a third of the radius.
    const double margin = std::min(kStrokeMargin, radius / 3);
    work.paperSide.clear();
    work.inkSide.clear();
    for (const DiscPixel& p : disc) {
        if (inside(p) < -margin) work.paperSide.push_back(p.pixel.grey);
        if (inside(p) > margin) work.inkSide.push_back(p.pixel.grey);
    }
    if (work.paperSide.empty() || work.inkSide.empty()) return std::nullopt;
    const double paper = medianInPlace(work.paperSide), ink = medianInPlace(work.inkSide);
    if (paper - ink < kMinContrast) return std::nullopt;
    // A pixel on the paper's side darker than the model puts it by more than kStrokeShare of the
    // contrast is a stroke's, and so are its neighbours on that side; one on the ink's side
    // lighter by as much is a gap in the ink.
    // Dark pixels are marked on a grid of the disc's box, so each pixel looks only at its own
    // neighbours within kStrokeReach.
    const int width = x1 - x0 + 1;
    work.darkAt.assign(static_cast<std::size_t>(width * (y1 - y0 + 1)), 0);
    const auto cell = [&](int x, int y) { return static_cast<std::size_t>((y - y0) * width + (x - x0)); };
    bool anyDark = false;
    for (DiscPixel& p : disc) {
        const double expected = paper + (ink - paper) * p.reading.share;
        const double off = (p.pixel.grey - expected) / (paper - ink);
        if (inside(p) < -kStrokeGap && off < -kStrokeShare) {
            work.darkAt[cell(cvRound(p.pixel.at.x), cvRound(p.pixel.at.y))] = 1;
            anyDark = true;
        }
        if (inside(p) > 0 && off > kStrokeShare) p.stroke = true;
    }
    const int reach = static_cast<int>(kStrokeReach);
    for (DiscPixel& p : disc) {
        if (!anyDark || inside(p) >= 0) continue;
        const int x = cvRound(p.pixel.at.x), y = cvRound(p.pixel.at.y);
        for (int dy = -reach; dy <= reach && !p.stroke; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (dx * dx + dy * dy > kStrokeReach * kStrokeReach || x + dx < x0 || x + dx > x1 || y + dy < y0 ||
                    y + dy > y1)
                    continue;
                if (work.darkAt[cell(x + dx, y + dy)] != 0) {
                    p.stroke = true;
                    break;
                }
            }
        }
    }
    const auto leftOut = [&](cv::Point at) {
        return std::binary_search(work.leaveOut.begin(), work.leaveOut.end(), at, byRow);
    };
    work.struck.clear();
    work.pixels.clear();
    work.held.clear();
    work.pixels.reserve(disc.size());
    work.held.reserve(disc.size());
    std::size_t clean = 0;
    for (const DiscPixel& p : disc) {
        const cv::Point at(cvRound(p.pixel.at.x), cvRound(p.pixel.at.y));
        if (p.stroke || leftOut(at)) {
            work.struck.push_back(at);
            continue;
        }
        ++clean;
        if (std::min(std::abs(p.distances[0]), std::abs(p.distances[1])) > band) continue;
        work.pixels.push_back(p.pixel);
        work.held.push_back(p.reading);
    }
    if (work.pixels.size() < 12) return std::nullopt;
    return static_cast<double>(clean) / static_cast<double>(inDisc);
}

// The standard error of the corner of `shape` (pixels, along the direction it is least sure of):
// from the inverse of the normal equations at the fit's end, scaled by the residuals' weighted
// variance.
double cornerUnsure(const Shape& shape, const Workspace& work, const Levels& level) {
    NormalSums sums = normalSums(shape, work, level);
    for (int i = 0; i < kParams; ++i) {
        for (int j = 0; j < i; ++j) sums.normal(i, j) = sums.normal(j, i);
    }
    bool inverted = false;
    const auto inverse = sums.normal.inv(cv::DECOMP_CHOLESKY, &inverted);
    if (!inverted) return std::numeric_limits<double>::infinity();
    const double variance = level.cost / std::max(1.0, sums.weights - kParams);
    return std::sqrt(variance * ink::largerCornerVariance(inverse(0, 0), inverse(0, 1), inverse(1, 1)));
}

// One fit about `centre`, starting from `g`; the share of the disc it used. With `unsure`, the
// corner's standard error there (cornerUnsure), worked out only for a clean fit: only a clean
// corner is judged by it, and it costs a pass over the pixels.
std::optional<double> fitAbout(const cv::Mat& grey, Geometry& g, cv::Point2d centre, double radius, double minBlur,
                               double minSpread, double band, Workspace& work, double* unsure = nullptr) {
    Shape shape(g);
    const auto clean = discPixels(grey, shape, centre, radius, band, work);
    if (!clean) return std::nullopt;
    auto level = levels(work.pixels, work.held);
    if (!level) return std::nullopt;
    std::optional<double> spread;
    for (int step = 0; step < kSteps; ++step) {
        if (step % 2 == 0) {
            level = reweigh(work, *level, minSpread, spread);
            if (!level) return std::nullopt;
        }
        if (!improve(g, shape, work, *level, minBlur)) break;
    }
    if (level->step > -kMinContrast) return std::nullopt;
    if (unsure && *clean >= kCleanShare) *unsure = cornerUnsure(shape, work, *level);
    return clean;
}

// Pixels from `p` to the frame's nearest edge.
double roomAbout(const cv::Mat& grey, cv::Point2d p) {
    return std::min({p.x, p.y, grey.cols - 1 - p.x, grey.rows - 1 - p.y});
}

// The fit about the guess, then once more about the corner it found.
std::optional<CornerFit> fitTwice(const cv::Mat& grey, const InkCorner& guess, double radius, Workspace& work) {
    Geometry g{guess.at,
               {std::atan2(guess.along[0].y, guess.along[0].x), std::atan2(guess.along[1].y, guess.along[1].x)},
               kStartBlur};
    // The first fit blurs the edges at least kStartBlur, so that the guess's error, which can be
    // near a pixel, lies within the edges' slopes and every step finds its way (and weighs the
    // residuals more leniently, as a sharp picture's edges differ from a blurred model's); the
    // second lets the blur be what the picture shows.
    if (!fitAbout(grey, g, guess.at, radius, kStartBlur, kStartSpread, radius, work)) return std::nullopt;
    double unsure = std::numeric_limits<double>::infinity();
    const auto used = fitAbout(grey, g, g.at, radius, kMinBlur, kMinSpread, kBand, work, &unsure);
    if (!used) return std::nullopt;
    const cv::Point2d u0 = unit(g.angle[0]), u1 = unit(g.angle[1]);
    const double between = std::acos(std::clamp(u0.dot(u1), -1.0, 1.0));
    if (between < kMinAngle || between > CV_PI - kMinAngle) return std::nullopt;
    if (cv::norm(g.at - guess.at) > radius) return std::nullopt;
    CornerFit fit{{g.at, {u0, u1}}, g.blur, *used, g.at};
    fit.unsure = unsure;
    return fit;
}

}  // namespace

std::optional<CornerFit> fitInkCorner(const cv::Mat& grey, const InkCorner& guess, double radius) {
    if (grey.empty() || grey.type() != CV_8UC1) return std::nullopt;
    // Near the frame's edge the disc shrinks to what the frame holds, down to kMinRadius.
    radius = std::max(std::min(radius, roomAbout(grey, guess.at) + 1), kMinRadius);
    Workspace work;
    auto fit = fitTwice(grey, guess, radius, work);
    if (!fit) return fit;
    fit->radius = radius;
    if (fit->certainty < kCleanShare) {
        // A stroke covers much of the disc: the edges beyond it, in a disc twice as wide, tell
        // where they run.
        auto wider = fitTwice(grey, guess, 2 * radius, work);
        if (!wider) return fit;
        wider->certainty = fit->certainty;
        wider->radius = radius;
        wider->covered = true;
        return wider;
    }
    // A side drawn by hand turns within the disc, so straight edges fitted to it cross off the
    // ink's corner, by about the square of the radius: the fit in half the disc, less a third of
    // how far the whole disc's fit lies from it, cancels that.
    if (radius / 2 >= kMinRadius) {
        work.leaveOut = work.struck;
        const auto half = fitTwice(grey, fit->corner, radius / 2, work);
        if (half && half->certainty >= kCleanShare) {
            fit->corner.at = half->corner.at + (half->corner.at - fit->corner.at) * (1.0 / 3);
            fit->unsure = std::hypot(half->unsure * 4 / 3, fit->unsure / 3);
        }
    }
    fit->edgesMeet = fit->corner.at;
    return fit;
}

CornerFit refitTurned(const cv::Mat& grey, CornerFit fit, double turnReach) {
    // The sides' turns show only in a disc that reaches well past them. A clean fit the sensor's
    // noise leaves sure of its corner is kept as it is: there the wider disc would cost several
    // times the rest of the fit for little.
    if (!fit.covered) {
        if (fit.unsure < kSureEnough) return fit;
        if (const auto turned = cornerWithStrokes(grey, fit, 2 * fit.radius, turnReach)) fit.corner.at = *turned;
        return fit;
    }
    // Under strokes the turned model is fitted about the straight model's corner in the fit's own
    // disc, and started from the fit's corner as well: the fit's corner, which the strokes pull off
    // (outwards, most of all where the frame's edge cuts its disc), counts some of the mark's own
    // ink among the pixels the strokes are started from. Where the turned model does not hold, the
    // straight one stands.
    const auto straight = cornerWithStrokes(grey, fit, fit.radius, 0);
    CornerFit about = fit;
    if (straight) about.corner.at = *straight;
    auto under = cornerWithStrokes(grey, about, 2 * fit.radius, turnReach,
                                   straight ? std::optional<cv::Point2d>(fit.corner.at) : std::nullopt);
    if (!under) under = straight;
    if (under) fit.corner.at = *under;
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
