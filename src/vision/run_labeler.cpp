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
        if ((used & kMask) == 0) blocks.push_back(std::make_unique<std::int32_t[]>(kBlock));
        (*this)[used] = value;
        return used++;
    }
    std::int32_t& operator[](int i) { return blocks[static_cast<std::size_t>(i >> kShift)][i & kMask]; }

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
    std::vector<std::unique_ptr<std::int32_t[]>> blocks;
    int used = 0;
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
        : source(image), width(image.cols), height(image.rows), minimumArea(minArea) {}

    // Reads every row once; false when the label limit voids the labeling.
    bool collect() {
        for (int y = 0; y < height; ++y) {
            scanRuns(source.ptr<std::uint8_t>(y), width, cur);
            connectRow(y);
            if (!finishEndedRegions(y)) return false;
            std::swap(prev, cur);
        }
        cur.clear();
        return finishEndedRegions(height) && withinLimit();
    }

    // Orders the survivors by first pixel and returns their rectangles in label order.
    std::vector<cv::Rect> assignLabels() {
        std::vector<int> order(survivors.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return survivors[a].serial < survivors[b].serial; });
        labelOf.assign(survivors.size(), 0);
        std::vector<cv::Rect> rects;
        rects.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            labelOf[static_cast<std::size_t>(order[k])] = static_cast<std::uint8_t>(k + 1);
            rects.push_back(survivors[static_cast<std::size_t>(order[k])].rect);
        }
        return rects;
    }

    // Reads the rows again, meeting the runs in the same order, and writes the labels.
    void paint(cv::Mat& image) {
        prev.clear();
        int nextSerial = 0;
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = image.ptr<std::uint8_t>(y);
            scanRuns(row, width, cur);
            std::size_t j = 0;
            int x = 0;
            for (Run& run : cur) {
                while (j < prev.size() && prev[j].end < run.start) ++j;
                if (j < prev.size() && prev[j].start <= run.end) {
                    run.id = prev[j].id;
                } else {
                    run.id = labelOfRoot(parents.find(nextSerial++));
                }
                std::memset(row + x, 0, static_cast<std::size_t>(run.start - x));
                std::memset(row + run.start, run.id, static_cast<std::size_t>(run.end - run.start + 1));
                x = run.end + 1;
            }
            std::memset(row + x, 0, static_cast<std::size_t>(width - x));
            std::swap(prev, cur);
        }
    }

private:
    // Joins each run of the current row to the regions of the runs above it that it touches.
    void connectRow(int y) {
        std::size_t j = 0;
        for (Run& run : cur) {
            while (j < prev.size() && prev[j].end < run.start) ++j;
            int root = -1;
            for (std::size_t k = j; k < prev.size() && prev[k].start <= run.end; ++k) {
                const int other = parents.find(prev[k].id);
                root = root < 0 ? other : unite(root, other);
            }
            if (root < 0) root = openRegion();
            statSlots[static_cast<std::size_t>(Tags::slotOf(parents[root]))].addRun(y, run.start, run.end, width,
                                                                                    height);
            run.id = root;
        }
    }

    int openRegion() {
        int slot;
        if (freeSlots.empty()) {
            slot = static_cast<int>(statSlots.size());
            statSlots.emplace_back();
        } else {
            slot = freeSlots.back();
            freeSlots.pop_back();
            statSlots[static_cast<std::size_t>(slot)] = RegionStats{};
        }
        return parents.push(Tags::active(slot));
    }

    int unite(int a, int b) {
        if (a == b) return a;
        if (b < a) std::swap(a, b);
        const int keep = Tags::slotOf(parents[a]), drop = Tags::slotOf(parents[b]);
        statSlots[static_cast<std::size_t>(keep)].absorb(statSlots[static_cast<std::size_t>(drop)]);
        freeSlots.push_back(drop);
        parents[b] = a;
        return a;
    }

    // Decides the regions that had a run in row y - 1 and none in row y. False once the
    // survivors are too many for byte labels.
    bool finishEndedRegions(int y) {
        for (const Run& run : prev) {
            const int root = parents.find(run.id);
            const std::int32_t tag = parents[root];
            if (!Tags::isActive(tag)) continue;
            const RegionStats& stats = statSlots[static_cast<std::size_t>(Tags::slotOf(tag))];
            if (stats.maxY >= y) continue;
            freeSlots.push_back(Tags::slotOf(tag));
            if (stats.countedArea() >= minimumArea) {
                if (static_cast<int>(survivors.size()) == kMaxSurvivors) return false;
                parents[root] = Tags::survivor(static_cast<int>(survivors.size()));
                survivors.push_back({root, stats.rect()});
            } else {
                parents[root] = Tags::kErased;
                lastErased = std::max(lastErased, root);
            }
        }
        return true;
    }

    // An erased region voids the labeling when more than kEraseLimit survivors precede it.
    bool withinLimit() const {
        if (static_cast<int>(survivors.size()) <= kEraseLimit) return true;
        std::vector<int> serials;
        serials.reserve(survivors.size());
        for (const Survivor& s : survivors) serials.push_back(s.serial);
        std::nth_element(serials.begin(), serials.begin() + kEraseLimit, serials.end());
        return lastErased < serials[kEraseLimit];
    }

    int labelOfRoot(int root) {
        const std::int32_t tag = parents[root];
        return Tags::isSurvivor(tag) ? labelOf[static_cast<std::size_t>(Tags::survivorOf(tag))] : 0;
    }

    const cv::Mat& source;
    const int width, height, minimumArea;
    std::vector<Run> prev, cur;
    ParentArray parents;
    std::vector<RegionStats> statSlots;
    std::vector<int> freeSlots;
    std::vector<Survivor> survivors;
    std::vector<std::uint8_t> labelOf;
    int lastErased = -1;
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
