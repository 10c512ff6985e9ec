#pragma once

#include <cstdint>
#include <limits>

namespace camar {

// a * b / c in 64-bit arithmetic, rounded to the nearest integer with halves away from zero;
// -1 when c is 0 or the result does not fit in 32 bits.
constexpr std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t magnitude = (product < 0 ? -product : product);
    const std::int64_t divisor = (c < 0 ? -std::int64_t{c} : c);
    std::int64_t quotient = (magnitude + divisor / 2) / divisor;
    if ((product < 0) != (c < 0)) {
        quotient = -quotient;
    }
    if (quotient > std::numeric_limits<std::int32_t>::max() || quotient < std::numeric_limits<std::int32_t>::min()) {
        return -1;
    }
    return static_cast<std::int32_t>(quotient);
}

}  // namespace camar
