#include "vision/mark_smoothing.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace camar {
namespace {

// The smoothing factor of an exponential filter sampled once a tick at `cutoff` cycles a tick.
double smoothingFactor(double cutoff) { return 1.0 / (1.0 + 1.0 / (2 * std::numbers::pi * cutoff)); }

double meanSide(const MarkQuad& quad) {
    double sum = 0;
    for (std::size_t k = 0; k < 4; ++k) sum += cv::norm(quad[(k + 1) % 4] - quad[k]);
    return sum / 4;
}

// `quad` rotated in its order so its corners lie nearest those of `reference`.
MarkQuad matchedTo(const MarkQuad& quad, const MarkQuad& reference) {
    MarkQuad best = quad;
    double bestSum = std::numeric_limits<double>::infinity();
    for (std::size_t shift = 0; shift < 4; ++shift) {
        MarkQuad turned;
        double sum = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            turned[k] = quad[(k + shift) % 4];
            const cv::Point2f d = turned[k] - reference[k];
            sum += d.dot(d);
        }
        if (sum < bestSum) {
            best = turned;
            bestSum = sum;
        }
    }
    return best;
}

void follow(MarkTrack& track, const MarkQuad& found, const SmoothingTuning& tuning) {
    const MarkQuad matched = matchedTo(found, track.corners);
    double moved = 0;
    for (std::size_t k = 0; k < 4; ++k) moved += cv::norm(matched[k] - track.corners[k]) / 4;
    track.missed = 0;
    if (moved > tuning.jumpFraction * meanSide(track.corners)) {
        track.corners = matched;
        track.speed = 0;
        track.followed = 0;
        return;
    }
    ++track.followed;
    track.speed += smoothingFactor(tuning.speedCutoff) * (moved - track.speed);
    const double cutoff = tuning.minCutoff + tuning.beta * std::max(0.0, track.speed - tuning.restSpeed);
    // A young track takes the plain mean of what it has seen until the filter weighs a new
    // measurement less than the mean would: a fresh track settles as fast as the noise allows.
    const auto factor = static_cast<float>(std::max(smoothingFactor(cutoff), 1.0 / (track.followed + 1)));
    for (std::size_t k = 0; k < 4; ++k) track.corners[k] += (matched[k] - track.corners[k]) * factor;
}

bool inside(const cv::Point2f& p, const MarkQuad& quad) {
    return cv::pointPolygonTest(std::vector<cv::Point2f>(quad.begin(), quad.end()), p, false) >= 0;
}

}  // namespace

std::vector<SteadyMark> steadyMarks(std::vector<MarkTrack>& tracks, const std::vector<MarkQuad>& found, bool single,
                                    const SmoothingTuning& tuning) {
    std::vector<SteadyMark> shown;
    std::vector<bool> claimed(tracks.size(), false);
    std::vector<MarkTrack> started;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const cv::Point2f centre = quadCentre(found[i]);
        std::size_t nearest = tracks.size();
        double nearestDistance = std::numeric_limits<double>::infinity();
        for (std::size_t t = 0; t < tracks.size(); ++t) {
            const double d = cv::norm(quadCentre(tracks[t].corners) - centre);
            if (!claimed[t] && d <= meanSide(tracks[t].corners) && d < nearestDistance) {
                nearest = t;
                nearestDistance = d;
            }
        }
        if (nearest < tracks.size()) {
            claimed[nearest] = true;
            follow(tracks[nearest], found[i], tuning);
            shown.push_back({tracks[nearest].corners, static_cast<int>(i)});
        } else {
            started.push_back({found[i], 0, 0});
            shown.push_back({found[i], static_cast<int>(i)});
        }
    }

    std::vector<MarkTrack> kept;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        MarkTrack& track = tracks[t];
        if (claimed[t]) {
            kept.push_back(track);
            continue;
        }
        bool covered = single && !found.empty();
        for (const MarkQuad& quad : found) covered = covered || inside(quadCentre(track.corners), quad);
        if (covered || ++track.missed > tuning.hold) continue;
        kept.push_back(track);
        shown.push_back({track.corners, -1});
    }
    kept.insert(kept.end(), started.begin(), started.end());
    tracks = std::move(kept);
    return shown;
}

}  // namespace camar
