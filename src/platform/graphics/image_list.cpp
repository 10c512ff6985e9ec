/*
 * Cuts bitmaps into cells kept as ARGB images with the mask already folded into their alpha, so
 * drawing needs no separate mask. Adding and replacing first build a map of transparent pixels,
 * from a mask bitmap or from a key colour, and hand it to cellsOf, which does the cutting. Changes
 * to the cells end in Change, which tells OnChange first and then the registered links. A list and
 * its links point at each other without ownership, so each destructor detaches itself from the
 * other side.
 */
#include "platform/graphics/image_list.h"

#include "platform/base/errors.h"
#include "platform/base/field_change.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"

#include <QPainter>

#include <algorithm>

namespace camar {
namespace {

// One byte a pixel: 1 where the pixel is transparent.
QImage maskFromBitmap(const TBitmap* mask, int width, int height) {
    QImage result(width, height, QImage::Format_Grayscale8);
    // A new QImage has uninitialised pixels. The zero fill makes every pixel opaque when there is
    // no mask, and also those beyond the edge of a mask smaller than the requested size.
    result.fill(0);
    if (mask == nullptr || mask->Empty()) {
        return result;
    }
    const QImage m = mask->Image().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min(height, m.height()); ++y) {
        for (int x = 0; x < std::min(width, m.width()); ++x) {
            // An RGB32 pixel reads back with 0xFF in its top byte, so the alpha has to be masked
            // off before comparing with white.
            if ((m.pixel(x, y) & RGB_MASK) == 0xFFFFFF) {
                result.scanLine(y)[x] = 1;
            }
        }
    }
    return result;
}

// Marks pixels by exact colour equality, so a shade one step away from the key colour stays
// opaque. The map has the size of the image itself.
QImage maskFromColor(const TBitmap& image, TColor maskColor) {
    const QImage pixels = image.Image().convertToFormat(QImage::Format_RGB32);
    QImage result(pixels.width(), pixels.height(), QImage::Format_Grayscale8);
    result.fill(0);
    // The null test also protects the clDefault case below, which would otherwise read row -1 of
    // an image without rows.
    if (maskColor == clNone || pixels.isNull()) {
        return result;
    }
    QRgb rgb = colorToQColor(maskColor).rgb() & RGB_MASK;
    if (maskColor == clDefault) {
        // The key colour is taken from the image here, replacing the converted value; for a 32 by
        // 16 colour image it is the pixel at (0, 15).
        rgb = image.Monochrome() ? 0xFFFFFF : pixels.pixel(0, pixels.height() - 1) & RGB_MASK;
    }
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            result.scanLine(y)[x] = (pixels.pixel(x, y) & RGB_MASK) == rgb ? 1 : 0;
        }
    }
    return result;
}

}  // namespace

// Without this the list would keep a dangling pointer and call it at its next change.
TChangeLink::~TChangeLink() {
    if (FSender != nullptr) {
        FSender->UnRegisterChanges(this);
    }
}

// Negative sizes become 0. With a cell width of 0 no image can be cut, so adding one raises the
// size error.
TImageList::TImageList(int width, int height, QObject* parent)
    : TPersistent(parent), FWidth(std::max(width, 0)), FHeight(std::max(height, 0)) {}

// Links may outlive the list; clearing their sender keeps their destructors from calling into a
// list that is gone.
TImageList::~TImageList() {
    for (TChangeLink* link : FLinks) {
        link->FSender = nullptr;
    }
}

void TImageList::SetWidth(int width) {
    // Clamping comes before the comparison, so a negative width on a list whose width is already 0
    // counts as no change and notifies nobody.
    width = std::max(width, 0);
    if (width != FWidth) {
        FWidth = width;
        FCells.clear();
        Change();
    }
}

void TImageList::SetHeight(int height) {
    height = std::max(height, 0);
    if (height != FHeight) {
        FHeight = height;
        FCells.clear();
        Change();
    }
}

// The map must be at least as large as the image, since it is read at the same coordinates. An
// image whose height differs from the cell height gives an empty result, which append turns into
// an exception.
QList<QImage> TImageList::cellsOf(const TBitmap& image, const QImage& transparent) const {
    QList<QImage> cells;
    // A zero cell width must stop here, because the loop below advances by FWidth and would never
    // end.
    if (image.Empty() || FWidth == 0 || image.Height() != FHeight) {
        return cells;
    }
    const QImage pixels = image.Image().convertToFormat(QImage::Format_ARGB32);
    // Columns left over at the right are dropped: an image 40 wide with cells 16 wide gives cells
    // at 0 and 16, as a third would need 48.
    for (int left = 0; left + FWidth <= image.Width(); left += FWidth) {
        QImage cell = pixels.copy(left, 0, FWidth, FHeight);
        for (int y = 0; y < FHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
            const uchar* m = transparent.constScanLine(y) + left;
            for (int x = 0; x < FWidth; ++x) {
                // Alpha is forced to one extreme or the other, whatever the source pixel carried:
                // an unmarked 0x00123456 becomes 0xFF123456, a marked one becomes 0.
                line[x] = m[x] ? 0 : (line[x] | 0xFF000000);
            }
        }
        cells.append(cell);
    }
    return cells;
}

