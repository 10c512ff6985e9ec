#pragma once

#include "vision/tick_options.h"

#include <optional>
#include <string>
#include <vector>

namespace camar {

// What `camar process` is asked to do.
struct ProcessOptions {
    std::string input;                    // a camera index, a file, a URL, or "demo"
    std::optional<int> frames;            // how many ticks at most; empty: the source's own length
    TickOptions tick;                     // the option switches and the overlay source
    std::optional<std::string> picture;   // the user picture in place of zem.jpg
    std::optional<std::string> out;       // a .png file, a .mp4 or .avi video, or a folder
    bool json = false;                    // one line per tick on standard output
};

// Reads the arguments after "process". On a bad argument returns empty and says why in one
// line in `error`.
std::optional<ProcessOptions> parseProcessOptions(const std::vector<std::string>& args, std::string& error);

inline constexpr const char* kProcessUsage =
    "camar process --input SRC [--frames N] [--set NAME=on|off]... [--picture FILE] [--jpg] [--out PATH] [--json]";

}  // namespace camar
