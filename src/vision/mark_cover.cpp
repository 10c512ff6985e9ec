#include "vision/mark_cover.h"

#include "vision/edge_line.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace camar {
namespace {

constexpr int kSide = MarkLook::kSide;
constexpr double kPaperFrom = 0.30;         // of the square from each edge: the interior's paper beyond it
constexpr float kLearnt = 2;                // ticks a pixel must have been learnt in to be the look's
constexpr float kMemory = 16;               // ticks the running mean spans at most
constexpr float kLeastShade = 0.4f;         // the darkest shadow still taken for the mark under it
constexpr float kHueTolerance = 0.03f;      // a channel's share of the three off the mark's own
constexpr float kHueNoise = 12.0f;          // grey levels of noise in the sum of the three channels
constexpr double kTolerance = 18;           // grey levels a channel may lie outside the mark's own
constexpr double kToleranceShare = 0.1;     // of the paper's level, when more
constexpr double kOpeningShare = 1.0 / 60;  // of the mark's side: the morphology's square

// The square's corners on its pixels' outer edges, clockwise from the top left.
const std::array<cv::Point2f, 4> kSquare{
    {{-0.5F, -0.5F}, {kSide - 0.5F, -0.5F}, {kSide - 0.5F, kSide - 0.5F}, {-0.5F, kSide - 0.5F}}};

cv::Mat squareToFrame(const MarkQuad& corners, cv::Point origin) {
    MarkQuad local;
    for (std::size_t k = 0; k < 4; ++k) local[k] = corners[k] - cv::Point2f(origin);
    return cv::getPerspectiveTransform(kSquare.data(), local.data());
}

// The frame seen in the look's square, with where the frame reaches (255) and where it does not.
struct SquareView {
    cv::Mat colour;  // CV_32FC3
    cv::Mat valid;   // 8-bit
};

SquareView viewInSquare(const cv::Mat& frame, const MarkQuad& corners) {
    const cv::Mat toFrame = squareToFrame(corners, {});
    SquareView view;
    cv::Mat seen;
    cv::warpPerspective(frame, seen, toFrame, {kSide, kSide}, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    seen.convertTo(view.colour, CV_32FC3);
    // A mark whose corners all lie in the frame lies wholly in it: every pixel of the square is seen.
    const bool inFrame = std::all_of(corners.begin(), corners.end(), [&](const cv::Point2f& p) {
        return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(frame.cols - 1) &&
               p.y <= static_cast<float>(frame.rows - 1);
    });
    view.valid.create(kSide, kSide, CV_8UC1);
    if (inFrame) {
        view.valid.setTo(255);
        return view;
    }
    const cv::Matx33d h(toFrame);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const cv::Vec3d p = h * cv::Vec3d(x, y, 1);
            const double fx = p[0] / p[2], fy = p[1] / p[2];
            view.valid.at<uchar>(y, x) =
                p[2] > 0 && fx >= 0 && fy >= 0 && fx <= frame.cols - 1 && fy <= frame.rows - 1 ? 255 : 0;
        }
    }
    return view;
}

// The mean colours of the darkest and the lightest tenth of the mark's pixels.
struct Levels {
    cv::Vec3f ink, paper;
};

Levels levelsOf(const cv::Mat& pixels, const cv::Mat& inside) {
    cv::Mat grey;
    cv::cvtColor(pixels, grey, cv::COLOR_BGR2GRAY);
    std::array<int, 256> histogram{};
    int count = 0;
    for (int y = 0; y < grey.rows; ++y) {
        for (int x = 0; x < grey.cols; ++x) {
            if (inside.at<uchar>(y, x) == 0) continue;
            ++histogram[grey.at<uchar>(y, x)];
            ++count;
        }
    }
    const auto percentile = [&](double share) {
        int seen = 0;
        for (int v = 0; v < 256; ++v) {
            seen += histogram[static_cast<std::size_t>(v)];
            if (seen >= share * count) return v;
        }
        return 255;
    };
    const int dark = percentile(0.1), light = percentile(0.9);
    const auto meanWhere = [&](cv::Mat selected) {
        cv::bitwise_and(selected, inside, selected);
        const cv::Scalar m = cv::mean(pixels, selected);
        return cv::Vec3f(static_cast<float>(m[0]), static_cast<float>(m[1]), static_cast<float>(m[2]));
    };
    return {meanWhere(grey <= dark), meanWhere(grey >= light)};
}

