#include "vision/run_labeler.h"

#include "vision/row_runs.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

namespace camar {
namespace {

// Labels are bytes and 255 is the foreground value.
constexpr int kMaxSurvivors = 254;
// Erasing a region after more than this many have survived voids the labeling.
constexpr int kEraseLimit = 250;

// Provisional regions get serial numbers in the scan order of the run that opened them. The
// first pixel of a region opens a run with nothing above it, so the smallest serial of a region
// is its place in scan order, and union by smaller serial keeps that serial at the root.
//
// parent[s] >= 0 links s to another serial. A root holds a negative tag: an active region's
// record slot, a surviving region's index, or "erased".
class Tags {
public:
    static constexpr std::int32_t kErased = INT_MIN;
    static std::int32_t active(int slot) { return -1 - slot; }
    static std::int32_t survivor(int index) { return kErased + 1 + index; }
    static bool isActive(std::int32_t tag) { return tag < 0 && tag >= -(INT_MAX / 2); }
    static bool isSurvivor(std::int32_t tag) { return tag > kErased && tag < -(INT_MAX / 2); }
    static int slotOf(std::int32_t tag) { return -1 - tag; }
    static int survivorOf(std::int32_t tag) { return tag - kErased - 1; }
};

// Grows in fixed blocks, so a large count never needs a copy (and twice the memory) to grow.
class ParentArray {
public:
    int push(std::int32_t value) {
        if ((size_ & kMask) == 0) blocks_.push_back(std::make_unique<std::int32_t[]>(kBlock));
        (*this)[size_] = value;
        return size_++;
    }
    std::int32_t& operator[](int i) { return blocks_[static_cast<std::size_t>(i >> kShift)][i & kMask]; }

    int find(int s) {
        while ((*this)[s] >= 0) {
            const int p = (*this)[s];
            const std::int32_t grand = (*this)[p];
            if (grand >= 0) (*this)[s] = grand;
            s = p;
        }
        return s;
    }

private:
    static constexpr int kShift = 14;
    static constexpr int kBlock = 1 << kShift;
    static constexpr int kMask = kBlock - 1;
    std::vector<std::unique_ptr<std::int32_t[]>> blocks_;
    int size_ = 0;
};

// What the labeling needs to know of a region while its rows are being read.
struct RegionStats {
    std::int64_t total = 0;
    int maxX = -1, atMaxX = 0;                                     // rightmost column and its pixel count
    int maxY = -1, atMaxY = 0, maxYEnd = -1;                       // last row, its pixel count, its rightmost pixel
    int rMinX = INT_MAX, rMinY = INT_MAX, rMaxX = -1, rMaxY = -1;  // pixels off the border

    void addRun(int y, int start, int end, int width, int height) {
        const int length = end - start + 1;
        total += length;
        if (end > maxX) {
            maxX = end;
            atMaxX = 1;
        } else if (end == maxX) {
            ++atMaxX;
        }
        if (y > maxY) {
            maxY = y;
            atMaxY = length;
            maxYEnd = end;
        } else {
            atMaxY += length;
            maxYEnd = std::max(maxYEnd, end);
        }
        const int inStart = std::max(start, 1), inEnd = std::min(end, width - 2);
        if (y >= 1 && y <= height - 2 && inStart <= inEnd) {
            rMinX = std::min(rMinX, inStart);
            rMaxX = std::max(rMaxX, inEnd);
            rMinY = std::min(rMinY, y);
            rMaxY = std::max(rMaxY, y);
        }
    }

    void absorb(const RegionStats& o) {
        total += o.total;
        if (o.maxX > maxX) {
            maxX = o.maxX;
            atMaxX = o.atMaxX;
        } else if (o.maxX == maxX) {
            atMaxX += o.atMaxX;
        }
        if (o.maxY > maxY) {
            maxY = o.maxY;
            atMaxY = o.atMaxY;
            maxYEnd = o.maxYEnd;
        } else if (o.maxY == maxY) {
            atMaxY += o.atMaxY;
            maxYEnd = std::max(maxYEnd, o.maxYEnd);
        }
        rMinX = std::min(rMinX, o.rMinX);
        rMaxX = std::max(rMaxX, o.rMaxX);
        rMinY = std::min(rMinY, o.rMinY);
        rMaxY = std::max(rMaxY, o.rMaxY);
    }

    // Pixels in columns < maxX and rows < maxY: all, less the last column and the last row,
    // adding back the corner (maxX, maxY) when it belongs to the region.
    std::int64_t countedArea() const { return total - atMaxX - atMaxY + (maxYEnd == maxX ? 1 : 0); }

    cv::Rect rect() const {
        if (rMaxX < 0) return {0, 0, 0, 0};
        return {rMinX, rMinY, rMaxX - rMinX, rMaxY - rMinY};
    }
};

struct Survivor {
    int serial;
    cv::Rect rect;
};

class RunLabeler {
public:
    RunLabeler(const cv::Mat& image, int minArea)
        : image_(image), width_(image.cols), height_(image.rows), minArea_(minArea) {}

    // Reads every row once; false when the label limit voids the labeling.
    bool collect() {
        for (int y = 0; y < height_; ++y) {
            scanRuns(image_.ptr<std::uint8_t>(y), width_, cur_);
            connectRow(y);
            if (!finishEndedRegions(y)) return false;
            std::swap(prev_, cur_);
        }
        cur_.clear();
        return finishEndedRegions(height_) && withinLimit();
    }

