/*
 * Owns the glyph lists and hands out plain pointers to them: a lookup reuses or creates a list for
 * a cell size, and a release destroys one with no used cells.
 */
#include "controls/glyph_cache.h"

#include "controls/glyph_list.h"

#include <algorithm>

namespace camar {

TGlyphCache* sharedGlyphCache = nullptr;

TGlyphCache::TGlyphCache() = default;

TGlyphCache::~TGlyphCache() = default;

TGlyphList* TGlyphCache::ListForSize(int width, int height) {
    for (auto it = lists.rbegin(); it != lists.rend(); ++it) {
        if ((*it)->Width() == width && (*it)->Height() == height) {
            return it->get();
        }
    }
    lists.push_back(std::make_unique<TGlyphList>(width, height));
    return lists.back().get();
}

void TGlyphCache::ReleaseList(TGlyphList* list) {
    // UsedCount() is read before the search, so a non-null `list` must still be alive.
    if (list == nullptr || list->UsedCount() != 0) {
        return;
    }
    const auto found =
        std::find_if(lists.begin(), lists.end(), [list](const auto& owned) { return owned.get() == list; });
    if (found != lists.end()) {
        lists.erase(found);
    }
}

}  // namespace camar