// The model of a dark frame around a light interior, in the look's square: the least and the
// most of the mark's own colours at each pixel. A frame drawn by hand varies in thickness: its
// part of the square may show ink or paper.
void frameModel(const Levels& levels, cv::Mat& low, cv::Mat& high) {
    low.create(kSide, kSide, CV_32FC3);
    high.create(kSide, kSide, CV_32FC3);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double in = (std::min({x, y, kSide - 1 - x, kSide - 1 - y}) + 0.5) / kSide;
            low.at<cv::Vec3f>(y, x) = in >= kPaperFrom ? levels.paper : levels.ink;
            high.at<cv::Vec3f>(y, x) = levels.paper;
        }
    }
}

float grey(const cv::Vec3f& c) { return (c[0] + c[1] + c[2]) / 3; }

// The light's change since the look was learnt: the median ratio of the frame's grey level to
// the look's over the look's learnt light pixels (lighter than their median); 1 when there are
// none.
float lightGain(const MarkLook& look, const SquareView& view) {
    std::vector<double> levels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (look.weight.at<float>(y, x) >= kLearnt) levels.push_back(grey(look.colour.at<cv::Vec3f>(y, x)));
        }
    }
    if (levels.empty()) return 1;
    const double light = medianInPlace(levels);
    std::vector<double> ratios;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float own = grey(look.colour.at<cv::Vec3f>(y, x));
            if (look.weight.at<float>(y, x) >= kLearnt && own >= light && own > 0 && view.valid.at<uchar>(y, x) != 0)
                ratios.push_back(grey(view.colour.at<cv::Vec3f>(y, x)) / own);
        }
    }
    return ratios.empty() ? 1.0F : static_cast<float>(medianInPlace(ratios));
}

// The mark's own colours at each pixel of the square: the look's where it has learnt them
// (the least and the most within a pixel, times the light's gain), the frame model's elsewhere.
void ownColours(const MarkLook* look, const cv::Mat& frame, const MarkQuad& corners, const Levels& levels, cv::Mat& low,
                cv::Mat& high) {
    frameModel(levels, low, high);
    if (look == nullptr || look->colour.empty()) return;
    const float gain = lightGain(*look, viewInSquare(frame, corners));
    cv::Mat least, most;
    const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, {3, 3});
    cv::erode(look->colour, least, square);
    cv::dilate(look->colour, most, square);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (look->weight.at<float>(y, x) < kLearnt) continue;
            low.at<cv::Vec3f>(y, x) = least.at<cv::Vec3f>(y, x) * gain;
            high.at<cv::Vec3f>(y, x) = most.at<cv::Vec3f>(y, x) * gain;
        }
    }
}

// Whether `seen` is one of the colours from `low` to `high`, in any shade from kLeastShade to 1
// (or brighter than `high`: a highlight, more light), and of their hue: each channel's share of the three lies within
// those of `low` and `high`, give or take kHueTolerance and the noise's share at the pixel's level (a shadow darkens
// the mark without changing its hue; skin, however dark, is redder than ink or paper).
bool ownColour(const cv::Vec3b& seen, const cv::Vec3f& low, const cv::Vec3f& high, float tolerance) {
    const float lowSum = low[0] + low[1] + low[2], highSum = high[0] + high[1] + high[2];
    const auto sum = static_cast<float>(seen[0] + seen[1] + seen[2]);
    const float shade = highSum > 0 ? std::clamp(sum / highSum, kLeastShade, 1.0F) : 1.0F;
    const float hueTolerance = kHueTolerance + kHueNoise / std::max(sum, 1.0F);
    for (int c = 0; c < 3; ++c) {
        const auto value = static_cast<float>(seen[c]);
        if (value < low[c] * shade - tolerance || (sum < highSum && value > high[c] * shade + tolerance)) return false;
        if (lowSum <= 0 || highSum <= 0 || sum <= 0) continue;
        const float lowHue = low[c] / lowSum, highHue = high[c] / highSum, hue = value / sum;
        if (hue < std::min(lowHue, highHue) - hueTolerance || hue > std::max(lowHue, highHue) + hueTolerance)
            return false;
    }
    return true;
}

}  // namespace

