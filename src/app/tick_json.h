#pragma once

#include "vision/tick.h"

#include <string>

namespace camar {

// One tick as one line of JSON (without the line end):
// {"frame":N,"drawn":B,"regions":[[x,y,w,h],...],"inner":[[x,y,w,h],...],
//  "mark":null|{"index":I,"rect":[x,y,w,h],"corners":[[x,y],...],"ordered":[[x,y],...]|null},
//  "frameNo":K}
std::string tickJson(int frame, const TickResult& result, int frameNo);

}  // namespace camar
