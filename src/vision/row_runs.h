#pragma once

#include <cstdint>
#include <vector>

namespace camar {

// A horizontal run of foreground pixels in one row: columns start .. end inclusive. `id` is free
// for the caller (a provisional region number, a final label).
struct Run {
    int start;
    int end;
    int id;
};

// Replaces `runs` with the maximal runs of pixels equal to 255 in `row[0 .. width - 1]`, left to
// right. Every other value separates runs.
void scanRuns(const std::uint8_t* row, int width, std::vector<Run>& runs);

}  // namespace camar
