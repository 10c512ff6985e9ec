#include "vision/mark_smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace camar {
namespace {

// A square of side 100 centred on `centre`, clockwise on the screen.
MarkQuad square(cv::Point2f centre, float half = 50) {
    return {centre + cv::Point2f(-half, -half), centre + cv::Point2f(half, -half), centre + cv::Point2f(half, half),
            centre + cv::Point2f(-half, half)};
}

MarkQuad noisy(const MarkQuad& quad, cv::RNG& rng, double sigma) {
    MarkQuad out = quad;
    for (auto& p : out)
        p += cv::Point2f(static_cast<float>(rng.gaussian(sigma)), static_cast<float>(rng.gaussian(sigma)));
    return out;
}

double distance(const MarkQuad& a, const MarkQuad& b) {
    double worst = 0;
    for (std::size_t k = 0; k < 4; ++k) worst = std::max(worst, static_cast<double>(cv::norm(a[k] - b[k])));
    return worst;
}

// Root mean square distance of the corners from the true square.
double rms(const std::vector<MarkQuad>& shown, const MarkQuad& truth) {
    double squares = 0;
    for (const MarkQuad& q : shown) {
        for (std::size_t k = 0; k < 4; ++k) squares += std::pow(cv::norm(q[k] - truth[k]), 2);
    }
    return std::sqrt(squares / static_cast<double>(4 * shown.size()));
}

// Root mean square distance of each corner from its own mean place.
double tremble(const std::vector<MarkQuad>& shown) {
    MarkQuad mean{};
    for (const MarkQuad& q : shown) {
        for (std::size_t k = 0; k < 4; ++k) mean[k] += q[k] / static_cast<float>(shown.size());
    }
    return rms(shown, mean);
}

// Whether the corners scatter as a ruled mark's do or as much as those of a mark drawn by hand,
// in shade, the filter takes the scatter for noise, not for a move: what is shown trembles far
// less than the measurements, and lies about as near the truth as one of them.
TEST(SteadyMarks, AStillNoisyMarkTremblesLessThanItsMeasurements) {
    const MarkQuad truth = square({320, 240});
    struct Case {
        double sigma;        // of every corner's measurements, each way
        double mostTremble;  // shown, as a share of the measurements' tremble
    };
    for (const Case c : {Case{0.05, 0.1}, Case{0.12, 0.3}}) {
        SCOPED_TRACE(c.sigma);
        cv::RNG rng(7);
        std::vector<MarkTrack> tracks;
        std::vector<MarkQuad> raw, filtered;
        for (int tick = 0; tick < 60; ++tick) {
            const MarkQuad found = noisy(truth, rng, c.sigma);
            const auto shown = steadyMarks(tracks, {found}, true);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].found, 0);
            if (tick < 5) continue;  // the filter settles from the first measurements
            raw.push_back(found);
            filtered.push_back(shown[0].corners);
        }
        EXPECT_LT(tremble(filtered), c.mostTremble * tremble(raw));
        EXPECT_LT(rms(filtered, truth), 1.5 * rms(raw, truth));
    }
}

// One tick whose measurements all lie off the same way, as far as the noise of a mark drawn by
// hand in shade can put them, looks like the start of a move: a mark at rest is still shown
// where it was.
TEST(SteadyMarks, OneTickThatSeemsAMoveDoesNotShiftAStillMark) {
    cv::RNG rng(5);
    std::vector<MarkTrack> tracks;
    const MarkQuad truth = square({320, 240});
    MarkQuad before{};
    double step = 0;
    for (int tick = 0; tick < 40; ++tick) {
        MarkQuad found = noisy(truth, rng, 0.08);
        if (tick == 30)
            for (auto& p : found) p += cv::Point2f(0.3f, 0);
        const MarkQuad shown = steadyMarks(tracks, {found}, true).front().corners;
        if (tick >= 30) step = std::max(step, distance(shown, before));
        before = shown;
    }
    EXPECT_LT(step, 0.02);
}

// A mark that slides slower than its noise would make it seem to move, as a sheet lying on a
// desk that is nudged: what is shown follows it, a few times the noise behind.
TEST(SteadyMarks, AMarkSlidingSlowlyIsFollowed) {
    for (const double sigma : {0.05, 0.12}) {
        SCOPED_TRACE(sigma);
        cv::RNG rng(3);
        std::vector<MarkTrack> tracks;
        MarkQuad truth, shown;
        for (int tick = 0; tick < 80; ++tick) {
            truth = square({320.0f + 0.1f * static_cast<float>(std::max(0, tick - 20)), 240});
            shown = steadyMarks(tracks, {noisy(truth, rng, sigma)}, true).front().corners;
        }
        EXPECT_LT(distance(shown, truth), 0.6);
    }
}

