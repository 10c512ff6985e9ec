#pragma once

#include "vision/tick.h"
#include "vision/tick_options.h"

#include <string>

namespace camar {

// One tick as one line of JSON (without the line end):
// {"frame":N,"drawn":B,"regions":[[x,y,w,h],...],"inner":[[x,y,w,h],...],
//  "mark":null|{"index":I,"rect":[x,y,w,h],"corners":[[x,y],...],"ordered":[[x,y],...]|null},
//  "frameNo":K}
// "ordered" holds whole numbers unless `options` refine or steady the corners: then numbers
// with up to three decimals. A mark the mark test did not find this tick (held by steady, or
// found again through a cover by holdthrough) carries "held":true after "ordered"; with
// occlusion on, "covered":S follows, the share of the mark something covers (0 to 1, up to
// three decimals).
// With allMarks on, "marks":[...] follows "mark", one object like "mark" per mark shown.
std::string tickJson(int frame, const TickResult& result, int frameNo, const TickOptions& options);

}  // namespace camar
