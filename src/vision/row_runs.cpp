#include "vision/row_runs.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace camar {
namespace {

// Bit i of the result is set when p[i] == 255, for i < 16.
inline std::uint64_t foregroundBits16(const std::uint8_t* p) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i ones = _mm_set1_epi8(static_cast<char>(0xFF));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, ones)));
#else
    std::uint64_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= static_cast<std::uint64_t>(p[i] == 255) << i;
    return bits;
#endif
}

// Bit i of the result is set when p[i] == 255, for i < n <= 64; higher bits are clear.
inline std::uint64_t foregroundBits(const std::uint8_t* p, int n) {
    std::uint64_t bits = 0;
    int i = 0;
    for (; i + 16 <= n; i += 16) bits |= foregroundBits16(p + i) << i;
    if (i < n) {
        std::uint8_t tail[16] = {};
        std::memcpy(tail, p + i, static_cast<std::size_t>(n - i));
        bits |= foregroundBits16(tail) << i;
    }
    return bits;
}

}  // namespace

void scanRuns(const std::uint8_t* row, int width, std::vector<Run>& runs) {
    runs.clear();
    bool inRun = false;
    int start = 0;
    for (int x = 0; x < width; x += 64) {
        const int n = width - x < 64 ? width - x : 64;
        const std::uint64_t bits = foregroundBits(row + x, n);
        // A set bit in `edges` marks a pixel that differs from the one before it.
        std::uint64_t edges = bits ^ ((bits << 1) | (inRun ? 1u : 0u));
        while (edges != 0) {
            const int at = x + std::countr_zero(edges);
            edges &= edges - 1;
            if (inRun) {
                runs.push_back({start, at - 1, 0});
            } else {
                start = at;
            }
            inRun = !inRun;
        }
    }
    // A short final block closes its run through the clear bit at n; only a run reaching the
    // end of a full block is still open here.
    if (inRun) runs.push_back({start, width - 1, 0});
}

}  // namespace camar
