/*
 * Labels the regions of an image in place and keeps their rectangles and labels in two parallel
 * vectors. The calls go SetSource, LabelBlobs, any of the Drop functions, then ExtractBlobMask.
 * LabelBlobs writes labels over the pixels, so each labeling needs a new SetSource.
 */
#include "vision/blob_labeling.h"

#include "vision/run_labeler.h"

#include <algorithm>
#include <utility>

namespace camar {

void CBlobLabeling::SetSource(const cv::Mat& source, int minimumArea) { restart(source.clone(), minimumArea); }

void CBlobLabeling::SetSource(cv::Mat&& source, int minimumArea) {
    // Pixels another Mat still shares are cloned: the labeling writes into them.
    const bool alone = source.u != nullptr && source.u->refcount == 1;
    restart(alone ? std::move(source) : source.clone(), minimumArea);
    // Empties `source` in the cloned case too.
    source.release();
}

void CBlobLabeling::restart(cv::Mat pixels, int minimumArea) {
    blobRects.clear();
    blobLabels.clear();
    blobCount = kNotLabelled;
    image = std::move(pixels);
    minArea = minimumArea;
}

void CBlobLabeling::LabelBlobs() {
    // Foreground is read as bytes; a source of any other layout has no regions.
    if (image.type() != CV_8UC1) {
        blobCount = 0;
        return;
    }
    blobCount = labelRegions(image, minArea, blobRects);
    blobLabels.resize(blobRects.size());
    for (std::size_t k = 0; k < blobLabels.size(); ++k) blobLabels[k] = static_cast<int>(k + 1);
}

// Compacts both vectors in place: `kept` never passes `k`, so no unread entry is overwritten. The
// vectors are not shortened; entries from blobCount on are leftovers.
template <typename Keep>
void CBlobLabeling::keepBlobs(Keep keep) {
    const int n = std::min(blobCount, static_cast<int>(blobRects.size()));
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        const auto from = static_cast<std::size_t>(k);
        if (!keep(blobRects[from])) continue;
        const auto to = static_cast<std::size_t>(kept++);
        blobRects[to] = blobRects[from];
        // The label moves with its rectangle: dropping the first of labels 1, 2, 3 leaves 2, 3 at
        // indexes 0, 1.
        blobLabels[to] = blobLabels[from];
    }
    // With nothing to filter, blobCount stays as it was, kNotLabelled included.
    if (n > 0) blobCount = kept;
}

void CBlobLabeling::DropSmallBlobs(int width, int height) {
    keepBlobs([=](const cv::Rect& r) { return r.width > width && r.height > height; });
}

void CBlobLabeling::DropLargeBlobs(int width, int height) {
    keepBlobs([=](const cv::Rect& r) { return r.width < width && r.height < height; });
}

void CBlobLabeling::ExtractBlobMask(cv::Mat& mask, int index) const {
    // Before labeling blobCount is 10000 while the vectors are empty, hence the smaller of the
    // two.
    const bool valid = index >= 0 && index < std::min(blobCount, static_cast<int>(blobRects.size()));
    const cv::Rect rect = valid ? blobRects[static_cast<std::size_t>(index)] : cv::Rect();
    if (mask.type() != CV_8UC1 || mask.cols < rect.width || mask.rows < rect.height) {
        mask.create(rect.height, rect.width, CV_8UC1);
    }
    // Every pixel of a mask of the rectangle's size is written below.
    if (!valid || mask.size() != rect.size()) mask.setTo(0);
    if (!valid) return;
    // Looked up rather than taken as index + 1, which no longer holds once a region has been
    // dropped.
    const int label = blobLabels[static_cast<std::size_t>(index)];
    for (int i = 0; i < rect.height; ++i) {
        const uchar* src = image.ptr<uchar>(rect.y + i) + rect.x;
        uchar* dst = mask.ptr<uchar>(i);
        // Branch-free, so that the compiler does a row in vector steps.
        for (int j = 0; j < rect.width; ++j) dst[j] = static_cast<uchar>(src[j] == label ? 255 : 0);
    }
}

}  // namespace camar
