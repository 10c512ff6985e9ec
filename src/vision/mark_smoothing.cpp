#include "vision/mark_smoothing.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace camar {
namespace {

// The least share of its usual weight a corner's measurement gets, however uncertain: the track
// still follows it, slowly.
constexpr double kLeastTrust = 0.1;

constexpr double kFreeMove = 0.5;  // pixels a tick any corner may move whatever the others do

// The smoothing factor of an exponential filter sampled once a tick at `cutoff` cycles a tick.
double smoothingFactor(double cutoff) { return 1.0 / (1.0 + 1.0 / (2 * std::numbers::pi * cutoff)); }

// Places the `unseen` corners of `after` where the seen ones carry them from `before`. At rest
// (`moving` 0), by the similarity (a turn, a scale and a shift) that takes the seen corners of
// `before` nearest to theirs in `after` by least squares: one seen corner measured a little off
// then moves an unseen one about as far. In motion (`moving` 1), where the mark's tilt changes
// as it goes, by the affine map through three seen corners, which follows the change of its
// foreshortening; in between, a blend of the two. By their shift where only one is seen; with
// none seen the unseen corners stay as they are.
void carryUnseen(const MarkQuad& before, MarkQuad& after, const std::array<bool, 4>& unseen, double moving) {
    using Complex = std::complex<double>;
    const auto complex = [](cv::Point2f p) { return Complex(p.x, p.y); };
    std::vector<cv::Point2f> from, to;
    for (std::size_t k = 0; k < 4; ++k) {
        if (unseen[k]) continue;
        from.push_back(before[k]);
        to.push_back(after[k]);
    }
    if (from.empty() || from.size() == 4) return;
    Complex fromCentre, toCentre;
    for (std::size_t i = 0; i < from.size(); ++i) {
        fromCentre += complex(from[i]);
        toCentre += complex(to[i]);
    }
    fromCentre /= static_cast<double>(from.size());
    toCentre /= static_cast<double>(from.size());
    Complex turn;
    double spread = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        turn += std::conj(complex(from[i]) - fromCentre) * (complex(to[i]) - toCentre);
        spread += std::norm(complex(from[i]) - fromCentre);
    }
    turn = spread > 0 ? turn / spread : Complex(1, 0);
    const bool affine = from.size() == 3 && moving > 0;
    const cv::Matx23d map = affine ? cv::Matx23d(cv::getAffineTransform(from.data(), to.data())) : cv::Matx23d();
    for (std::size_t k = 0; k < 4; ++k) {
        if (!unseen[k]) continue;
        const Complex similar = turn * (complex(before[k]) - fromCentre) + toCentre;
        cv::Point2d carried(similar.real(), similar.imag());
        if (affine) carried += moving * (cv::Point2d(map * cv::Vec3d(before[k].x, before[k].y, 1)) - carried);
        after[k] = cv::Point2f(carried);
    }
}

MarkTrack startedTrack(const MarkQuad& corners) {
    MarkTrack track;
    track.corners = track.anchor = track.shown = track.measured = corners;
    return track;
}

// Learns each seen corner's scatter from this tick's measurements `matched`, at rest only, from
// how they depart from a steady move (their second difference; their first on the track's first
// move), so that a slow move is not learnt as noise: the plain mean of the samples while they are
// fewer than the filter at rest remembers (1 / `rest`), then forgetting as that filter does. A
// departure farther than `limit` counts as that far, as the filter takes the measurement.
void learnScatter(MarkTrack& track, const MarkQuad& matched, const std::array<bool, 4>& unseen, bool atRest,
                  double limit, double rest) {
    if (atRest) track.restTicks = std::min(track.restTicks + 1, 1 / rest);
    for (std::size_t k = 0; k < 4; ++k) {
        const cv::Point2f measuredStep = matched[k] - track.measured[k];
        const cv::Point2f departure = measuredStep - track.measuredStep[k];
        track.measured[k] = matched[k];
        track.measuredStep[k] = measuredStep;
        if (!atRest || unseen[k]) continue;
        // Each way, the first difference of noise of variance v has variance 2 v, the second 6 v.
        const double spread = std::min(static_cast<double>(departure.dot(departure)), limit * limit);
        const double sample = spread / (track.followed == 1 ? 4 : 12);
        track.scatter[k] += (sample - track.scatter[k]) / track.restTicks;
    }
}

void follow(MarkTrack& track, const MarkQuad& found, const Certainty& certainty, const SmoothingTuning& tuning) {
    const std::size_t shift = nearestRotation(found, track.corners);
    const MarkQuad matched = rotatedQuad(found, shift);
    Certainty trust;
    std::array<bool, 4> unseen{};
    for (std::size_t k = 0; k < 4; ++k) {
        unseen[k] = certainty[(k + shift) % 4] <= 0;
        trust[k] = std::clamp(certainty[(k + shift) % 4], kLeastTrust, 1.0);
    }
    // The mark moves as most of its corners do: one corner measured off (a fit that flips
    // between two answers) does not speed the filter up.
    const double moved = medianCornerMove(matched, track.corners);
    track.missed = 0;
    if (moved > tuning.jumpFraction * meanSide(track.corners)) {
        track = startedTrack(matched);
        return;
    }
    ++track.followed;
    // A young track's corners are the mean of few measurements, whose own noise adds to the move
    // (for n of them, its variance by a share 1 / n): that part is not taken for speed.
    const double young = std::sqrt(track.followed / (track.followed + 1.0));
    track.speed += smoothingFactor(tuning.speedCutoff) * (young * moved - track.speed);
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
    learnScatter(track, matched, unseen, moving == 0, limit, rest);
    if (std::ranges::none_of(unseen, std::identity{}))
        track.anchor = track.corners;
    else
        carryUnseen(track.anchor, track.corners, unseen, moving);
    // The band gives way to a move that lasts: one tick that the noise makes seem a move does not
    // shift what is shown.
    const double lasting = std::min(moving, track.moving);
    track.moving = moving;
    for (std::size_t k = 0; k < 4; ++k) {
        const double band = tuning.stillness * std::sqrt(track.scatter[k]) * (1 - lasting);
        const cv::Point2f away = track.corners[k] - track.shown[k];
        const double length = cv::norm(away);
        if (length > band) track.shown[k] += away * static_cast<float>(1 - band / length);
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
            shown.push_back({tracks[nearest].shown, static_cast<int>(i)});
        } else {
            started.push_back(startedTrack(found[i]));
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
        shown.push_back({track.shown, -1});
    }
    kept.insert(kept.end(), started.begin(), started.end());
    tracks = std::move(kept);
    return shown;
}

}  // namespace camar
