/*
 * Builds a one-line description of a source, leaving out the size, frame count or rate when it is
 * not set.
 */
#include "app/sources/frame_source.h"

#include <cstdio>

namespace camar {

std::string describeSource(const SourceInfo& info) {
    std::string line = info.kind;
    if (!info.size.empty()) line += " " + std::to_string(info.size.width) + "x" + std::to_string(info.size.height);
    if (info.frames) line += ", " + std::to_string(*info.frames) + (*info.frames == 1 ? " frame" : " frames");
    if (info.fps) {
        char rate[32];
        // Four significant digits: 30000/1001 prints as 29.97.
        std::snprintf(rate, sizeof rate, " at %.4g fps", *info.fps);
        line += rate;
    }
    return line;
}

}  // namespace camar
