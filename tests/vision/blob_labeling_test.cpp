/*
 * Pins the labeling rules on small drawn images whose results can be worked out by hand. The usual
 * path is to draw with blank and fillRect, run SetSource and LabelBlobs through labelled, then
 * read the public results, filter them or extract a mask. The arithmetic that recurs is that a
 * square of s pixels a side, away from the border, gets a rectangle s - 1 wide and high and counts
 * (s - 1) x (s - 1) as area. Further tests cover label limits, unsupported sources and who owns
 * the pixels.
 */
#include "vision/blob_labeling.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace camar {
namespace {

cv::Mat blank(int w, int h) { return cv::Mat(h, w, CV_8UC1, cv::Scalar(0)); }

void fillRect(cv::Mat& m, int x, int y, int w, int h, int value = 255) { m(cv::Rect(x, y, w, h)).setTo(value); }

CBlobLabeling labelled(const cv::Mat& image, int minArea) {
    CBlobLabeling b;
    b.SetSource(image, minArea);
    b.LabelBlobs();
    return b;
}

// Only the first blobCount entries are current, because the size filters lower the count without
// shortening the arrays. Call it after LabelBlobs.
std::vector<cv::Rect> validRects(const CBlobLabeling& b) {
    return {b.blobRects.begin(), b.blobRects.begin() + b.blobCount};
}

struct Case {
    std::string name;
    cv::Mat image;
    int minArea;
    std::vector<cv::Rect> rects;  // expected regions, in label order
};

std::vector<Case> cases() {
    std::vector<Case> c;
    c.push_back({"all zero", blank(40, 30), 1, {}});
    {
        // Only 255 is foreground; 254 and 1 sit just inside the two ends of the other values.
        cv::Mat m = blank(40, 30);
        fillRect(m, 5, 5, 20, 20, 254);
        fillRect(m, 1, 1, 3, 3, 1);
        c.push_back({"foreground of other values", m, 1, {}});
    }
    {
        cv::Mat m = blank(40, 40);
        fillRect(m, 5, 5, 8, 8);
        // Pixels (12, 12) and (13, 13) meet only diagonally, and regions connect only through
        // shared edges.
        fillRect(m, 13, 13, 8, 8);
        c.push_back({"squares touching at a corner are two", m, 1, {{5, 5, 7, 7}, {13, 13, 7, 7}}});
    }
    {
        cv::Mat m = blank(60, 40);
        fillRect(m, 2, 2, 10, 10);
        fillRect(m, 20, 2, 11, 11);
        // The minimum is inclusive: 10 x 10 = 100 is kept at 100, while 9 x 9 = 81 is erased.
        c.push_back({"10x10 counts 81, 11x11 counts 100", m, 100, {{20, 2, 10, 10}}});
    }
    {
        cv::Mat m = blank(300, 10);
        fillRect(m, 1, 4, 298, 1);
        fillRect(m, 5, 6, 1, 3);
        c.push_back({"one pixel high or wide counts 0", m, 1, {}});
    }
    {
        // Each 3 x 3 square counts 2 x 2 = 4, just enough for the minimum of 4. Rows are scanned
        // before columns, so the square at (20, 2) comes before the one at (2, 8).
        cv::Mat m = blank(40, 30);
        fillRect(m, 20, 2, 3, 3);  // first pixel met first: label 1
        fillRect(m, 2, 5, 1, 1);   // erased, leaves no gap
        fillRect(m, 2, 8, 3, 3);   // label 2
        fillRect(m, 30, 8, 3, 3);  // label 3
        c.push_back({"scan order, erased leave no gap", m, 4, {{20, 2, 2, 2}, {2, 8, 2, 2}, {30, 8, 2, 2}}});
    }
    {
        cv::Mat m = blank(30, 20);
        fillRect(m, 5, 3, 10, 6);
        c.push_back({"rectangle is max - min", m, 1, {{5, 3, 9, 5}}});
    }
    {
        cv::Mat m = blank(30, 20);
        fillRect(m, 0, 0, 8, 20);
        // The region spans columns 0 to 7 and rows 0 to 19, but only interior pixels shape the
        // rectangle: columns 1 to 7 and rows 1 to 18 give 6 x 17.
        c.push_back({"touching the border starts at column 1", m, 1, {{1, 1, 6, 17}}});
    }
    {
        cv::Mat m = blank(30, 20);
        // The top row and left column form one region that counts 29 + 18 = 47, so it survives,
        // yet it has no interior pixel to give it a rectangle.
        fillRect(m, 0, 0, 30, 1);
        fillRect(m, 0, 0, 1, 20);
        fillRect(m, 1, 1, 2, 2, 0);
        c.push_back({"wholly on the border gets the empty rectangle", m, 1, {{0, 0, 0, 0}}});
    }
    {
        cv::Mat m = blank(2, 50);
        fillRect(m, 0, 0, 2, 50);
        // With a width of 2 both columns are border, so the rectangle is empty although the region
        // counts 1 x 49.
        c.push_back({"two pixels wide", m, 1, {{0, 0, 0, 0}}});
    }
    return c;
}

TEST(BlobLabeling, RegionsRectanglesAndLabels) {
    for (const Case& tc : cases()) {
        SCOPED_TRACE(tc.name);
        const CBlobLabeling b = labelled(tc.image, tc.minArea);
        EXPECT_EQ(validRects(b), tc.rects);
        std::vector<int> labels(b.blobLabels.begin(), b.blobLabels.begin() + b.blobCount);
        for (std::size_t k = 0; k < labels.size(); ++k) EXPECT_EQ(labels[k], static_cast<int>(k) + 1);
    }
}

TEST(BlobLabeling, SourcesThatAreNotOneByteChannel) {
    for (const int type : {CV_8UC3, CV_8UC4, CV_16UC1, CV_32FC1}) {
        // Every channel is filled with 255, so the zero count must come from the type and not from
        // a lack of bright pixels.
        cv::Mat m(20, 20, type, cv::Scalar::all(255));
        CBlobLabeling b;
        b.SetSource(m, 1);
        b.LabelBlobs();
        EXPECT_EQ(b.blobCount, 0) << type;
        EXPECT_TRUE(b.blobRects.empty());
        // NORM_INF is the largest absolute difference, so 0 means that the pixels are identical.
        EXPECT_EQ(cv::norm(b.Image(), m, cv::NORM_INF), 0.0) << "clone untouched";
    }
}

TEST(BlobLabeling, StrayValuesAreBackgroundEverywhere) {
    // A U whose bounding box holds a pixel that happens to equal the region's label, and a pixel
    // whose value is far above the number of regions: neither is part of any region.
    cv::Mat m = blank(40, 40);
    fillRect(m, 5, 5, 4, 20);
    fillRect(m, 20, 5, 4, 20);
    fillRect(m, 5, 21, 19, 4);
    m.at<uchar>(10, 14) = 1;
    m.at<uchar>(30, 30) = 200;
    CBlobLabeling b = labelled(m, 1);
    ASSERT_EQ(b.blobCount, 1);
    // The U covers columns 5 to 23 and rows 5 to 24, hence 18 x 19.
    EXPECT_EQ(b.blobRects[0], cv::Rect(5, 5, 18, 19));
    EXPECT_EQ(b.Image().at<uchar>(10, 14), 0);
    EXPECT_EQ(b.Image().at<uchar>(30, 30), 0);
    cv::Mat mask;
    b.ExtractBlobMask(mask, 0);
    // Mask coordinates are relative to the rectangle's corner, here (5, 5).
    EXPECT_EQ(mask.at<uchar>(10 - 5, 14 - 5), 0);
    // The mask ends at column 22 and row 23: the left arm gives 4 x 19, the right arm 3 x 19, and
    // the bar between them 11 columns by 3 rows.
    EXPECT_EQ(cv::countNonZero(mask), 4 * 19 + 3 * 19 + 11 * 3);
}

// A grid of n 2 x 2 squares (counted area 1 each) and, optionally, a single pixel (counted area
// 0, so erased with minimum area 1) met in scan order right after square `strayAfter`.
cv::Mat squareGrid(int n, int strayAfter = -1) {
    const int cols = 20, pitch = 5;
    cv::Mat m = blank(cols * pitch + 2, (n / cols + 2) * pitch + 2);
    const auto corner = [&](int k) { return cv::Point(1 + (k % cols) * pitch, 1 + (k / cols) * pitch); };
    for (int k = 0; k < n; ++k) fillRect(m, corner(k).x, corner(k).y, 2, 2);
    // The stray pixel sits on the square's top row, one column clear of it and of the next square,
    // so the scan meets it right after that square and it stays a region of its own.
    if (strayAfter >= 0) m.at<uchar>(corner(strayAfter) + cv::Point(3, 0)) = 255;
    return m;
}

TEST(BlobLabeling, LabelLimits) {
    struct Limit {
        const char* name;
        cv::Mat image;
        int count;
    };
    const Limit limits[] = {
        {"254 survivors fit", squareGrid(254), 254},
        {"a 255th survivor voids the labeling", squareGrid(255), 0},
        {"erased after 250 survivors is fine", squareGrid(254, 249), 254},
        {"erased after 251 survivors voids the labeling", squareGrid(254, 250), 0},
    };
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.name);
        const CBlobLabeling b = labelled(l.image, 1);
        EXPECT_EQ(b.blobCount, l.count);
        // A voided labeling must leave no rectangles behind either, not just a zero count.
        EXPECT_EQ(static_cast<int>(b.blobRects.size()), l.count);
    }
}

