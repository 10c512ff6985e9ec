/*
 * Builds a one-line description of a source, leaving out each part that is unknown.
 */
#include "sources/frame_source.h"

#include <sstream>

namespace camar {

std::string describeSource(const SourceInfo& info) {
    std::ostringstream line;
    line << info.kind;
    if (!info.size.empty()) line << ' ' << info.size.width << 'x' << info.size.height;
    if (info.frames) line << ", " << *info.frames << (*info.frames == 1 ? " frame" : " frames");
    if (info.fps) {
        // Four significant digits: 29.97003 prints as 29.97, and 30 stays 30.
        line.precision(4);
        line << " at " << *info.fps << " fps";
    }
    return line.str();
}

}  // namespace camar
