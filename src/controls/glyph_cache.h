#pragma once

// The process-wide set of glyph lists, one per cell size, shared by all picture buttons.

#include <memory>
#include <vector>

namespace camar {

class TGlyphList;

class TGlyphCache {
public:
    TGlyphCache();
    ~TGlyphCache();
    TGlyphCache(const TGlyphCache&) = delete;
    TGlyphCache& operator=(const TGlyphCache&) = delete;

    // The list for cells of this size: the most recently created match, else a new list.
    TGlyphList* ListForSize(int width, int height);
    // Destroys `list` when no cell of it is used any more; otherwise (or for nullptr) nothing.
    void ReleaseList(TGlyphList* list);
    bool IsEmpty() const { return lists.empty(); }

private:
    std::vector<std::unique_ptr<TGlyphList>> lists;
};

// The one cache of the process: made by the first glyph, destroyed with the last one when no
// list is left. GUI thread only.
extern TGlyphCache* sharedGlyphCache;

}  // namespace camar
