#pragma once

#include "app/terminals.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace camar {

// `camar process ...`: runs the frame loop's tick on every frame of a source without a display
// (see processHelpText; with -h or --help it prints the usage on `out` and runs nothing). Prints
// on `err` what was opened before the first tick, a JSON line per tick on `out` when asked, and
// at the end the number of ticks and the median and 95th percentile tick time on `err`. When
// `err` is a terminal a progress line is drawn on it in place while it runs (see ProgressLine)
// and erased before that last line, unless the JSON lines go to the same terminal. Returns the exit status: 0 done; 2
// bad arguments, a source or picture that cannot be opened or is above the frame limit, or an output that cannot be
// made (one line on `err`, nothing written); 1 a failure while running: a write to `out` or the output that fails, a
// frame that cannot be read, running out of memory (one line on `err`; a video begun is removed).
int runProcessCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      Terminals terminals = {});

}  // namespace camar
