/*
 * Finds a picture's width and height from the start of its file without decoding any pixels. The
 * leading bytes choose the format, whatever the file's ending says, and one reader per format
 * picks the sides out at that format's offsets. The readers share Bytes for access and sizeOf for
 * the final range check. Unknown formats and headers that are cut short or malformed give no size.
 */
#include "sources/picture_header.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace camar {
namespace {

// Enough for a JPEG's frame header behind the largest metadata segments.
constexpr std::size_t kHeaderBytes = 1 << 20;

// A view of the file's first bytes, which must outlive it. The number readers check no bounds, so
// has() must cover their bytes first. Bytes 02 80 read as 640 by big16 and as 32770 by little16.
struct Bytes {
    std::string_view data;

    bool has(std::size_t at, std::size_t count) const { return at + count <= data.size(); }
    // Without the cast a byte such as 0x80 could be sign-extended and spoil the values put
    // together from it.
    std::uint32_t at(std::size_t k) const { return static_cast<unsigned char>(data[k]); }
    std::uint32_t big16(std::size_t k) const { return at(k) << 8 | at(k + 1); }
    std::uint32_t big32(std::size_t k) const { return big16(k) << 16 | big16(k + 2); }
    std::uint32_t little16(std::size_t k) const { return at(k) | at(k + 1) << 8; }
    std::uint32_t little24(std::size_t k) const { return little16(k) | at(k + 2) << 16; }
    std::uint32_t little32(std::size_t k) const { return little24(k) | at(k + 3) << 24; }
    bool starts(std::size_t k, std::string_view text) const { return data.substr(k, text.size()) == text; }
};

// Takes 64-bit sides so that unsigned 32-bit fields arrive whole: 4294967295 is refused here
// instead of turning into -1.
std::optional<cv::Size> sizeOf(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) return std::nullopt;
    return cv::Size(static_cast<int>(width), static_cast<int>(height));
}

std::optional<cv::Size> pngSize(const Bytes& b) {
    // The signature takes 8 bytes and the chunk length 4, so the chunk's name stands at 12 and the
    // two sides at 16 and 20.
    if (!b.has(0, 24) || !b.starts(12, "IHDR")) return std::nullopt;
    return sizeOf(b.big32(16), b.big32(20));
}

// Walks from segment to segment, starting behind the two-byte start marker; `k` must land on a
// 0xFF each time, or the data is given up as malformed.
std::optional<cv::Size> jpegSize(const Bytes& b) {
    std::size_t k = 2;
    while (b.has(k, 4)) {
        if (b.at(k) != 0xFF) return std::nullopt;
        const std::uint32_t marker = b.at(k + 1);
        if (marker == 0xFF) {  // fill byte
            ++k;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            k += 2;
            continue;
        }
        // C4, C8 and CC lie within the range of frame markers but do not start a frame header.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Marker, length and sample precision fill 5 bytes; the height comes before the width.
        if (frame) return b.has(k, 9) ? sizeOf(b.big16(k + 7), b.big16(k + 5)) : std::nullopt;
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // the picture before its frame header
        // The length counts its own two bytes but not the marker's: at k = 2 a length of 16 leads
        // to 20.
        k += 2 + b.big16(k + 2);
    }
    return std::nullopt;
}

std::optional<cv::Size> bmpSize(const Bytes& b) {
    if (!b.has(0, 26)) return std::nullopt;
    // The old 12-byte header has 16-bit sides; the others are read with 32-bit ones.
    if (b.little32(14) == 12) return sizeOf(b.little16(18), b.little16(20));
    // The height is negative for a picture stored top row first.
    const auto height = static_cast<std::int32_t>(b.little32(22));
    // Widened before the sign is turned, as the lowest 32-bit value has no positive counterpart in
    // 32 bits; sizeOf then refuses it.
    return sizeOf(b.little32(18), height < 0 ? -std::int64_t{height} : height);
}

std::optional<cv::Size> webpSize(const Bytes& b) {
    if (!b.has(0, 30)) return std::nullopt;
    // The low 14 bits are the side; the upper two hold a scaling hint and are masked off.
    if (b.starts(12, "VP8 ")) return sizeOf(b.little16(26) & 0x3FFF, b.little16(28) & 0x3FFF);
    if (b.starts(12, "VP8L")) {
        const std::uint32_t bits = b.little32(21);
        // Both sides are stored less one, in 14 bits each: a stored 639 means 640. The extended
        // form below does the same in 24 bits.
        return sizeOf((bits & 0x3FFF) + 1, (bits >> 14 & 0x3FFF) + 1);
    }
    if (b.starts(12, "VP8X")) return sizeOf(b.little24(24) + std::int64_t{1}, b.little24(27) + std::int64_t{1});
    return std::nullopt;
}

// The portable anymaps: "P1" to "P6", then width and height in decimal, with blanks and
// comments from '#' to the end of the line between.
std::optional<cv::Size> pnmSize(const Bytes& b) {
    std::size_t k = 2;
    std::int64_t numbers[2] = {0, 0};
    for (std::int64_t& number : numbers) {
        while (k < b.data.size() && (std::isspace(static_cast<unsigned char>(b.data[k])) != 0 || b.data[k] == '#')) {
            if (b.data[k] == '#') {
                while (k < b.data.size() && b.data[k] != '\n') ++k;
            } else {
                ++k;
            }
        }
        const std::size_t start = k;
        // Stopping once the number passes INT_MAX keeps a long run of digits from overflowing;
        // sizeOf refuses the result.
        while (k < b.data.size() && std::isdigit(static_cast<unsigned char>(b.data[k])) != 0 && number <= INT_MAX) {
            number = number * 10 + (b.data[k++] - '0');
        }
        if (k == start) return std::nullopt;
    }
    return sizeOf(numbers[0], numbers[1]);
}

}  // namespace

std::optional<cv::Size> pictureHeaderSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string data(kHeaderBytes, '\0');
    file.read(data.data(), static_cast<std::streamsize>(data.size()));
    // Cut to what was really read, so that has() measures the file and not the padding. A file
    // that does not open leaves no bytes, matches no format and gives no size.
    data.resize(static_cast<std::size_t>(file.gcount()));
    const Bytes b{data};
    if (b.starts(0, "\x89PNG\r\n\x1a\n")) return pngSize(b);
    if (b.starts(0, "\xFF\xD8")) return jpegSize(b);
    if (b.starts(0, "BM")) return bmpSize(b);
    if (b.starts(0, "RIFF") && b.starts(8, "WEBP")) return webpSize(b);
    if (b.has(0, 2) && b.data[0] == 'P' && b.data[1] >= '1' && b.data[1] <= '6') return pnmSize(b);
    return std::nullopt;
}

}  // namespace camar
