/*
 * Tracks cells with one bit each: a claim takes the lowest clear bit or appends a cell, and a
 * release clears the bit but keeps the cell for reuse.
 */
#include "controls/glyph_list.h"

#include "platform/graphics/bitmap.h"

namespace camar {

TGlyphList::TGlyphList(int width, int height) : TImageList(width, height) {}

int TGlyphList::ClaimSlot() {
    qsizetype index = 0;
    while (index < usedSlots.size() && usedSlots.testBit(index)) {
        ++index;
    }
    if (index == usedSlots.size()) {
        TBitmap blank;
        blank.SetSize(Width(), Height());
        index = Add(blank, nullptr);
        usedSlots.resize(index + 1);
    }
    usedSlots.setBit(index);
    return static_cast<int>(index);
}

int TGlyphList::StoreCell(const TBitmap& image, TColor maskColor) {
    const int index = ClaimSlot();
    ReplaceMasked(index, image, maskColor);
    ++usedCount;
    return index;
}

void TGlyphList::ReleaseSlot(int index) {
    // The bit test keeps a second release of the same cell from lowering the count twice.
    if (index >= 0 && index < usedSlots.size() && usedSlots.testBit(index)) {
        --usedCount;
        usedSlots.clearBit(index);
    }
}

}  // namespace camar