MarkCover findCover(const cv::Mat& frame, const MarkQuad& corners, const MarkLook* look) {
    MarkCover cover;
    if (frame.empty() || frame.type() != CV_8UC3 || !isConvexClockwise(corners)) return cover;
    const cv::Rect rect = cv::boundingRect(std::vector<cv::Point2f>(corners.begin(), corners.end())) &
                          cv::Rect(0, 0, frame.cols, frame.rows);
    if (rect.empty()) return cover;
    cover.rect = rect;
    const cv::Mat pixels = frame(rect);

    // Pixel centres inside the quadrilateral, drawn at a sixteenth of a pixel.
    constexpr int kShift = 4;
    std::vector<cv::Point> outline;
    for (const cv::Point2f& p : corners)
        outline.emplace_back(cvRound((p.x - static_cast<float>(rect.x)) * (1 << kShift)),
                             cvRound((p.y - static_cast<float>(rect.y)) * (1 << kShift)));
    cv::Mat inside = cv::Mat::zeros(rect.size(), CV_8UC1);
    cv::fillConvexPoly(inside, outline, cv::Scalar(255), cv::LINE_8, kShift);
    const int insideCount = cv::countNonZero(inside);
    cover.mask = cv::Mat::zeros(rect.size(), CV_8UC1);
    if (insideCount == 0) return cover;

    const Levels levels = levelsOf(pixels, inside);
    cv::Mat low, high;
    ownColours(look, frame, corners, levels, low, high);
    // Each pixel takes the own colours of the square's pixel its centre falls in: they are the
    // least and the most about it already, so no interpolation is needed.
    const cv::Matx33d toSquare = cv::Matx33d(squareToFrame(corners, rect.tl())).inv();
    const auto tolerance = static_cast<float>(std::max(kTolerance, kToleranceShare * grey(levels.paper)));
    // Each pixel judged with its neighbours' mean: the sensor's noise, which would scatter the hue
    // of dark pixels, is smoothed, a finger's pixels are not.
    cv::Mat smooth;
    cv::blur(pixels, smooth, {3, 3});
    for (int y = 0; y < rect.height; ++y) {
        const auto* seen = smooth.ptr<cv::Vec3b>(y);
        const auto* in = inside.ptr<uchar>(y);
        auto* covered = cover.mask.ptr<uchar>(y);
        for (int x = 0; x < rect.width; ++x) {
            if (in[x] == 0) continue;
            const cv::Vec3d p = toSquare * cv::Vec3d(x, y, 1);
            const int sx = std::clamp(cvRound(p[0] / p[2]), 0, kSide - 1);
            const int sy = std::clamp(cvRound(p[1] / p[2]), 0, kSide - 1);
            if (!ownColour(seen[x], low.at<cv::Vec3f>(sy, sx), high.at<cv::Vec3f>(sy, sx), tolerance)) covered[x] = 255;
        }
    }
    const int side = std::max(3, 2 * static_cast<int>(meanSide(corners) * kOpeningShare / 2) + 1);
    const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, {side, side});
    cv::morphologyEx(cover.mask, cover.mask, cv::MORPH_OPEN, square);
    cv::morphologyEx(cover.mask, cover.mask, cv::MORPH_CLOSE, square);
    cv::bitwise_and(cover.mask, inside, cover.mask);
    cover.share = static_cast<double>(cv::countNonZero(cover.mask)) / insideCount;
    return cover;
}

void learnLook(MarkLook& look, const cv::Mat& frame, const MarkQuad& corners, const MarkCover& cover) {
    look.corners = corners;
    if (frame.empty() || frame.type() != CV_8UC3 || !isConvexClockwise(corners)) return;
    if (look.colour.empty()) {
        look.colour = cv::Mat::zeros(kSide, kSide, CV_32FC3);
        look.weight = cv::Mat::zeros(kSide, kSide, CV_32F);
    }
    SquareView view = viewInSquare(frame, corners);
    if (!cover.mask.empty()) {
        // What covers the mark, a pixel wider, is not learnt.
        cv::Mat covered;
        cv::warpPerspective(cover.mask, covered, squareToFrame(corners, cover.rect.tl()).inv(), {kSide, kSide},
                            cv::INTER_NEAREST, cv::BORDER_CONSTANT);
        cv::dilate(covered, covered, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
        view.valid.setTo(0, covered);
    }
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (view.valid.at<uchar>(y, x) == 0) continue;
            float& w = look.weight.at<float>(y, x);
            w = std::min(w + 1, kMemory);
            cv::Vec3f& c = look.colour.at<cv::Vec3f>(y, x);
            c += (view.colour.at<cv::Vec3f>(y, x) - c) * (1 / w);
        }
    }
}

}  // namespace camar
