#include "vision/mark_looks.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace camar {
namespace {

constexpr double kMostCoveredToLearn = 0.005;
constexpr double kStillShare = 0.05;  // of the side: how far a still mark's corners move at most
constexpr double kStillPixels = 3.0;  // ... or this, if more
constexpr int kForget = 30;           // ticks

// The look `mark` continues among those not yet claimed: nearest by centre, within its mean side.
std::size_t continuedLook(const std::vector<MarkLook>& looks, const std::vector<bool>& claimed,
                          const MarkQuad& corners) {
    std::size_t nearest = looks.size();
    double nearestDistance = std::numeric_limits<double>::infinity();
    const cv::Point2f centre = quadCentre(corners);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const double d = cv::norm(quadCentre(looks[i].corners) - centre);
        if (!claimed[i] && d <= meanSide(looks[i].corners) && d < nearestDistance) {
            nearest = i;
            nearestDistance = d;
        }
    }
    return nearest;
}

bool stillSince(const MarkQuad& corners, const MarkQuad& before) {
    std::array<double, 4> moves{};
    for (std::size_t k = 0; k < 4; ++k) moves[k] = cv::norm(corners[k] - before[k]);
    std::sort(moves.begin(), moves.end());
    return (moves[1] + moves[2]) / 2 <= std::max(kStillPixels, kStillShare * meanSide(corners));
}

}  // namespace

std::vector<MarkCover> coverMarks(const cv::Mat& frame, const std::vector<ShownMark>& marks,
                                  std::vector<MarkLook>& looks) {
    std::vector<MarkCover> covers;
    std::vector<bool> claimed(looks.size(), false);
    for (const ShownMark& mark : marks) {
        std::size_t i = continuedLook(looks, claimed, mark.corners);
        if (i == looks.size()) {
            looks.push_back({mark.corners, {}, {}, 0});
            claimed.push_back(false);
        }
        claimed[i] = true;
        MarkLook& look = looks[i];
        const std::size_t shift = nearestRotation(mark.corners, look.corners);
        MarkQuad corners;
        for (std::size_t k = 0; k < 4; ++k) corners[k] = mark.corners[(k + shift) % 4];
        MarkCover cover = findCover(frame, corners, &look);
        if (mark.whole && cover.share <= kMostCoveredToLearn && stillSince(corners, look.corners)) {
            learnLook(look, frame, corners, cover);
        } else {
            look.corners = corners;
        }
        look.missed = 0;
        covers.push_back(std::move(cover));
    }
    std::vector<MarkLook> kept;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (claimed[i] || ++looks[i].missed <= kForget) kept.push_back(std::move(looks[i]));
    }
    looks = std::move(kept);
    return covers;
}

void keepCoverInFront(cv::Mat& frame, const cv::Mat& before, const MarkCover& cover) {
    if (cover.mask.empty() || cv::countNonZero(cover.mask) == 0) return;
    cv::Mat alpha, soft;
    cover.mask.convertTo(alpha, CV_32F, 1.0 / 255);
    cv::GaussianBlur(alpha, soft, {5, 5}, 1.0);
    cv::max(alpha, soft, alpha);
    cv::Mat alpha3, shown, kept;
    cv::merge(std::vector<cv::Mat>{alpha, alpha, alpha}, alpha3);
    frame(cover.rect).convertTo(shown, CV_32FC3);
    before.convertTo(kept, CV_32FC3);
    const cv::Mat blended = shown + (kept - shown).mul(alpha3);
    blended.convertTo(frame(cover.rect), CV_8UC3);
}

}  // namespace camar