// All five squares start on row 2, so labels 1 to 5 run from left to right.
TEST(BlobLabeling, SizeFiltersKeepOrderAndLabels) {
    cv::Mat m = blank(200, 100);
    fillRect(m, 2, 2, 31, 32);    // rect 30 x 31 -> dropped by DropSmallBlobs(30, 30)
    fillRect(m, 40, 2, 32, 32);   // rect 31 x 31 -> kept
    fillRect(m, 80, 2, 10, 10);   // rect 9 x 9
    fillRect(m, 100, 2, 11, 10);  // rect 10 x 9
    fillRect(m, 120, 2, 33, 33);  // rect 32 x 32
    CBlobLabeling b = labelled(m, 1);
    ASSERT_EQ(b.blobCount, 5);
    // A region needs both sides above 30: the first one, 30 x 31, fails on its width alone.
    b.DropSmallBlobs(30, 30);
    ASSERT_EQ(b.blobCount, 2);
    EXPECT_EQ(b.blobRects[0], cv::Rect(40, 2, 31, 31));
    EXPECT_EQ(b.blobLabels[0], 2);
    // Labels keep the values written in the image, so they have gaps after filtering and no longer
    // equal index + 1.
    EXPECT_EQ(b.blobLabels[1], 5);

    CBlobLabeling small = labelled(m, 1);
    // Both sides must be below 10, so 10 x 9 is dropped and only 9 x 9 remains.
    small.DropLargeBlobs(10, 10);
    ASSERT_EQ(small.blobCount, 1);
    EXPECT_EQ(small.blobRects[0], cv::Rect(80, 2, 9, 9));
    EXPECT_EQ(small.blobLabels[0], 3);
    EXPECT_EQ(small.blobRects.size(), 5u) << "arrays keep their length";
}