    // Orders the survivors by first pixel and returns their rectangles in label order.
    std::vector<cv::Rect> assignLabels() {
        std::vector<int> order(survivors_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return survivors_[a].serial < survivors_[b].serial; });
        labelOf_.assign(survivors_.size(), 0);
        std::vector<cv::Rect> rects;
        rects.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            labelOf_[static_cast<std::size_t>(order[k])] = static_cast<std::uint8_t>(k + 1);
            rects.push_back(survivors_[static_cast<std::size_t>(order[k])].rect);
        }
        return rects;
    }

    // Reads the rows again, meeting the runs in the same order, and writes the labels.
    void paint(cv::Mat& image) {
        prev_.clear();
        int nextSerial = 0;
        for (int y = 0; y < height_; ++y) {
            std::uint8_t* row = image.ptr<std::uint8_t>(y);
            scanRuns(row, width_, cur_);
            std::size_t j = 0;
            int x = 0;
            for (Run& run : cur_) {
                while (j < prev_.size() && prev_[j].end < run.start) ++j;
                if (j < prev_.size() && prev_[j].start <= run.end) {
                    run.id = prev_[j].id;
                } else {
                    run.id = labelOfRoot(parents_.find(nextSerial++));
                }
                std::memset(row + x, 0, static_cast<std::size_t>(run.start - x));
                std::memset(row + run.start, run.id, static_cast<std::size_t>(run.end - run.start + 1));
                x = run.end + 1;
            }
            std::memset(row + x, 0, static_cast<std::size_t>(width_ - x));
            std::swap(prev_, cur_);
        }
    }

private:
    // Joins each run of the current row to the regions of the runs above it that it touches.
    void connectRow(int y) {
        std::size_t j = 0;
        for (Run& run : cur_) {
            while (j < prev_.size() && prev_[j].end < run.start) ++j;
            int root = -1;
            for (std::size_t k = j; k < prev_.size() && prev_[k].start <= run.end; ++k) {
                const int other = parents_.find(prev_[k].id);
                root = root < 0 ? other : unite(root, other);
            }
            if (root < 0) root = openRegion();
            slots_[static_cast<std::size_t>(Tags::slotOf(parents_[root]))].addRun(y, run.start, run.end, width_,
                                                                                  height_);
            run.id = root;
        }
    }

    int openRegion() {
        int slot;
        if (freeSlots_.empty()) {
            slot = static_cast<int>(slots_.size());
            slots_.emplace_back();
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
            slots_[static_cast<std::size_t>(slot)] = RegionStats{};
        }
        return parents_.push(Tags::active(slot));
    }

    int unite(int a, int b) {
        if (a == b) return a;
        if (b < a) std::swap(a, b);
        const int keep = Tags::slotOf(parents_[a]), drop = Tags::slotOf(parents_[b]);
        slots_[static_cast<std::size_t>(keep)].absorb(slots_[static_cast<std::size_t>(drop)]);
        freeSlots_.push_back(drop);
        parents_[b] = a;
        return a;
    }

    // Decides the regions that had a run in row y - 1 and none in row y. False once the
    // survivors are too many for byte labels.
    bool finishEndedRegions(int y) {
        for (const Run& run : prev_) {
            const int root = parents_.find(run.id);
            const std::int32_t tag = parents_[root];
            if (!Tags::isActive(tag)) continue;
            const RegionStats& stats = slots_[static_cast<std::size_t>(Tags::slotOf(tag))];
            if (stats.maxY >= y) continue;
            freeSlots_.push_back(Tags::slotOf(tag));
            if (stats.countedArea() >= minArea_) {
                if (static_cast<int>(survivors_.size()) == kMaxSurvivors) return false;
                parents_[root] = Tags::survivor(static_cast<int>(survivors_.size()));
                survivors_.push_back({root, stats.rect()});
            } else {
                parents_[root] = Tags::kErased;
                lastErased_ = std::max(lastErased_, root);
            }
        }
        return true;
    }

    // An erased region voids the labeling when more than kEraseLimit survivors precede it.
    bool withinLimit() const {
        if (static_cast<int>(survivors_.size()) <= kEraseLimit) return true;
        std::vector<int> serials;
        serials.reserve(survivors_.size());
        for (const Survivor& s : survivors_) serials.push_back(s.serial);
        std::nth_element(serials.begin(), serials.begin() + kEraseLimit, serials.end());
        return lastErased_ < serials[kEraseLimit];
    }

    int labelOfRoot(int root) {
        const std::int32_t tag = parents_[root];
        return Tags::isSurvivor(tag) ? labelOf_[static_cast<std::size_t>(Tags::survivorOf(tag))] : 0;
    }

    const cv::Mat& image_;
    const int width_, height_, minArea_;
    std::vector<Run> prev_, cur_;
    ParentArray parents_;
    std::vector<RegionStats> slots_;
    std::vector<int> freeSlots_;
    std::vector<Survivor> survivors_;
    std::vector<std::uint8_t> labelOf_;
    int lastErased_ = -1;
};

}  // namespace

int labelRegions(cv::Mat& image, int minArea, std::vector<cv::Rect>& rects) {
    RunLabeler labeler(image, minArea);
    if (!labeler.collect()) {
        image.setTo(0);
        rects.clear();
        return 0;
    }
    rects = labeler.assignLabels();
    labeler.paint(image);
    return static_cast<int>(rects.size());
}

}  // namespace camar
