#include "vision/edge_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace camar {
namespace {

// The true edge of every case: y = 0.1 x + 20.25, points at x = 0 .. 59.
constexpr double kSlope = 0.1, kOffset = 20.25;

double offLine(const EdgeLine& line, double x) {
    // Where the fitted line crosses the vertical at x, less the true edge's y there.
    const double t = (x - line.point.x) / line.direction.x;
    return line.point.y + t * line.direction.y - (kSlope * x + kOffset);
}

struct FitCase {
    std::string name;
    double noise;      // pixels, spread of the points across the edge
    int strays;        // points moved off the edge, as a stroke touching it moves them
    double stray;      // pixels they are moved by at most
    double tolerance;  // pixels the fit may be off at both ends of the edge
};

TEST(FitEdgeLine, StaysOnTheEdgeWhateverTouchesIt) {
    const std::vector<FitCase> cases{
        {"exact points", 0, 0, 0, 1e-9},
        {"sensor noise", 0.05, 0, 0, 0.04},
        {"a stroke grazing a third of the edge", 0.05, 20, 3.0, 0.05},
        {"a stroke leaving the edge just outside the first band", 0.05, 20, 1.2, 0.05},
        {"strays within the first band", 0.05, 12, 0.6, 0.08},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        cv::RNG rng(3);
        std::vector<cv::Point2d> points;
        for (int i = 0; i < 60; ++i) {
            double y = kSlope * i + kOffset + rng.gaussian(c.noise);
            // The strays rise steadily away from the edge, as the side of a stroke at a
            // shallow angle does.
            if (i < c.strays) y -= c.stray * (c.strays - i) / c.strays + 0.15;
            points.emplace_back(i, y);
        }
        const auto line = fitEdgeLine(points);
        ASSERT_TRUE(line);
        EXPECT_NEAR(offLine(*line, 0), 0, c.tolerance);
        EXPECT_NEAR(offLine(*line, 59), 0, c.tolerance);
    }
}

TEST(FitEdgeLine, RefusesWhatIsNoStraightEdge) {
    EXPECT_FALSE(fitEdgeLine({})) << "no points";
    EXPECT_FALSE(fitEdgeLine({{0, 0}, {1, 0}, {2, 0}})) << "fewer than 4 points";
    EXPECT_FALSE(fitEdgeLine({{0, 0}, {0, 0}, {0, 0}, {0, 0}})) << "one place";
    std::vector<cv::Point2d> scattered;
    cv::RNG rng(5);
    for (int i = 0; i < 40; ++i) scattered.emplace_back(rng.uniform(0.0, 40.0), rng.uniform(0.0, 40.0));
    EXPECT_FALSE(fitEdgeLine(scattered)) << "no third of the points on one line";
}

TEST(Crossing, MeetsWhereTheLinesMeetAndNotWhenParallel) {
    const EdgeLine across{{0, 5}, {1, 0}}, down{{7, 0}, {0, 1}};
    const auto corner = crossing(across, down);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, 7, 1e-12);
    EXPECT_NEAR(corner->y, 5, 1e-12);
    EXPECT_FALSE(crossing(across, EdgeLine{{0, 9}, {-1, 0}}));
    EXPECT_FALSE(crossing(across, EdgeLine{{0, 9}, {std::cos(0.005), std::sin(0.005)}})) << "nearly parallel";
}

}  // namespace
}  // namespace camar
