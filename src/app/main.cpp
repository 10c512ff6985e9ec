// camar's entry point: the window, or the command named by the first argument.
#include "app/camar_main.h"
#include "sources/frame_limits.h"

#include <unistd.h>

#include <iostream>

namespace {

// Runs before any library's initialisers, OpenCV's among them (see takeOverDecoderLimit). The
// C++ library is not set up yet: only C calls here.
void beforeLibraries(int /*argc*/, char** /*argv*/, char** env) {
    if (!camar::takeOverDecoderLimit(env)) return;
    static constexpr char kLine[] =
        "camar: OPENCV_IO_MAX_IMAGE_PIXELS holds no number of pixels; camar's own limit, 8192 x 8192 "
        "pixels, is used\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
}

__attribute__((section(".preinit_array"), used)) void (*const kBeforeLibraries)(int, char**, char**) = &beforeLibraries;

}  // namespace

int main(int argc, char** argv) {
    camar::prepareLibraries(argv);
    const camar::Terminals terminals{::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1};
    return camar::runCamar(argc, argv, std::cout, std::cerr, terminals);
}