TEST(BlobLabeling, FiltersWithoutRegionsChangeNothing) {
    CBlobLabeling none = labelled(blank(10, 10), 1);
    none.DropSmallBlobs(0, 0);
    none.DropLargeBlobs(100, 100);
    EXPECT_EQ(none.blobCount, 0);

    CBlobLabeling unlabelled;
    unlabelled.DropSmallBlobs(0, 0);
    // Filtering before labeling must leave the marker as it is, so that callers can still tell
    // that no labeling has run.
    EXPECT_EQ(unlabelled.blobCount, CBlobLabeling::kNotLabelled);
}

TEST(BlobLabeling, MaskHoldsOnlyTheChosenRegion) {
    cv::Mat m = blank(60, 60);
    fillRect(m, 5, 5, 40, 4);  // top bar of a C shape
    fillRect(m, 5, 5, 4, 40);
    fillRect(m, 5, 41, 40, 4);
    fillRect(m, 20, 20, 10, 10);  // a second region inside the C's rectangle
    const CBlobLabeling b = labelled(m, 1);
    ASSERT_EQ(b.blobCount, 2);
    // Starts with the wrong type and size, so extraction has to replace the mask with a
    // one-channel one of the rectangle's size.
    cv::Mat mask(1, 1, CV_8UC3);
    b.ExtractBlobMask(mask, 0);
    ASSERT_EQ(mask.type(), CV_8UC1);
    ASSERT_EQ(mask.size(), cv::Size(39, 39));
    EXPECT_EQ(mask.at<uchar>(0, 0), 255);
    // Mask pixel (20, 20) is image pixel (25, 25), inside the second region; it lies in the C's
    // rectangle but carries another label.
    EXPECT_EQ(mask.at<uchar>(20, 20), 0) << "pixel of the inner region";
    // The mask covers columns and rows 5 to 43: 39 x 4 for the top bar, 35 x 4 for the rest of the
    // left bar, and 35 x 3 for the rest of the bottom bar.
    EXPECT_EQ(cv::countNonZero(mask), 39 * 4 + 35 * 4 + 35 * 3);

    cv::Mat big(100, 100, CV_8UC1, cv::Scalar(7));
    b.ExtractBlobMask(big, 1);
    EXPECT_EQ(big.size(), cv::Size(100, 100)) << "a large enough mask is kept";
    // The mask was filled with 7, so a count of exactly 81 also shows that everything outside the
    // region was cleared.
    EXPECT_EQ(cv::countNonZero(big), 9 * 9);

    cv::Mat out;
    b.ExtractBlobMask(out, 2);
    EXPECT_EQ(cv::countNonZero(out), 0) << "index past blobCount";
}

