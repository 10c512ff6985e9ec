#pragma once

#include <optional>
#include <string_view>

namespace camar {

// Whether `text` is one or more ASCII digits and nothing else (no sign, no space).
bool allDigits(std::string_view text);

// `text` read as a whole number written in digits alone ("7", "0042"); empty for anything else,
// a sign or a space included, and for a number too large for an int.
std::optional<int> parseWholeNumber(std::string_view text);

}  // namespace camar
