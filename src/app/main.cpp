// camar's entry point: the window, or the command named by the first argument.
#include "app/main_window.h"
#include "app/process_command.h"
#include "app/process_options.h"
#include "app/sources/frame_limits.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    camar::prepareLibraries(argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "process") {
        return camar::runProcessCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    std::string error;
    const auto options = camar::parseWindowOptions(args, error);
    if (!options) {
        std::cerr << "camar: " << error << "\nusage: " << camar::kWindowUsage << "\n       "
                  << camar::kProcessUsage << '\n';
        return 2;
    }
    return camar::runMainWindow(argc, argv, *options);
}
