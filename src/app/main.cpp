// camar's entry point: the window, or the command named by the first argument.
#include "app/camar_main.h"
#include "sources/frame_limits.h"

#include <unistd.h>

#include <iostream>

int main(int argc, char** argv) {
    camar::prepareLibraries(argv);
    const camar::Terminals terminals{::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1};
    return camar::runCamar(argc, argv, std::cout, std::cerr, terminals);
}
