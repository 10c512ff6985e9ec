/*
 * Covers the wording of the progress text and the terminal line that shows it. The text is a pure
 * function of frames done, an optional total and elapsed seconds; the line writes it to a stream,
 * and the caller passes the elapsed time in, so the tests need no real waiting.
 */
#include "app/commands/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace camar {
namespace {

TEST(ProgressText, FramesRateAndTimeLeft) {
    struct Case {
        int done;
        std::optional<int> total;
        double seconds;
        std::string text;
    };
    // With 120 of 300 frames in 4 s the rate is 30, and the 180 left take 6 s. A remainder of 0.03
    // s shows as 1 s, and 99999 s as 27 h 46 min, seconds dropped. Nothing done means no rate to
    // divide by.
    const std::vector<Case> cases{
        {0, 300, 0.0, "camar process: 0 of 300 frames"},
        {120, 300, 4.0, "camar process: 120 of 300 frames, 30.0 fps, 6 s left"},
        {100, 300, 4.0, "camar process: 100 of 300 frames, 25.0 fps, 8 s left"},
        {299, 300, 10.0, "camar process: 299 of 300 frames, 29.9 fps, 1 s left"},
        {300, 300, 10.0, "camar process: 300 of 300 frames, 30.0 fps"},
        {10, 1000, 1.0, "camar process: 10 of 1000 frames, 10.0 fps, 1 min 39 s left"},
        {1, 100000, 1.0, "camar process: 1 of 100000 frames, 1.0 fps, 27 h 46 min left"},
        {45, std::nullopt, 3.0, "camar process: 45 frames, 15.0 fps"},
    };
    for (const Case& c : cases) EXPECT_EQ(progressText(c.done, c.total, c.seconds), c.text);
}

// Drawn in place at most ten times a second and at the last frame, erased at the end.
TEST(ProgressLine, RedrawnInPlaceAndErased) {
    std::ostringstream err;
    {
        ProgressLine line(err, 4);
        line.update(1, 0.01);
        line.update(2, 0.05);  // too soon: not drawn
        line.update(3, 0.2);
        line.update(4, 0.21);  // the last frame: drawn however soon
    }
    // Read after the inner block, since the final erase comes from the destructor.
    EXPECT_EQ(err.str(),
              "\rcamar process: 1 of 4 frames, 100.0 fps, 1 s left\033[K"
              "\rcamar process: 3 of 4 frames, 15.0 fps, 1 s left\033[K"
              "\rcamar process: 4 of 4 frames, 19.0 fps\033[K"
              "\r\033[K");
    std::ostringstream nothing;
    { ProgressLine unused(nothing, std::nullopt); }
    EXPECT_EQ(nothing.str(), "") << "nothing drawn, nothing erased";
}

}  // namespace
}  // namespace camar
