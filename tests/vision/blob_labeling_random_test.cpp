// The fast labeler against the plain one on many random black-and-white images.
#include "blob_labeling_oracle.h"
#include "vision/blob_labeling.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <functional>
#include <random>
#include <string>

namespace camar {
namespace {

using test::oracleLabel;
using test::OracleLabeling;
using test::oracleMask;

using Generator = std::function<cv::Mat(std::mt19937&)>;

// Pixels are drawn independently: low densities give scattered specks, high ones a nearly solid
// region with pinholes.
cv::Mat noise(std::mt19937& rng, int w, int h, double density) {
    std::bernoulli_distribution on(density);
    cv::Mat m(h, w, CV_8UC1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.at<uchar>(y, x) = on(rng) ? 255 : 0;
    return m;
}

// Both bounds are inclusive, so uniform(rng, 0, 3) == 0 holds one time in four.
int uniform(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Filled and outlined rectangles and ellipses, many crossing the image border.
cv::Mat shapes(std::mt19937& rng, int w, int h) {
    cv::Mat m(h, w, CV_8UC1, cv::Scalar(0));
    const int count = uniform(rng, 1, 12);
    for (int i = 0; i < count; ++i) {
        // The first corner may lie up to a quarter of the image outside the left or top edge, and
        // the second may pass the right or bottom edge; OpenCV clips the drawing.
        const cv::Point a(uniform(rng, -w / 4, w), uniform(rng, -h / 4, h));
        const cv::Point b(a.x + uniform(rng, 1, w), a.y + uniform(rng, 1, h));
        const int thickness = uniform(rng, 0, 3) == 0 ? cv::FILLED : uniform(rng, 1, 9);
        // One shape in four is drawn in black, which cuts holes into earlier shapes or splits
        // them.
        const cv::Scalar value(uniform(rng, 0, 3) == 0 ? 0 : 255);
        if (uniform(rng, 0, 1) == 0) {
            cv::rectangle(m, a, b, value, thickness, cv::LINE_4);
        } else {
            // The + 1 keeps both half-axes at least 1, since an extent of 1 halves to 0.
            cv::ellipse(m, (a + b) / 2, cv::Size((b.x - a.x) / 2 + 1, (b.y - a.y) / 2 + 1), uniform(rng, 0, 180), 0,
                        360, value, thickness, cv::LINE_4);
        }
    }
    return m;
}

// One-pixel lines in every direction, with 4- and 8-connected steps.
cv::Mat lines(std::mt19937& rng, int w, int h) {
    cv::Mat m(h, w, CV_8UC1, cv::Scalar(0));
    const int count = uniform(rng, 1, 25);
    for (int i = 0; i < count; ++i) {
        const cv::Point a(uniform(rng, 0, w - 1), uniform(rng, 0, h - 1));
        // Starting from a copy of a, changing only x gives a horizontal line and changing only y a
        // vertical one.
        cv::Point b = a;
        switch (uniform(rng, 0, 2)) {
            case 0:
                b.x = uniform(rng, 0, w - 1);
                break;
            case 1:
                b.y = uniform(rng, 0, h - 1);
                break;
            default:
                b = {uniform(rng, 0, w - 1), uniform(rng, 0, h - 1)};
        }
        cv::line(m, a, b, cv::Scalar(255), 1, uniform(rng, 0, 1) == 0 ? cv::LINE_4 : cv::LINE_8);
    }
    return m;
}

// Many small squares on a grid: 2 x 2 ones count area 1, single pixels count 0, so with minimum
// area 1 the survivors and the erased regions fall in a known mix around the label limits.
cv::Mat manySquares(std::mt19937& rng, int squares) {
    // The row count is rounded up: 245 squares need (245 + 23) / 24 = 11 rows.
    const int cols = 24, rows = (squares + cols - 1) / cols;
    cv::Mat m(rows * 4 + 1, cols * 4 + 1, CV_8UC1, cv::Scalar(0));
    for (int k = 0; k < squares; ++k) {
        // A pitch of 4 with sides of at most 2 leaves background between neighbours, so squares
        // never merge, and the offset of 1 keeps them off the border.
        const int x = 1 + (k % cols) * 4, y = 1 + (k / cols) * 4;
        const int side = uniform(rng, 0, 9) == 0 ? 1 : 2;
        m(cv::Rect(x, y, side, side)).setTo(255);
    }
    return m;
}

// A named kind of image, its generator, and how many images to draw from it.
struct Family {
    std::string name;
    Generator make;
    int images;
};

std::vector<Family> families() {
    std::vector<Family> f;
    for (double d : {0.02, 0.2, 0.45, 0.6, 0.8, 0.97}) {
        f.push_back({"noise " + std::to_string(d),
                     [d](std::mt19937& r) { return noise(r, uniform(r, 3, 90), uniform(r, 3, 70), d); }, 40});
    }
    f.push_back({"shapes", [](std::mt19937& r) { return shapes(r, uniform(r, 20, 200), uniform(r, 20, 160)); }, 120});
    f.push_back({"lines", [](std::mt19937& r) { return lines(r, uniform(r, 5, 120), uniform(r, 5, 120)); }, 80});
    f.push_back({"thin",
                 [](std::mt19937& r) {
                     const bool tall = uniform(r, 0, 1) == 0;
                     const int thin = uniform(r, 1, 2), longSide = uniform(r, 1, 300);
                     // Images one or two pixels thick have no interior pixels, which exercises the
                     // empty rectangles. uniform gives 0 or 1 here, so the density is either 0.3
                     // or 0.9.
                     return noise(r, tall ? thin : longSide, tall ? longSide : thin, 0.3 + 0.6 * uniform(r, 0, 1));
                 },
                 120});
    // About one square in ten is a single pixel and gets erased, so 245 to 300 squares leave
    // survivor counts on both sides of the limit.
    f.push_back({"around the label limit", [](std::mt19937& r) { return manySquares(r, uniform(r, 245, 300)); }, 60});
    return f;
}

// Checks count, rectangles, labels, labelled pixels and masks, in that order. A failed ASSERT
// leaves only this function, so the caller has to test for a fatal failure itself.
void expectSameAsOracle(const cv::Mat& image, int minArea, const std::string& what) {
    SCOPED_TRACE(what + " " + std::to_string(image.cols) + "x" + std::to_string(image.rows) + " minArea " +
                 std::to_string(minArea));
    const OracleLabeling expected = oracleLabel(image, minArea);
    CBlobLabeling fast;
    fast.SetSource(image, minArea);
    fast.LabelBlobs();
    ASSERT_EQ(fast.blobCount, expected.count);
    // The count was compared first because a voided labeling must report 0; beyond that the oracle
    // has nothing meaningful to compare.
    if (expected.limitHit) return;
    ASSERT_EQ(fast.blobRects, expected.rects);
    for (int k = 0; k < fast.blobCount; ++k) ASSERT_EQ(fast.blobLabels[static_cast<std::size_t>(k)], k + 1);
    ASSERT_EQ(cv::countNonZero(fast.Image() != expected.labels), 0) << "labelled pixels differ";
    for (int k = 0; k < fast.blobCount; ++k) {
        cv::Mat mask;
        fast.ExtractBlobMask(mask, k);
        // Before any size filter, region k carries label k + 1.
        const cv::Mat want = oracleMask(expected, k, k + 1);
        ASSERT_EQ(mask.size(), want.size());
        // Regions with an empty rectangle have an empty mask, so there are no pixels to compare.
        if (!want.empty()) {
            ASSERT_EQ(cv::countNonZero(mask != want), 0) << "mask of region " << k;
        }
    }
}

TEST(BlobLabelingRandom, MatchesPlainLabelingOnRandomImages) {
    // The fixed seed makes a failure repeatable. All families draw from this one generator, so
    // changing one family's image count also changes the images of those after it.
    std::mt19937 rng(20261212);
    for (const Family& family : families()) {
        for (int i = 0; i < family.images; ++i) {
            const cv::Mat image = family.make(rng);
            // Minimum area 1 erases only regions that count 0, while 100 makes erasing and reuse
            // of labels common.
            for (int minArea : {1, 100}) {
                expectSameAsOracle(image, minArea, family.name);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

TEST(BlobLabelingRandom, SizeFiltersKeepOrderAndLabelsLikeAPlainFilter) {
    std::mt19937 rng(7);
    for (int i = 0; i < 150; ++i) {
        const cv::Mat image = shapes(rng, uniform(rng, 40, 160), uniform(rng, 40, 160));
        CBlobLabeling fast;
        fast.SetSource(image, 1);
        fast.LabelBlobs();
        std::vector<std::pair<cv::Rect, int>> expected;
        // The ranges overlap, so small can reach or exceed large, as with 20 and 10; then no
        // region may survive.
        const int small = uniform(rng, 0, 20), large = uniform(rng, 10, 120);
        for (int k = 0; k < fast.blobCount; ++k) {
            const cv::Rect r = fast.blobRects[static_cast<std::size_t>(k)];
            // Both limits are strict: a side equal to either one drops the region. The original
            // label k + 1 is kept to check that filtering does not renumber.
            if (r.width > small && r.height > small && r.width < large && r.height < large)
                expected.push_back({r, k + 1});
        }
        // Read before the filters run, because they change blobCount.
        const bool hadRegions = fast.blobCount > 0;
        fast.DropSmallBlobs(small, small);
        fast.DropLargeBlobs(large, large);
        if (!hadRegions) continue;
        ASSERT_EQ(fast.blobCount, static_cast<int>(expected.size()));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(fast.blobRects[k], expected[k].first);
            EXPECT_EQ(fast.blobLabels[k], expected[k].second);
        }
    }
}

}  // namespace
}  // namespace camar
