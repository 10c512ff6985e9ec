/*
 * Writes one tick's result as a single JSON object, with its keys in a fixed order and no line
 * break at the end. tickJson writes the keys itself and leaves the values to put and putList,
 * which turn a rectangle into [x,y,width,height] and a point into [x,y].
 */
#include "app/tick_json.h"

#include <sstream>

namespace camar {
namespace {

void put(std::ostream& out, const cv::Rect& r) {
    out << '[' << r.x << ',' << r.y << ',' << r.width << ',' << r.height << ']';
}

void put(std::ostream& out, const cv::Point& p) { out << '[' << p.x << ',' << p.y << ']'; }

// The item's type picks the put overload, so one template serves both rectangles and points; an
// empty list gives [].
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

}  // namespace

std::string tickJson(int frame, const TickResult& result, int frameNo) {
    std::ostringstream out;
    out << "{\"frame\":" << frame << ",\"drawn\":" << (result.drawn ? "true" : "false") << ",\"regions\":";
    putList(out, result.regions);
    out << ",\"inner\":";
    putList(out, result.inner);
    out << ",\"mark\":";
    // Without a mark the key is still written, with null, as is "ordered" below.
    if (result.mark) {
        const TickMark& mark = *result.mark;
        out << "{\"index\":" << mark.index << ",\"rect\":";
        put(out, mark.rect);
        out << ",\"corners\":";
        putList(out, mark.corners);
        out << ",\"ordered\":";
        if (mark.ordered) {
            putList(out, *mark.ordered);
        } else {
            out << "null";
        }
        out << '}';
    } else {
        out << "null";
    }
    out << ",\"frameNo\":" << frameNo << '}';
    return out.str();
}

}  // namespace camar
