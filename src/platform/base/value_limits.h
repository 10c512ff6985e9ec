#pragma once

// The ranges that lengths and positions taken from properties are kept in where they are
// stored. Values beyond them cannot be shown on any screen; kept within them, the layout
// arithmetic on them (sums and differences of a handful of such values) cannot overflow an int.

#include <algorithm>

namespace camar {

// Positions, sizes, widths, margins and offsets in pixels: -kMaxPixels .. kMaxPixels.
constexpr int kMaxPixels = 32767;

// Font heights in pixels, of either sign: larger glyphs would not fit in memory.
constexpr int kMaxFontPixels = 1000;

// `value` brought into -limit .. limit.
constexpr int clampPixels(int value, int limit = kMaxPixels) { return std::clamp(value, -limit, limit); }

}  // namespace camar
