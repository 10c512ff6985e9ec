#pragma once

// An image list of one cell size whose cells are claimed and released by glyphs; a released
// cell is reused by the next claim instead of growing the list.

#include "platform/base/vcl_types.h"
#include "platform/graphics/image_list.h"

#include <QBitArray>

namespace camar {

class TGlyphList : public TImageList {
    Q_OBJECT
public:
    TGlyphList(int width, int height);

    // The lowest free cell, or a new blank cell appended to the list. The cell is marked used;
    // UsedCount is not changed.
    int ClaimSlot();
    // Claims a cell, replaces its image by `image` (exactly one cell's size) masked by the
    // pixels of `maskColor` (clDefault: the image's bottom-left pixel) and counts it used.
    // An image of another size raises EInvalidOperation "Unable to Replace Image".
    int StoreCell(const TBitmap& image, TColor maskColor);
    // Frees a used cell; a cell that is not used is left alone.
    void ReleaseSlot(int index);

    // Cells holding a live glyph image.
    int UsedCount() const { return usedCount; }

private:
    QBitArray usedSlots;
    int usedCount = 0;
};

}  // namespace camar
