/*
 * Words the progress of a run and keeps it on one terminal row. update() rewrites the row with
 * progressText and notes the time in drawnAt, which also tells clear() and the destructor whether
 * there is a row to erase. The stream is held by reference and must outlive the object.
 */
#include "app/commands/progress_line.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace camar {
namespace {

constexpr double kRedrawSeconds = 0.1;
constexpr const char* kEraseRow = "\033[K";

std::string durationText(double seconds) {
    // Rounded up before the unit is chosen, so 59.2 seconds reads "1 min 00 s" and not "60 s".
    const long whole = std::lround(std::ceil(seconds));
    char text[32];
    if (whole < 60) {
        std::snprintf(text, sizeof text, "%ld s", whole);
    } else if (whole < 3600) {
        std::snprintf(text, sizeof text, "%ld min %02ld s", whole / 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld h %02ld min", whole / 3600, whole / 60 % 60);
    }
    return text;
}

}  // namespace

std::string progressText(int done, std::optional<int> total, double seconds) {
    std::string text = "camar process: " + std::to_string(done);
    if (total) text += " of " + std::to_string(*total);
    text += " frames";
    // Both must be above zero, as each ends up in a divisor. 120 of 300 frames after 4 s gives 30
    // fps, and 180 / 30 = 6 s left.
    if (seconds > 0 && done > 0) {
        const double fps = done / seconds;
        char rate[32];
        std::snprintf(rate, sizeof rate, ", %.1f fps", fps);
        text += rate;
        if (total && *total > done) text += ", " + durationText((*total - done) / fps) + " left";
    }
    return text;
}

ProgressLine::ProgressLine(std::ostream& err, std::optional<int> total) : stream(err), frames(total) {}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::update(int done, double seconds) {
    const bool last = frames && done >= *frames;
    // The first call finds drawnAt empty and draws at once.
    if (drawnAt && seconds - *drawnAt < kRedrawSeconds && !last) return;
    stream << '\r' << progressText(done, frames, seconds) << kEraseRow << std::flush;
    drawnAt = seconds;
}

void ProgressLine::clear() {
    if (!drawnAt) return;
    stream << '\r' << kEraseRow << std::flush;
    drawnAt.reset();
}

}  // namespace camar
