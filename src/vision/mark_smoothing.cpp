#include "vision/mark_smoothing.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace camar {
namespace {

// The least share of its usual weight a corner's measurement gets, however uncertain: the track
// still follows it, slowly.
constexpr double kLeastTrust = 0.1;

constexpr double kFreeMove = 0.5;  // pixels a tick any corner may move whatever the others do

// The smoothing factor of an exponential filter sampled once a tick at `cutoff` cycles a tick.
double smoothingFactor(double cutoff) { return 1.0 / (1.0 + 1.0 / (2 * std::numbers::pi * cutoff)); }

void follow(MarkTrack& track, const MarkQuad& found, const Certainty& certainty, const SmoothingTuning& tuning) {
    const std::size_t shift = nearestRotation(found, track.corners);
    const MarkQuad matched = rotatedQuad(found, shift);
    Certainty trust;
    for (std::size_t k = 0; k < 4; ++k) trust[k] = std::clamp(certainty[(k + shift) % 4], kLeastTrust, 1.0);
    // The mark moves as most of its corners do: one corner measured off (a fit that flips
    // between two answers) does not speed the filter up.
    const double moved = medianCornerMove(matched, track.corners);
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
    const double factor = std::max(smoothingFactor(cutoff), 1.0 / (track.followed + 1));
    // Certainty tempers how far the filter follows noise: a mark in motion is followed whatever
    // its corners' certainty, a mark at rest moves each corner by its certainty's share.
    const double rest = smoothingFactor(tuning.minCutoff);
    const double moving = std::clamp((smoothingFactor(cutoff) - rest) / (1 - rest), 0.0, 1.0);
    // A corner that moves far more than the mark does is a measurement gone astray (a stroke on
    // the corner, the frame's edge cutting into what the fit reads): it is taken only as far as
    // kFreeMove, or twice the mark's move if more, so that one bad fit barely shows, while a
    // corner that truly went there still follows.
    const double limit = std::max(kFreeMove, 2 * moved);
    for (std::size_t k = 0; k < 4; ++k) {
        const double share = trust[k] + (1 - trust[k]) * moving;
        cv::Point2f step = matched[k] - track.corners[k];
        const double length = cv::norm(step);
        if (length > limit) step *= static_cast<float>(limit / length);
        track.corners[k] += step * static_cast<float>(factor * share);
    }
}

bool inside(const cv::Point2f& p, const MarkQuad& quad) {
    return cv::pointPolygonTest(std::vector<cv::Point2f>(quad.begin(), quad.end()), p, false) >= 0;
}

}  // namespace

std::vector<SteadyMark> steadyMarks(std::vector<MarkTrack>& tracks, const std::vector<MarkQuad>& found, bool single,
                                    const SmoothingTuning& tuning, const std::vector<Certainty>& certainty) {
    std::vector<SteadyMark> shown;
    std::vector<bool> claimed(tracks.size(), false);
    std::vector<MarkTrack> started;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::size_t nearest = nearestUnclaimed(
            tracks, claimed, found[i], [](const MarkTrack& track) -> const MarkQuad& { return track.corners; });
        if (nearest < tracks.size()) {
            claimed[nearest] = true;
            follow(tracks[nearest], found[i], i < certainty.size() ? certainty[i] : Certainty{1, 1, 1, 1}, tuning);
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
