// The binaries whose tests read pictures and videos run under the libraries' rules the program
// sets (frame_limits.h): OpenCV's decoder limit and a quiet FFmpeg.
#include "sources/frame_limits.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    camar::prepareLibraries(argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
