/*
 * Labels 4-connected regions of 255 by scanning row by row and flooding each region from the first
 * pixel met. The constructor copies the source, so run can write labels straight into its own
 * pixels; an Oracle is therefore good for one run. Regions that are too small are erased and their
 * number is reused, which keeps labels consecutive. Rectangles are computed in a second pass over
 * the interior pixels, independently of the boxes the fill returns.
 */
#include "blob_labeling_oracle.h"

#include <algorithm>
#include <cstdint>

namespace camar::test {
namespace {

// Bounds are inclusive: a single pixel at (4, 7) is {4, 4, 7, 7}.
struct Box {
    int minX, maxX, minY, maxY;
};

class Oracle {
public:
    // visits holds three ints per pixel: a visited flag, then the x and y of the pixel the fill
    // came from.
    Oracle(const cv::Mat& source, int minArea)
        : width(source.cols),
          height(source.rows),
          minimumArea(minArea),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
          visits(3 * pixels.size()) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                at(x, y) = source.at<std::uint8_t>(y, x);
                int* v = visit(x, y);
                v[0] = 0;
                v[1] = x;
                v[2] = y;
            }
        }
    }

    OracleLabeling run() {
        OracleLabeling result;
        int n = 0;
        for (int y = 0; y < height && !result.limitHit; ++y) {
            for (int x = 0; x < width; ++x) {
                if (at(x, y) != 255) continue;
                ++n;
                at(x, y) = static_cast<std::uint8_t>(n);
                const Box box = fill(x, y);
                // The area leaves out the last column and last row of the box, so a 10 x 10 square
                // counts 9 x 9 = 81 and a line one pixel thick counts 0.
                int area = 0;
                for (int yy = box.minY; yy < box.maxY; ++yy)
                    for (int xx = box.minX; xx < box.maxX; ++xx) area += at(xx, yy) == n;
                if (area < minimumArea) {
                    // Erasing uses the inclusive bounds, unlike the count above; otherwise the
                    // last row and column would keep a label that the next region takes over.
                    for (int yy = box.minY; yy <= box.maxY; ++yy)
                        for (int xx = box.minX; xx <= box.maxX; ++xx)
                            if (at(xx, yy) == n) at(xx, yy) = 0;
                    --n;
                    // n is now the number of survivors so far: an erased region is harmless after
                    // 250 of them and voids the labeling after 251.
                    if (n > 250) result.limitHit = true;
                } else if (n == 255) {
                    result.limitHit = true;
                }
                if (result.limitHit) break;
            }
        }
        if (result.limitHit) return result;
        result.count = n;
        result.rects.assign(static_cast<std::size_t>(n), cv::Rect(0, 0, 0, 0));
        std::vector<bool> seen(256, false);
        // Border pixels are skipped, so a region lying wholly on the border keeps the empty
        // rectangle assigned above.
        for (int y = 1; y < height - 1; ++y) {
            for (int x = 1; x < width - 1; ++x) {
                // With a source of 0 and 255 only, a nonzero pixel here is a label from 1 to
                // count.
                const int label = at(x, y);
                if (label == 0) continue;
                cv::Rect& r = result.rects[static_cast<std::size_t>(label - 1)];
                if (!seen[static_cast<std::size_t>(label)]) {
                    r = cv::Rect(x, y, 0, 0);
                    seen[static_cast<std::size_t>(label)] = true;
                } else {
                    const int minX = std::min(r.x, x), maxX = std::max(r.x + r.width, x);
                    const int minY = std::min(r.y, y), maxY = std::max(r.y + r.height, y);
                    // Width is max - min, not a pixel count: columns 5 to 14 give width 9.
                    r = cv::Rect(minX, minY, maxX - minX, maxY - minY);
                }
            }
        }
        result.labels = cv::Mat(height, width, CV_8UC1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) result.labels.at<std::uint8_t>(y, x) = at(x, y);
        return result;
    }

private:
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int* visit(int x, int y) { return &visits[3 * static_cast<std::size_t>(y * width + x)]; }

    bool open(int x, int y) { return at(x, y) == 255 && visit(x, y)[0] == 0; }

    // Moves the fill to (x, y): passes the label on, records the old position as the way back, and
    // updates px and py through the references.
    void enter(int& px, int& py, int x, int y) {
        at(x, y) = at(px, py);
        int* v = visit(x, y);
        v[0] = 1;
        v[1] = px;
        v[2] = py;
        px = x;
        py = y;
    }

    // Goes to the first open neighbour, in the order left, right, up, down, and steps back along
    // the recorded links when there is none. An explicit walk needs no recursion, however large
    // the region.
    Box fill(int sx, int sy) {
        Box box{sx, sx, sy, sy};
        int px = sx, py = sy;
        int* seed = visit(sx, sy);
        seed[0] = 1;
        seed[1] = sx;
        seed[2] = sy;
        for (;;) {
            if (px > 0 && open(px - 1, py)) {
                box.minX = std::min(box.minX, px - 1);
                enter(px, py, px - 1, py);
            } else if (px < width - 1 && open(px + 1, py)) {
                box.maxX = std::max(box.maxX, px + 1);
                enter(px, py, px + 1, py);
            } else if (py > 0 && open(px, py - 1)) {
                box.minY = std::min(box.minY, py - 1);
                enter(px, py, px, py - 1);
            } else if (py < height - 1 && open(px, py + 1)) {
                box.maxY = std::max(box.maxY, py + 1);
                enter(px, py, px, py + 1);
            } else {
                const int* v = visit(px, py);
                // Only the seed links to itself, so reaching it with no open neighbour means the
                // region is complete.
                if (v[1] == px && v[2] == py) break;
                px = v[1];
                py = v[2];
            }
        }
        return box;
    }

    int width, height, minimumArea;
    std::vector<std::uint8_t> pixels;
    std::vector<int> visits;
};

}  // namespace

OracleLabeling oracleLabel(const cv::Mat& source, int minArea) { return Oracle(source, minArea).run(); }

// The mask is as large as the rectangle, so the region's last column and row fall outside it: an
// interior 10 x 10 square gives a 9 x 9 mask.
cv::Mat oracleMask(const OracleLabeling& result, int index, int label) {
    const cv::Rect rect = result.rects[static_cast<std::size_t>(index)];
    cv::Mat mask(rect.height, rect.width, CV_8UC1, cv::Scalar(0));
    for (int i = 0; i < rect.height; ++i)
        for (int j = 0; j < rect.width; ++j)
            if (result.labels.at<std::uint8_t>(rect.y + i, rect.x + j) == label) mask.at<std::uint8_t>(i, j) = 255;
    return mask;
}

}  // namespace camar::test