// A corner a stroke covers is less certain: the track follows its measurements less, whatever
// order the mark's corners come in, and the other corners as usual.
TEST(SteadyMarks, ALessCertainCornerIsTrustedLess) {
    const MarkQuad truth = square({320, 240});
    MarkQuad off = truth;
    off[2] += cv::Point2f(0.6f, 0.4f);
    const MarkQuad turned{off[1], off[2], off[3], off[0]};  // the same corners, found in another order
    for (const double trust : {1.0, 0.3}) {
        SCOPED_TRACE(trust);
        std::vector<MarkTrack> sure, unsure;
        for (int tick = 0; tick < 20; ++tick) {
            steadyMarks(sure, {truth}, true);
            steadyMarks(unsure, {truth}, true);
        }
        // What is shown follows the filter at once, so that the filter's step shows.
        const SmoothingTuning followed{.stillness = 0};
        const MarkQuad shownSure = steadyMarks(sure, {off}, true, followed).front().corners;
        const MarkQuad shown = steadyMarks(unsure, {turned}, true, followed, {{1.0, trust, 1.0, 1.0}}).front().corners;
        EXPECT_NEAR(cv::norm(shown[2] - truth[2]), trust * cv::norm(shownSure[2] - truth[2]), 1e-4);
        EXPECT_GT(cv::norm(shownSure[2] - truth[2]), 0.01);
        for (const std::size_t k : {0u, 1u, 3u}) EXPECT_LT(cv::norm(shown[k] - shownSure[k]), 1e-5);
    }
}

// A corner whose fit flips between two answers a few pixels apart, on a mark otherwise at rest:
// the track takes the mark for still, so that corner moves only a little from tick to tick and
// the others stay where they are; and where every corner's measurements scatter as much as a
// mark drawn by hand's do, enough to pass for a slow move, the flipping corner still moves
// little.
TEST(SteadyMarks, ACornerFlippingBetweenTwoAnswersIsNotFollowed) {
    const MarkQuad truth = square({320, 240});
    struct Case {
        double sigma;     // of every corner's measurements, each way
        double mostStep;  // of the flipping corner, a tick
        double mostOff;   // of the other corners from the truth
    };
    for (const Case c : {Case{0.05, 0.5, 0.1}, Case{0.2, 1.2, 0.6}}) {
        SCOPED_TRACE(c.sigma);
        cv::RNG rng(9);
        std::vector<MarkTrack> tracks;
        for (int tick = 0; tick < 20; ++tick) steadyMarks(tracks, {noisy(truth, rng, c.sigma)}, true);
        MarkQuad before = steadyMarks(tracks, {noisy(truth, rng, c.sigma)}, true).front().corners;
        double step = 0, off = 0;
        for (int tick = 0; tick < 20; ++tick) {
            MarkQuad found = noisy(truth, rng, c.sigma);
            if (tick % 2 == 0) found[2] += cv::Point2f(6, 0);
            const MarkQuad shown = steadyMarks(tracks, {found}, true).front().corners;
            step = std::max(step, static_cast<double>(cv::norm(shown[2] - before[2])));
            for (const std::size_t k : {0u, 1u, 3u})
                off = std::max(off, static_cast<double>(cv::norm(shown[k] - truth[k])));
            before = shown;
        }
        EXPECT_LT(step, c.mostStep);
        EXPECT_LT(off, c.mostOff);
    }
}

