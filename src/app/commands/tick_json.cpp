/*
 * Builds the JSON line by hand in a string stream. tickJson lays out the object, putMark writes a
 * mark, and putList and putOrNull handle arrays and absent values, with the overloads of put
 * choosing the form by element type. The values are numbers, booleans, null, arrays and objects,
 * so no escaping is needed.
 */
#include "app/commands/tick_json.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

namespace camar {
namespace {

void put(std::ostream& out, const cv::Rect& r) {
    out << '[' << r.x << ',' << r.y << ',' << r.width << ',' << r.height << ']';
}

void put(std::ostream& out, const cv::Point& p) { out << '[' << p.x << ',' << p.y << ']'; }

// A coordinate rounded to three decimals, without trailing zeros: 12, 12.5, 12.375.
void putNumber(std::ostream& out, float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    std::string number(text);
    // "%.3f" leaves a decimal point for the trimming to stop at, so 100.000 becomes "100." and
    // then "100", not "1". A tiny negative such as -0.0001 goes from "-0.000" to "-0" and is
    // written as 0.
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
    if (number == "-0") number = "0";
    out << number;
}

void put(std::ostream& out, const cv::Point2f& p) {
    out << '[';
    putNumber(out, p.x);
    out << ',';
    putNumber(out, p.y);
    out << ']';
}

// The put overloads must be declared above this template: they take cv types, so a later one in
// this namespace would not be found. An empty list gives [].
template <typename List>
void putList(std::ostream& out, const List& items) {
    out << '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out << ',';
        first = false;
        put(out, item);
    }
    out << ']';
}

// `value` as `write` writes it, or null when it is empty.
template <typename T, typename Write>
void putOrNull(std::ostream& out, const std::optional<T>& value, Write write) {
    if (value) {
        write(out, *value);
    } else {
        out << "null";
    }
}

void putMark(std::ostream& out, const TickMark& mark, const TickOptions& options) {
    out << "{\"index\":" << mark.index << ",\"rect\":";
    put(out, mark.rect);
    out << ",\"corners\":";
    putList(out, mark.corners);
    out << ",\"ordered\":";
    putOrNull(out, mark.ordered, [](std::ostream& o, const MarkQuad& quad) { putList(o, quad); });
    // Written only when true, so a reader takes a missing "held" as false; "covered" depends on
    // the option alone and appears even at 0.
    if (mark.held) out << ",\"held\":true";
    if (options.occlusion) {
        out << ",\"covered\":";
        putNumber(out, static_cast<float>(mark.covered));
    }
    out << '}';
}

}  // namespace

std::string tickJson(int frame, const TickResult& result, int frameNo, const TickOptions& options) {
    std::ostringstream out;
    out << "{\"frame\":" << frame << ",\"drawn\":" << (result.drawn ? "true" : "false") << ",\"regions\":";
    putList(out, result.regions);
    out << ",\"inner\":";
    putList(out, result.inner);
    out << ",\"mark\":";
    putOrNull(out, result.mark, [&](std::ostream& o, const TickMark& mark) { putMark(o, mark, options); });
    if (options.allMarks) {
        out << ",\"marks\":[";
        // Not putList, because putMark needs the options as well. With no marks the key is still
        // there, with [].
        for (std::size_t i = 0; i < result.marks.size(); ++i) {
            if (i > 0) out << ',';
            putMark(out, result.marks[i], options);
        }
        out << ']';
    }
    out << ",\"frameNo\":" << frameNo << '}';
    return out.str();
}

}  // namespace camar
