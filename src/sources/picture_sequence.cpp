/*
 * Builds a list of picture paths from a folder or a numbered pattern and plays it as frames. Both
 * ways of opening end in start, which decodes the first picture at once, so that a bad one fails
 * the opening, and keeps it in `ahead`. query hands that picture out first, then decodes
 * files[next] on each call. A picture that fails to decode fills `failed` and moves `next` to the
 * end, so nothing follows it.
 */
#include "sources/picture_sequence.h"

#include "sources/file_kind.h"
#include "sources/picture_file.h"
#include "sources/whole_number.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <optional>
#include <regex>
#include <string_view>

namespace camar {
namespace {

// The cast matters where char is signed: a byte above 127 would reach std::isdigit as a negative
// number, which is undefined.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Group 1 is the zero flag and group 2 the width: "%04d" gives "0" and "4", "%d" leaves both
// empty.
const std::regex& numberConversion() {
    static const std::regex kConversion("%(0?)([0-9]*)d");
    return kConversion;
}

// A numbered pattern split at its first conversion.
struct NumberedNames {
    // For "shots/f%04d.png": before "shots/f", after ".png", pad '0', width 4.
    std::string before, after;
    char pad = ' ';
    std::size_t width = 0;

    explicit NumberedNames(const std::string& pattern) {
        std::smatch conversion;
        // The search stops at the leftmost conversion; a later one stays in `after` as plain text.
        std::regex_search(pattern, conversion, numberConversion());
        before = conversion.prefix();
        after = conversion.suffix();
        if (conversion[1].length() > 0) pad = '0';
        // printf pads to any width; a name is never that long.
        width = std::min<std::size_t>(parseWholeNumber(conversion[2].str()).value_or(0), 255);
    }

    // The name of picture `number`, as printf writes it.
    std::string name(int number) const {
        std::string digits = std::to_string(number);
        // With width 4 and pad '0', 7 becomes "0007", while 12345 is already wider and stays
        // whole.
        if (digits.size() < width) digits.insert(0, width - digits.size(), pad);
        return before + digits + after;
    }

    // The smallest number whose name exists: the folder holding the conversion is listed, and
    // each entry read as a number must be written back as the same name.
    std::optional<int> first() const {
        // The conversion may stand in a folder's name: for "run%d/a.png" the entries of "." are
        // matched against head "run" and an empty tail, and "/a.png" is added back for the checks
        // below.
        const std::size_t slash = before.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : before.substr(0, slash + 1);
        const std::string head = slash == std::string::npos ? before : before.substr(slash + 1);
        const std::string tail = after.substr(0, after.find('/'));
        std::optional<int> smallest;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            // The length test comes first: it leaves at least one character for the number and
            // keeps the subtractions below from wrapping round.
            if (entry.size() <= head.size() + tail.size() || entry.rfind(head, 0) != 0 ||
                entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0) {
                continue;
            }
            std::string_view digits(entry);
            // "%4d" writes 7 as "   7", and parseWholeNumber takes no spaces, so the padding is
            // dropped here; the comparison of names below still checks how much there was.
            digits = digits.substr(head.size(), entry.size() - head.size() - tail.size());
            while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
            const std::optional<int> number = parseWholeNumber(digits);
            if (!number || (smallest && *number >= *smallest)) continue;
            std::error_code exists;
            // For "f%d.png" the entry "f05.png" reads as 5 but is written back as "f5.png", so it
            // is passed over. The existence test covers what follows the entry, such as "/a.png"
            // inside "run3".
            if (name(*number) == before.substr(0, before.size() - head.size()) + entry + after.substr(tail.size()) &&
                std::filesystem::exists(name(*number), exists)) {
                smallest = number;
            }
        }
        return smallest;
    }
};

}  // namespace

bool holdsNumberConversion(const std::string& name) { return std::regex_search(name, numberConversion()); }

