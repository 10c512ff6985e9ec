/*
 * Runs parseWindowOptions over a table of argument lists. An accepted list yields the video source
 * as text, camera 0 when none is named and the last one when it is repeated; a refused list yields
 * an empty optional and an exact error message.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

namespace camar {
namespace {

TEST(ParseWindowOptions, CameraZeroUnlessASourceIsNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string source;  // empty when the arguments are refused
        std::string error;
    };
    const std::vector<Case> cases{
        {{}, "0", ""},
        {{"--source", "demo"}, "demo", ""},
        {{"--source", "clip.mp4"}, "clip.mp4", ""},
        {{"--source", "1", "--source", "2"}, "2", ""},
        {{"--source"}, "", "--source needs a camera index, a file, a URL or demo"},
        {{"--source", ""}, "", "--source needs a camera index, a file, a URL or demo"},
        {{"demo"}, "", "unknown argument 'demo'"},
        {{"--frames", "3"}, "", "unknown argument '--frames'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = parseWindowOptions(c.args, error);
        // The expected source doubles as the verdict: an empty one means refusal, and only then is
        // the message compared.
        if (c.source.empty()) {
            EXPECT_FALSE(options);
            EXPECT_EQ(error, c.error);
        } else {
            ASSERT_TRUE(options);
            EXPECT_EQ(options->source, c.source);
        }
    }
}

}  // namespace
}  // namespace camar
