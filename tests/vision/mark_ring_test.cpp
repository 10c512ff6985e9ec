// Whether a region encloses enough pixels for an interior, against a plain look along each
// pixel's row and column, on random images of shapes and noise; and the ring test on a region
// whose outline comes apart where it is traced.
#include "vision/mark_ring.h"
#include "vision/blob_labeling.h"
#include "vision/mark_detection.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <random>

namespace camar {
namespace {

int uniform(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Rings, bars and blobs of ink, some crossing the edge, some touching, over sparse noise.
cv::Mat inkScene(std::mt19937& rng, cv::Size size) {
    cv::Mat ink(size, CV_8UC1, cv::Scalar(0));
    for (int i = uniform(rng, 1, 8); i > 0; --i) {
        const cv::Point a(uniform(rng, -20, size.width), uniform(rng, -20, size.height));
        const cv::Point b(a.x + uniform(rng, 2, std::max(2, size.width / 2)),
                          a.y + uniform(rng, 2, std::max(2, size.height / 2)));
        const int thickness = uniform(rng, 0, 2) == 0 ? cv::FILLED : uniform(rng, 1, 12);
        if (uniform(rng, 0, 2) == 0) {
            cv::ellipse(ink, (a + b) / 2, cv::Size((b.x - a.x) / 2, (b.y - a.y) / 2), uniform(rng, 0, 90), 0,
                        uniform(rng, 90, 360), cv::Scalar(255), thickness);
        } else {
            cv::rectangle(ink, a, b, cv::Scalar(255), thickness);
        }
    }
    std::bernoulli_distribution speck(0.02);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            if (speck(rng)) ink.at<uchar>(y, x) ^= 255;
        }
    }
    return ink;
}

// The plain count of the pixels not the region's with the region's pixels left, right, above and
// below them.
int plainEnclosed(const cv::Mat& labels, const cv::Rect& rect, int label) {
    int enclosed = 0;
    const auto own = [&](int x, int y) { return labels.at<uchar>(y, x) == label; };
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            if (own(x, y)) continue;
            bool left = false, right = false, up = false, down = false;
            for (int k = rect.x; k < x; ++k) left = left || own(k, y);
            for (int k = x + 1; k < rect.x + rect.width; ++k) right = right || own(k, y);
            for (int k = rect.y; k < y; ++k) up = up || own(x, k);
            for (int k = y + 1; k < rect.y + rect.height; ++k) down = down || own(x, k);
            enclosed += left && right && up && down ? 1 : 0;
        }
    }
    return enclosed;
}

// A hole whose outline encloses the least interior the ring test accepts (100 square pixels)
// holds at least 21 pixels.
TEST(EnclosesInterior, MatchesAPlainCountAndNeverMissesAHoleLargeEnough) {
    constexpr int kLeastHolePixels = 21;
    constexpr double kLeastInterior = 100;
    std::mt19937 rng(5);
    int enclosing = 0, open = 0, small = 0;
    for (int i = 0; i < 400; ++i) {
        const cv::Size size(uniform(rng, 1, 140), uniform(rng, 1, 110));
        CBlobLabeling blobs;
        blobs.SetSource(inkScene(rng, size), 1);
        blobs.LabelBlobs();
        for (int r = 0; r < blobs.blobCount; ++r) {
            const bool encloses = enclosesInterior(blobs, r);
            const cv::Rect rect = blobs.blobRects[static_cast<std::size_t>(r)];
            const int plain = plainEnclosed(blobs.Image(), rect, blobs.blobLabels[static_cast<std::size_t>(r)]);
            ASSERT_EQ(encloses, plain >= kLeastHolePixels) << "image " << i << " region " << r << " " << rect;
            (encloses ? enclosing : open) += 1;
            small += plain > 0 && plain < kLeastHolePixels ? 1 : 0;
            if (encloses) continue;
            const auto outline = traceMark(blobs, r);
            if (!outline) continue;
            for (std::size_t c = 0; c < outline->contours.size(); ++c) {
                const int parent = outline->hierarchy[c][3];
                if (parent < 0 || outline->hierarchy[static_cast<std::size_t>(parent)][3] >= 0) continue;
                EXPECT_LT(cv::contourArea(outline->contours[c]), kLeastInterior) << "image " << i << " region " << r;
            }
        }
    }
    // The scenes hold plenty of each kind.
    EXPECT_GT(enclosing, 100);
    EXPECT_GT(open, 100);
    EXPECT_GT(small, 20);
}

TEST(EnclosesInterior, AnIndexOutOfRangeEnclosesNothing) {
    CBlobLabeling blobs;
    cv::Mat ring(40, 40, CV_8UC1, cv::Scalar(0));
    cv::rectangle(ring, {5, 5}, {30, 30}, cv::Scalar(255), 4);
    blobs.SetSource(ring, 1);
    blobs.LabelBlobs();
    ASSERT_EQ(blobs.blobCount, 1);
    EXPECT_TRUE(enclosesInterior(blobs, 0));
    EXPECT_FALSE(enclosesInterior(blobs, -1));
    EXPECT_FALSE(enclosesInterior(blobs, 1));
}

// A pen stroke leaving a ring turns back from the region's last column, which its rectangle
// leaves out: its tip, joined to the rest through that column, is traced apart, and listed
// first. The ring is still the region's outline and passes.
TEST(MarkRing, ARingWhoseStrokeTipIsTracedApartIsFound) {
    cv::Mat mono(100, 120, CV_8UC1, cv::Scalar(0));
    mono(cv::Rect(20, 10, 60, 60)).setTo(255);
    mono(cv::Rect(32, 22, 36, 36)).setTo(0);
    mono(cv::Rect(80, 30, 6, 1)).setTo(255);   // the stroke, out from the ring's right side
    mono(cv::Rect(85, 30, 1, 10)).setTo(255);  // and down
    mono(cv::Rect(86, 39, 1, 4)).setTo(255);   // the last column
    mono.at<uchar>(42, 85) = 255;              // the tip, back from it
    CBlobLabeling blobs;
    blobs.SetSource(mono, 1);
    blobs.LabelBlobs();
    ASSERT_EQ(blobs.blobCount, 1);
    const auto outline = traceMark(blobs, 0);
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->contours.front().size(), 1u) << "the tip is traced apart and listed first";
    EXPECT_NE(mainContour(*outline), 0);

    const auto ring = findMarkRing(blobs, 0, *outline);
    ASSERT_TRUE(ring);
    const MarkQuad inner{cv::Point2f(32, 22), cv::Point2f(67, 22), cv::Point2f(67, 57), cv::Point2f(32, 57)};
    for (const cv::Point2f& corner : inner) {
        double nearest = 1e9;
        for (const cv::Point2f& found : ring->inner) nearest = std::min(nearest, cv::norm(found - corner));
        EXPECT_LE(nearest, 1.0) << corner;
    }
}

}  // namespace
}  // namespace camar