int TImageList::Add(const TBitmap& image, const TBitmap* mask) {
    return append(cellsOf(image, maskFromBitmap(mask, image.Width(), image.Height())));
}

int TImageList::AddMasked(const TBitmap& image, TColor maskColor) {
    return append(cellsOf(image, maskFromColor(image, maskColor)));
}

// The check precedes any change, so a failed add leaves the list as it was and tells nobody. The
// index returned is the old count: adding two cells to a list of three returns 3.
int TImageList::append(const QList<QImage>& cells) {
    if (cells.isEmpty()) {
        throw EInvalidOperation(QStringLiteral("Invalid image size"));
    }
    const int first = Count();
    FCells.append(cells);
    Change();
    return first;
}

void TImageList::Replace(int index, const TBitmap& image, const TBitmap* mask) {
    // The map can be built at cell size before the image is checked, because replace accepts only
    // an image of that size.
    replace(index, image, maskFromBitmap(mask, FWidth, FHeight));
}

void TImageList::ReplaceMasked(int index, const TBitmap& image, TColor maskColor) {
    replace(index, image, maskFromColor(image, maskColor));
}

void TImageList::replace(int index, const TBitmap& image, const QImage& transparent) {
    if (index < 0 || index >= Count() || image.Width() != FWidth || image.Height() != FHeight) {
        throw EInvalidOperation(QStringLiteral("Unable to Replace Image"));
    }
    // The size check above guarantees that exactly one cell is cut, which first() depends on.
    FCells[index] = cellsOf(image, transparent).first();
    Change();
}

// Cells after the deleted one move down by one index. An index outside the list is ignored without
// a notification.
void TImageList::Delete(int index) {
    if (index >= 0 && index < Count()) {
        FCells.removeAt(index);
        Change();
    }
}

// Reports a change even when the list was already empty.
void TImageList::Clear() {
    FCells.clear();
    Change();
}

void TImageList::DrawEx(TCanvas& canvas, int x, int y, int index, TColor background, unsigned style) const {
    if (index < 0 || index >= Count()) {
        return;
    }
    const QImage& cell = FCells[index];
    // The background goes under the cell and shows through where the cell's alpha is 0, so no
    // pixel of the cell needs recolouring.
    const bool fill = !(style & ILD_TRANSPARENT) && background != clNone;
    canvas.withPainter([&](QPainter& painter) {
        if (fill) {
            painter.fillRect(QRect(x, y, FWidth, FHeight), colorToQColor(background));
        }
        painter.drawImage(x, y, cell);
    });
}

// An index outside the list leaves a plain white image. The result is RGB32, so it carries no
// transparency of its own.
void TImageList::GetBitmap(int index, TBitmap& image) const {
    image.SetSize(FWidth, FHeight);
    QImage pixels(FWidth, FHeight, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    if (index >= 0 && index < Count()) {
        QPainter painter(&pixels);
        painter.drawImage(0, 0, FCells[index]);
    }
    image.SetImage(pixels);
}

void TImageList::RegisterChanges(TChangeLink* link) {
    // A link belongs to one list at a time. Withdrawing it first also keeps a second registration
    // with the same list from entering it twice and doubling its notifications.
    if (link->FSender != nullptr) {
        link->FSender->UnRegisterChanges(link);
    }
    link->FSender = this;
    FLinks.append(link);
}

void TImageList::UnRegisterChanges(TChangeLink* link) {
    // The sender is cleared only if the link was found here, so calling this on the wrong list
    // leaves the link attached to its own.
    if (FLinks.removeAll(link) > 0) {
        link->FSender = nullptr;
    }
}

void TImageList::Assign(const TPersistent* source) {
    const auto* list = qobject_cast<const TImageList*>(source);
    if (list == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    // Only size and cells are taken over; this list keeps its own handler and links, which then
    // hear of the new contents.
    FWidth = list->FWidth;
    FHeight = list->FHeight;
    FCells = list->FCells;
    Change();
}

void TImageList::Change() {
    notifyChange(OnChange, this);
    // The loop walks a copy of the list, so a link registered by a handler meanwhile is first told
    // at the next change.
    for (TChangeLink* link : QList<TChangeLink*>(FLinks)) {
        notifyChange(link->OnChange, this);
    }
}

}  // namespace camar
