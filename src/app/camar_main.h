#pragma once

#include "app/terminals.h"

#include <iosfwd>

namespace camar {

// What `camar ARGS` does, from `argv` (the program's name first): `process ...` runs the
// headless command (see runProcessCommand, which `terminals` is passed to), `mark ...` writes a
// page to print a mark on (see runMarkCommand);
// otherwise -h/--help prints the usage, --version "camar VERSION" and --list-cameras the video
// capture devices ("PATH<tab>NAME" a line; none found: a line on `err` saying so), each on
// `out` with status 0; a bad argument gives one line and the usage on `err` and status 2;
// anything else runs the window (see runMainWindow) with `argc` and `argv`.
int runCamar(int& argc, char** argv, std::ostream& out, std::ostream& err, Terminals terminals);

}  // namespace camar
