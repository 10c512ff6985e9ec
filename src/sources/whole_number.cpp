/*
 * Reads digit-only text as an int, checking the characters first because std::from_chars would
 * accept a minus sign.
 */
#include "sources/whole_number.h"

#include <algorithm>
#include <charconv>

namespace camar {

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> parseWholeNumber(std::string_view text) {
    if (!allDigits(text)) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With a 32-bit int, 2147483648 is all digits but out of range, so it ends here.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace camar
