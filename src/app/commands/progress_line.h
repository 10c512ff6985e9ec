#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace camar {

// The progress of a run in words: "camar process: 120 of 300 frames, 29.8 fps, 6 s left", or
// "camar process: 120 frames, 29.8 fps" when the number of frames is not known; the rate and
// the time left are left out until time has passed. The time left is in seconds under a
// minute, then "M min SS s", from an hour "H h MM min".
std::string progressText(int done, std::optional<int> total, double seconds);

// The progress of a run on a terminal: one line on `err`, drawn again in place (a carriage
// return, the text, the rest of the row erased) at most ten times a second and at the last
// frame. Cleared when the run ends, so what follows starts on an empty row.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, std::optional<int> total);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `done` frames after `seconds` since the run began.
    void update(int done, double seconds);
    // Erases the line if one is shown.
    void clear();

private:
    std::ostream& stream;
    std::optional<int> frames;
    std::optional<double> drawnAt;
};

}  // namespace camar
