#pragma once

#include "vision/mark_quad.h"

#include <array>
#include <vector>

namespace camar {

// A mark followed from tick to tick: its corners filtered over time with a One Euro filter
// (Casiez, Roussel and Vogel, 2012), whose cut-off frequency rises with the mark's speed above
// the speed the sensor's noise alone gives, so a mark at rest keeps still and a moving one is
// followed without lag.
struct MarkTrack {
    MarkQuad corners{};               // filtered, clockwise on the screen, frame coordinates
    double speed = 0;                 // filtered mean distance the corners moved, pixels a tick
    int missed = 0;                   // ticks in a row the mark was not found
    int followed = 0;                 // ticks the filter has run since the track started or jumped
    MarkQuad anchor{};                // the corners when last all four were seen: an unseen corner is carried
                                      // from there as the seen ones moved since
    MarkQuad shown{};                 // the corners last shown
    MarkQuad measured{};              // the corners last measured, in the track's order
    MarkQuad measuredStep{};          // how far each measured corner moved from the measurement before
    double moving = 0;                // how far the filter took the mark for moving on the last tick, 0 .. 1
    double restTicks = 0;             // ticks at rest the scatter was learnt over, at most what the filter at
                                      // rest remembers
    std::array<double, 4> scatter{};  // each corner's measurement noise at rest: its variance each
                                      // way, pixels squared
};

// The filter's settings, in pixels and ticks.
struct SmoothingTuning {
    double minCutoff = 0.008;   // cycles a tick at rest
    double beta = 3.0;          // added cycles a tick per pixel a tick of speed above
    double restSpeed = 0.2;     // pixels a tick: slower is taken for the sensor's noise (the corners
                                // of a mark drawn by hand, in shade, scatter by up to 0.2 a tick)
    double speedCutoff = 0.6;   // cycles a tick for the speed itself
    double jumpFraction = 0.3;  // a move of more than this part of the mark's side is a jump
    int hold = 3;               // ticks a missed mark's last corners stay shown
    double stillness = 3.0;     // a shown corner at rest stays while the filtered one lies
                                // within this many times its measurements' noise
};

// One mark the tick shows after filtering.
struct SteadyMark {
    MarkQuad corners{};  // clockwise on the screen, frame coordinates
    int found = -1;      // which of this tick's marks it is; -1 for a held mark not found
};

// How far each corner of a found mark can be trusted, 0 .. 1 (RefinedMark::certainty).
using Certainty = std::array<double, 4>;

// Feeds this tick's marks (`found`, each clockwise on the screen, in region order) to the
// tracks and returns what to show: every found mark, in order, with filtered corners, then the
// held marks. A found mark continues the unclaimed track whose centre lies nearest, if within
// the track's mean side; its corners are matched to the track's by the rotation of their order
// that moves them least, and a move of more than `jumpFraction` of the side restarts the
// filter at the found corners; while a (re)started track's plain mean of its measurements would
// weigh a new one more than the filter does, it takes that mean. A found mark near no track
// starts a new one at its own corners. A corner whose `certainty` (given per found mark, in the
// same order; 1 for all when not given) is below 1 moves the track's corner, while the mark is
// at rest, by that share (at least a tenth) of what the filter would move it: a corner a stroke
// covers is trusted less. The share rises towards all as the filter's speed does (the part of
// the filter's factor above its factor at rest, over the most that part can be), so a moving
// mark is followed without lag. The mark's move, which sets the filter's speed and tells a
// jump, is the median of its corners' moves: a mark at rest with one corner whose fit flips
// between two answers stays at rest. For the speed, a young track's move is scaled by
// sqrt(n / (n + 1)), n the measurements its corners are the mean of, whose own noise adds a share
// 1 / n to the move's variance: a new track is not taken for moving by its first measurement's
// noise. A corner measured farther from the track's than half a pixel, or twice the mark's move
// if more, is taken as if measured that far in its direction: one fit gone astray barely shows, a
// corner that truly moved still gets there. A corner of certainty 0 is
// unseen (a finger covers it): it is carried from the track's anchor as the others moved since,
// at rest by the similarity that takes them from the anchor nearest to their filtered places, in
// motion (as far as the share above has risen) by the affine map through three of them, which
// follows a change of tilt; by their shift where one is seen; where none is, it follows its
// measurements as the least certain corner does. Carried from the anchor, not from tick to tick,
// it does not wander with the seen corners' noise however long it stays covered.
//
// What is shown keeps still while the mark is at rest. Each seen corner's measurement noise is
// learnt while the filter is at rest, from the measurements' second differences, which a steady
// move does not change. A shown corner stays where it is while the filtered one lies within
// `stillness` times that noise (its standard deviation each way) of it; farther, it is drawn
// after it to that distance. The distance shrinks to none as the filter's factor rises as above,
// by the lesser rise of this tick's and the last's: a moving mark is shown where it is filtered,
// and one tick that the noise makes seem a move leaves a still mark where it is shown. A ruled
// mark's corners, whose noise is a few hundredths of a pixel, are shown all but where they are
// filtered; a still mark drawn by hand is shown within a few times its noise of where its first
// measurements put it, and keeps still there.
//
// A track not continued is held, its corners shown unchanged, for `hold` ticks, then dropped;
// it is dropped at once when `single` (only one mark is followed) and a mark was found, or
// when its centre lies inside a found mark.
std::vector<SteadyMark> steadyMarks(std::vector<MarkTrack>& tracks, const std::vector<MarkQuad>& found, bool single,
                                    const SmoothingTuning& tuning = {}, const std::vector<Certainty>& certainty = {});

}  // namespace camar