// Walks both names together, with an index for each, since equal numbers can take up different
// lengths ("01" and "1").
bool namesInOrder(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t endA = i, endB = j;
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
            // Leading zeros aside, the longer run is the larger number.
            std::size_t startA = i, startB = j;
            while (startA + 1 < endA && a[startA] == '0') ++startA;
            while (startB + 1 < endB && b[startB] == '0') ++startB;
            const std::string_view numberA(a.data() + startA, endA - startA), numberB(b.data() + startB, endB - startB);
            // Without leading zeros, runs of equal length order the same as text and as numbers,
            // so no run is converted and none can overflow, however long.
            if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
            if (numberA != numberB) return numberA < numberB;
            i = endA;
            j = endB;
            continue;
        }
        // Compared as unsigned bytes, so that non-ASCII characters sort after ASCII ones whether
        // or not char is signed.
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // Identical names must give false here, as std::sort needs a strict order.
    if (i == a.size() && j == b.size()) return a < b;
    return i == a.size();
}

std::unique_ptr<PictureSequence> PictureSequence::openFolder(const std::string& folder, std::string& error) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // `typeError` is kept apart from `ec`: an entry whose type cannot be read is skipped
        // without ending the listing.
        if (it->is_regular_file(typeError) && hasPictureEnding(it->path())) {
            names.push_back(it->path().filename().string());
        }
    }
    // Also reached when the listing breaks off midway, so a partly read folder is refused rather
    // than played with pictures left out.
    if (ec) {
        error = "cannot read folder '" + folder + "': " + ec.message();
        return nullptr;
    }
    if (names.empty()) {
        error = "no pictures in folder '" + folder + "'";
        return nullptr;
    }
    // The directory iterator promises no order. Bare names are sorted, before the folder is put in
    // front of them.
    std::sort(names.begin(), names.end(), namesInOrder);
    std::vector<std::string> files;
    for (const std::string& name : names) files.push_back((std::filesystem::path(folder) / name).string());
    return start(std::move(files), error);
}

std::unique_ptr<PictureSequence> PictureSequence::openPattern(const std::string& pattern, std::string& error) {
    const NumberedNames names(pattern);
    const std::optional<int> first = names.first();
    if (!first) {
        error = "no picture matches '" + pattern + "'";
        return nullptr;
    }
    std::vector<std::string> files;
    std::error_code ec;
    // Stops at the first gap: with pictures 3, 4 and 6 present, the sequence is 3 and 4.
    for (int number = *first; std::filesystem::exists(names.name(number), ec); ++number) {
        const std::string file = names.name(number);
        // A folder or a FIFO exists too, so each name is checked before anything tries to decode
        // it.
        if (const std::string notFile = notRegularFile(file); !notFile.empty()) {
            error = "'" + file + "' is " + notFile;
            return nullptr;
        }
        files.push_back(file);
        // Counting past INT_MAX would overflow a signed int, which is undefined.
        if (number == INT_MAX) break;
    }
    return start(std::move(files), error);
}

std::unique_ptr<PictureSequence> PictureSequence::start(std::vector<std::string> pictureFiles, std::string& error) {
    // std::make_unique cannot reach the private constructor.
    std::unique_ptr<PictureSequence> sequence(new PictureSequence(std::move(pictureFiles)));
    sequence->ahead = readPicture(sequence->files.front(), cv::IMREAD_COLOR, error);
    if (sequence->ahead.empty()) return nullptr;
    sequence->firstSize = sequence->ahead.size();
    // Picture 0 already waits in `ahead`.
    sequence->next = 1;
    return sequence;
}

// Skipping a frame still decodes it, so a picture that fails is noticed here as well.
bool PictureSequence::grab() {
    cv::Mat skipped;
    return query(skipped);
}

bool PictureSequence::query(cv::Mat& frame) {
    // Released first, so that a false return leaves the caller an empty frame.
    frame.release();
    if (!ahead.empty()) {
        // The move empties `ahead`, so this branch runs once per sequence.
        frame = std::move(ahead);
        return true;
    }
    if (!failed.empty() || next >= files.size()) return false;
    frame = readPicture(files[next++], cv::IMREAD_COLOR, failed);
    if (frame.empty()) {
        next = files.size();
        return false;
    }
    return true;
}

void PictureSequence::release() {
    ahead.release();
    next = files.size();
}

SourceInfo PictureSequence::info() const {
    // The size is the first picture's alone; the count is of files listed, decoded or not.
    return {"picture sequence", firstSize, static_cast<int>(files.size()), std::nullopt};
}

}  // namespace camar