TEST(BlobLabeling, NewSourceForgetsTheResultAndCallerImageStays) {
    cv::Mat m = blank(30, 30);
    fillRect(m, 3, 3, 10, 10);
    // A plain Mat assignment would share the pixels and change along with m, hiding any write.
    const cv::Mat before = m.clone();
    CBlobLabeling b;
    EXPECT_EQ(b.blobCount, CBlobLabeling::kNotLabelled);
    b.SetSource(m, 1);
    b.LabelBlobs();
    EXPECT_EQ(b.blobCount, 1);
    EXPECT_EQ(cv::norm(m, before, cv::NORM_INF), 0.0);
    b.SetSource(m, 1);
    EXPECT_EQ(b.blobCount, CBlobLabeling::kNotLabelled);
    EXPECT_TRUE(b.blobRects.empty());
    EXPECT_TRUE(b.blobLabels.empty());
    // The labels of the first run must be gone: the image again holds the caller's original
    // pixels.
    EXPECT_EQ(cv::norm(b.Image(), before, cv::NORM_INF), 0.0);
}

// Pixels handed over are labelled in place, with the same result as a clone; pixels another Mat
// (or a view) still shares are cloned, so that one is never changed.
TEST(BlobLabeling, AHandedOverSourceIsLabelledInPlaceUnlessShared) {
    cv::Mat m = blank(30, 30);
    fillRect(m, 3, 3, 10, 10);
    fillRect(m, 16, 4, 8, 20);
    CBlobLabeling cloned;
    cloned.SetSource(m, 1);
    cloned.LabelBlobs();

    cv::Mat alone = m.clone();
    // The address taken before the move is compared afterwards, which tells a handover from a copy
    // with equal contents.
    const uchar* pixels = alone.data;
    CBlobLabeling handed;
    handed.SetSource(std::move(alone), 1);
    EXPECT_TRUE(alone.empty());
    EXPECT_EQ(handed.Image().data, pixels) << "not copied";
    handed.LabelBlobs();
    EXPECT_EQ(handed.blobCount, cloned.blobCount);
    EXPECT_EQ(handed.blobRects, cloned.blobRects);
    EXPECT_EQ(cv::norm(handed.Image(), cloned.Image(), cv::NORM_INF), 0.0);

    const cv::Mat before = m.clone();
    for (const bool view : {false, true}) {
        SCOPED_TRACE(view ? "a view" : "a second handle");
        // Both forms share m's pixels by reference count, and m stays alive, so moving this handle
        // does not make its pixels exclusive. The view covers the whole image, so a write at any
        // position would show up in m.
        cv::Mat shared = view ? m(cv::Rect(0, 0, 30, 30)) : m;
        CBlobLabeling b;
        b.SetSource(std::move(shared), 1);
        b.LabelBlobs();
        EXPECT_EQ(b.blobCount, 2);
        EXPECT_EQ(cv::norm(m, before, cv::NORM_INF), 0.0);
    }
}

TEST(BlobLabeling, LabellingWithoutSourceHasNoRegions) {
    CBlobLabeling b;
    // Labeling with no source set is allowed and has to finish with a count of 0.
    b.LabelBlobs();
    EXPECT_EQ(b.blobCount, 0);
}

}  // namespace
}  // namespace camar
