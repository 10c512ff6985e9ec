#pragma once

#include "vision/tick_options.h"

#include <optional>
#include <string>
#include <vector>

namespace camar {

// What `camar process` is asked to do.
struct ProcessOptions {
    std::string input;                   // a camera index, a file, a URL, or "demo"
    std::optional<int> frames;           // how many ticks at most; empty: the source's own length
    TickOptions tick;                    // the option switches and the overlay source
    std::optional<std::string> picture;  // the user picture in place of zem.jpg
    std::optional<std::string> out;      // a .png file, a .mp4 or .avi video, or a folder
    bool json = false;                   // one line per tick on standard output
    bool help = false;                   // -h or --help: the usage alone, nothing else read
};

// Reads the arguments after "process": long options after one dash or two, values after a
// space or an equals sign, a repeated option's last value (every --set in order). With -h or
// --help nothing else is checked. On a bad argument returns empty and says why in one line in
// `error`.
std::optional<ProcessOptions> parseProcessOptions(const std::vector<std::string>& args, std::string& error);

// The usage and the options, for --help.
std::string processHelpText();

}  // namespace camar
