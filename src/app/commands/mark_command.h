#pragma once

#include "app/mark_page.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace camar {

// What `camar mark` is asked to do.
struct MarkOptions {
    std::string out;                 // the file to write: .pdf, .png, .jpg or .jpeg
    std::optional<MarkPaper> paper;  // empty: the paper of the locale (defaultMarkPaper)
    int markMm = kDefaultMarkMm;     // the mark's width, kSmallestMarkMm .. kLargestMarkMm
    bool help = false;               // -h or --help: the usage alone, nothing else read
};

// Reads the arguments after "mark" as parseArguments reads them: --out FILE (required),
// --paper a4|letter (any case), --size MM (a whole number from 20 to 180). With -h or --help
// nothing else is checked. On a bad argument returns empty and says why in one line in `error`.
std::optional<MarkOptions> parseMarkOptions(const std::vector<std::string>& args, std::string& error);

// The usage and the options, for --help.
std::string markHelpText();

// `camar mark ...`: writes the page to print a mark on (see writeMarkPage), its caption in the
// window's language (the one remembered in its settings) unless an application object exists
// already, whose language is then kept. Makes an application object on Qt's offscreen platform
// when there is none, so it runs without a display. With -h or --help prints the usage on `out`.
// Returns the exit status: 0 written; 2 a bad argument or a file that cannot be written (one
// line on `err`, nothing written); 1 the usage could not be written to `out`.
int runMarkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace camar
