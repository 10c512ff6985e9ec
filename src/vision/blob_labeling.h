#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace camar {

// Connected-component labeling of a black-and-white image.
//
// Foreground is exactly the value 255; every other value is background. Regions are
// 4-connected and numbered 1, 2, 3 ... in the scan order of their first pixel (topmost row,
// then leftmost column). A region whose counted area is below the minimum is erased and leaves
// no gap in the numbering. The counted area leaves out the last column and the last row of the
// region's bounding box, so a solid s x s square counts (s - 1)^2 and a line one pixel wide or
// high counts 0.
//
// Labels live in 8-bit pixels, so at most 254 regions can survive. A 255th survivor, or a
// region erased after more than 250 have survived, makes the whole labeling yield 0 regions.
//
// The rectangle of a region covers its pixels off the image's outermost rows and columns, and
// its width and height are max - min (not max - min + 1). A region with no such pixel gets the
// rectangle (0, 0, 0, 0).
//
// The object labels its own clone of the source (or pixels handed over to it): the caller's image
// is never changed.
class CBlobLabeling {
public:
    // blobCount before any labeling has run.
    static constexpr int kNotLabelled = 10000;

    CBlobLabeling() = default;

    // Takes a clone of `source` and forgets any earlier result; blobCount reads kNotLabelled
    // until the next LabelBlobs. `minArea` should be at least 1.
    void SetSource(const cv::Mat& source, int minArea);

    // The same, but takes `source`'s pixels over rather than cloning them where no other Mat
    // shares them (the labeling writes into them); one that shares them is cloned. `source` is
    // left empty.
    void SetSource(cv::Mat&& source, int minArea);

    // Labels the clone. A source that is not 8-bit single-channel yields 0 regions and leaves
    // the clone untouched.
    void LabelBlobs();

    // Keeps, in their order, the regions whose rectangle is wider than `width` and higher
    // than `height`.
    void DropSmallBlobs(int width, int height);

    // Keeps, in their order, the regions whose rectangle is narrower than `width` and lower
    // than `height`.
    void DropLargeBlobs(int width, int height);

    // Clears `mask` and paints 255 where the clone holds region `index`'s label inside the
    // region's rectangle; mask pixel (j, i) stands for clone pixel (rect.x + j, rect.y + i).
    // A mask that is not 8-bit single-channel or is smaller than the rectangle is reallocated
    // to the rectangle's size. An index outside 0 .. blobCount - 1 leaves the mask all zero.
    void ExtractBlobMask(cv::Mat& mask, int index) const;

    // The clone: source pixels before labeling, labels (0 = background) after.
    const cv::Mat& Image() const { return image; }

    int blobCount = kNotLabelled;
    std::vector<cv::Rect> blobRects;  // entry k belongs to label blobLabels[k]
    std::vector<int> blobLabels;

private:
    // Forgets any earlier result and labels `pixels` next.
    void restart(cv::Mat pixels, int minimumArea);

    template <typename Keep>
    void keepBlobs(Keep keep);

    cv::Mat image;
    int minArea = 0;
};

}  // namespace camar
