// Extra heap memory held during a labeling stays within 4 bytes per pixel. This binary counts
// every allocation made through operator new; the labeling allocates nothing else.
#include "vision/blob_labeling.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// liveBytes sums the requested sizes of the blocks now held, headers excluded; peakBytes is the
// highest such sum since it was last reset.
std::atomic<std::size_t> liveBytes{0}, peakBytes{0};

// Each block carries its size in a header so that delete can account for it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Stores the size at the start of the block and returns the address just past the header. A header
// of the maximum fundamental alignment keeps the returned pointer as well aligned as malloc's own.
void* countedAlloc(std::size_t size) {
    auto* p = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (p == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(p) = size;
    const std::size_t now = liveBytes += size;
    std::size_t peak = peakBytes.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has recorded one at least as high.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {}
    return p + kHeader;
}

void countedFree(void* q) noexcept {
    if (q == nullptr) return;
    auto* p = static_cast<unsigned char*>(q) - kHeader;
    liveBytes -= *reinterpret_cast<std::size_t*>(p);
    std::free(p);
}

}  // namespace

// The plain, array and sized forms are replaced together: countedFree steps back over a header, so
// it must only get blocks from countedAlloc.
void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

namespace camar {
namespace {

// The baseline is taken after SetSource, so what that call allocates is left out. The result is
// the extra held at the worst moment, not the sum of all allocations.
std::size_t peakDuringLabeling(const cv::Mat& image) {
    CBlobLabeling labeling;
    labeling.SetSource(image, 1);
    const std::size_t before = liveBytes.load();
    peakBytes = before;
    labeling.LabelBlobs();
    return peakBytes.load() - before;
}

TEST(BlobLabelingMemory, AtMostFourBytesPerPixel) {
    struct Pattern {
        const char* name;
        cv::Mat image;
    };
    cv::Mat checker(480, 640, CV_8UC1), stripes(480, 640, CV_8UC1, cv::Scalar(0)), noise(480, 640, CV_8UC1);
    for (int y = 0; y < checker.rows; ++y)
        for (int x = 0; x < checker.cols; ++x) checker.at<uchar>(y, x) = (x + y) % 2 ? 255 : 0;
    for (int x = 0; x < stripes.cols; x += 2) stripes.col(x).setTo(255);
    // The upper bound is exclusive: pixels become 0 or 1, then 0 or 255.
    cv::randu(noise, 0, 2);
    noise *= 255;
    const Pattern patterns[] = {
        {"checkerboard: every pixel a region", checker},
        {"vertical stripes: runs in every row", stripes},
        {"noise", noise},
        {"solid", cv::Mat(480, 640, CV_8UC1, cv::Scalar(255))},
        {"one column", cv::Mat(1000, 1, CV_8UC1, cv::Scalar(255))},
    };
    for (const Pattern& p : patterns) {
        const std::size_t pixels = p.image.total();
        // The 64 KiB allowance absorbs fixed costs, which matter for the one-column image: its
        // 1000 pixels alone would allow 4000 bytes.
        EXPECT_LE(peakDuringLabeling(p.image), 4 * pixels + 64 * 1024) << p.name;
    }
}

}  // namespace
}  // namespace camar