// A corner something covers is unseen (certainty 0): its measurement says nothing, and it moves
// as the seen corners carry the mark, turning as well as sliding where two or more are seen.
TEST(SteadyMarks, AnUnseenCornerMovesWithTheOthers) {
    struct Case {
        std::vector<std::size_t> unseen;
        double turn;  // radians a tick, as the mark slides 3 pixels a tick
    };
    for (const Case& c : {Case{{3}, 0.005}, Case{{2, 3}, 0.005}, Case{{0, 1, 3}, 0.0}}) {
        SCOPED_TRACE(c.unseen.size());
        Certainty certainty{1, 1, 1, 1};
        for (const std::size_t k : c.unseen) certainty[k] = 0;
        const auto truthAt = [&c](int tick) {
            const MarkQuad base = square({200.0f + 3.0f * static_cast<float>(tick), 240});
            const cv::Point2f centre = quadCentre(base);
            const float cs = static_cast<float>(std::cos(c.turn * tick)),
                        sn = static_cast<float>(std::sin(c.turn * tick));
            MarkQuad out;
            for (std::size_t k = 0; k < 4; ++k) {
                const cv::Point2f d = base[k] - centre;
                out[k] = centre + cv::Point2f(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
            }
            return out;
        };
        std::vector<MarkTrack> tracks;
        for (int tick = 0; tick < 20; ++tick) steadyMarks(tracks, {truthAt(0)}, true);
        for (int tick = 1; tick <= 15; ++tick) {
            const MarkQuad truth = truthAt(tick);
            MarkQuad found = truth;
            for (const std::size_t k : c.unseen) found[k] += cv::Point2f(12, 9);  // where a finger's edge led the fit
            const MarkQuad shown = steadyMarks(tracks, {found}, true, {}, {certainty}).front().corners;
            for (const std::size_t k : c.unseen)
                EXPECT_LT(cv::norm(shown[k] - truth[k]), 1.0) << "tick " << tick << " corner " << k;
        }
    }
}

TEST(SteadyMarks, FollowsAMovingMarkWithoutLagging) {
    std::vector<MarkTrack> tracks;
    cv::RNG rng(8);
    for (int tick = 0; tick < 40; ++tick) {
        const MarkQuad truth = square({100.0f + 4.0f * static_cast<float>(tick), 240});
        const auto shown = steadyMarks(tracks, {noisy(truth, rng, 0.05)}, true);
        ASSERT_EQ(shown.size(), 1u);
        if (tick >= 10) {
            EXPECT_LT(distance(shown[0].corners, truth), 0.3) << "tick " << tick;
        }
    }
}

TEST(SteadyMarks, AMissedMarkIsHeldForThreeTicksAndNoLonger) {
    std::vector<MarkTrack> tracks;
    const MarkQuad mark = square({320, 240});
    steadyMarks(tracks, {mark}, true);
    for (int missed = 1; missed <= 3; ++missed) {
        const auto shown = steadyMarks(tracks, {}, true);
        ASSERT_EQ(shown.size(), 1u) << missed;
        EXPECT_EQ(shown[0].found, -1);
        EXPECT_EQ(distance(shown[0].corners, mark), 0);
    }
    EXPECT_TRUE(steadyMarks(tracks, {}, true).empty());
    EXPECT_TRUE(tracks.empty());
}

TEST(SteadyMarks, AJumpOrANewMarkStartsAfreshAtItsCorners) {
    std::vector<MarkTrack> tracks;
    steadyMarks(tracks, {square({320, 240})}, true);
    const MarkQuad jumped = square({355, 240});  // 35 pixels: more than 0.3 of the side
    auto shown = steadyMarks(tracks, {jumped}, true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(distance(shown[0].corners, jumped), 0);

    const MarkQuad elsewhere = square({100, 100}, 30);
    shown = steadyMarks(tracks, {elsewhere}, true);
    ASSERT_EQ(shown.size(), 1u) << "with one mark followed, the old track is not held beside it";
    EXPECT_EQ(distance(shown[0].corners, elsewhere), 0);
}

TEST(SteadyMarks, EachOfSeveralMarksKeepsItsOwnTrack) {
    std::vector<MarkTrack> tracks;
    const MarkQuad left = square({150, 240}), middle = square({320, 240}), right = square({490, 240});
    steadyMarks(tracks, {left, middle, right}, false);
    // The marks arrive in another order, each moved by a pixel: each is filtered from its own
    // last corners, so each lands within that pixel of where it was.
    const MarkQuad r2 = square({491, 240}), l2 = square({151, 240});
    auto shown = steadyMarks(tracks, {r2, l2}, false);
    ASSERT_EQ(shown.size(), 3u) << "two found, the middle one held";
    EXPECT_EQ(shown[0].found, 0);
    EXPECT_LE(distance(shown[0].corners, right), 1.0);
    EXPECT_LE(distance(shown[1].corners, left), 1.0);
    EXPECT_EQ(shown[2].found, -1);
    EXPECT_EQ(distance(shown[2].corners, middle), 0);
    EXPECT_EQ(tracks.size(), 3u);
}

TEST(SteadyMarks, CornersAreMatchedWhateverCornerComesFirst) {
    std::vector<MarkTrack> tracks;
    const MarkQuad mark = square({320, 240});
    steadyMarks(tracks, {mark}, true);
    const MarkQuad turned{mark[2], mark[3], mark[0], mark[1]};
    const auto shown = steadyMarks(tracks, {turned}, true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LE(distance(shown[0].corners, mark), 1e-4) << "the same square listed from another corner keeps its order";
}

}  // namespace
}  // namespace camar
