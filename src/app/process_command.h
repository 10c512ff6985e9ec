#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace camar {

// `camar process ...`: runs the frame loop's tick on every frame of a source without a display
// (see kProcessUsage). Prints a JSON line per tick on `out` when asked, and at the end the
// number of ticks and the median and 95th percentile tick time on `err`. Returns the exit
// status: 0 done, 2 bad arguments or a source or picture that cannot be opened (one line on
// `err`, nothing written), 1 a failure while running.
int runProcessCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace camar
