// camar's entry point: dispatches to the command named by the first argument.
#include "app/process_command.h"
#include "app/process_options.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cout << "usage: camar | " << camar::kProcessUsage << '\n';
        return 0;
    }
    if (args.front() == "process") {
        return camar::runProcessCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    std::cerr << "camar: unknown command '" << args.front() << "'\nusage: camar | " << camar::kProcessUsage << '\n';
    return 2;
}
