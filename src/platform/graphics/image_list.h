#pragma once

// A list of equally sized images, each with a transparency mask, drawn by index.

#include "platform/base/persistent.h"
#include "platform/base/vcl_types.h"

#include <QImage>
#include <QList>

namespace camar {

class TBitmap;
class TCanvas;
class TImageList;

// A subscription to an image list's changes: OnChange is called with the list as sender after
// every change. Destroying the link withdraws it from its list.
class TChangeLink {
public:
    TChangeLink() = default;
    ~TChangeLink();
    TChangeLink(const TChangeLink&) = delete;
    TChangeLink& operator=(const TChangeLink&) = delete;

    // The list the link is registered with, or nullptr.
    TImageList* Sender() const { return FSender; }

    TNotifyEvent OnChange;

private:
    friend class TImageList;
    TImageList* FSender = nullptr;
};

// Drawing styles of DrawEx.
enum : unsigned {
    ILD_NORMAL = 0x0,       // transparent pixels take the background colour (clNone: left undrawn)
    ILD_TRANSPARENT = 0x1,  // transparent pixels are left undrawn whatever the background
};

class TImageList : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)

public:
    explicit TImageList(int width = 16, int height = 16, QObject* parent = nullptr);
    ~TImageList() override;

    // The cell size. Changing either clears the list.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int width);
    void SetHeight(int height);

    int Count() const { return static_cast<int>(FCells.size()); }

    // Appends the cells cut from `image` side by side (as many whole cells as its width holds)
    // and returns the index of the first. A mask pixel that is white marks the image pixel as
    // transparent; without a mask every pixel is opaque. An image shorter or narrower than one
    // cell raises EInvalidOperation "Invalid image size".
    int Add(const TBitmap& image, const TBitmap* mask);
    // As Add, the mask being the pixels of `maskColor` (clDefault: the image's bottom-left
    // pixel, white for a one-bit image; clNone: no pixel is transparent).
    int AddMasked(const TBitmap& image, TColor maskColor);
    // Replaces one cell by an image of exactly the cell's size; an index outside the list or an
    // image of another size raises EInvalidOperation "Unable to Replace Image".
    void Replace(int index, const TBitmap& image, const TBitmap* mask);
    void ReplaceMasked(int index, const TBitmap& image, TColor maskColor);
    void Delete(int index);
    void Clear();

    // Draws cell `index` at its own size at (x, y). ILD_TRANSPARENT, or a background of clNone,
    // leaves the transparent pixels undrawn; otherwise they are painted in `background`. An
    // index outside the list draws nothing.
    void DrawEx(TCanvas& canvas, int x, int y, int index, TColor background, unsigned style) const;
    void Draw(TCanvas& canvas, int x, int y, int index) const { DrawEx(canvas, x, y, index, clNone, ILD_TRANSPARENT); }

    // Gives `image` the cell size, white, with cell `index` drawn over it through its mask.
    void GetBitmap(int index, TBitmap& image) const;

    // The cell's pixels; transparent pixels have alpha 0 and colour black.
    QImage Cell(int index) const { return FCells.value(index); }

    void RegisterChanges(TChangeLink* link);
    void UnRegisterChanges(TChangeLink* link);

    // Copies cell size and cells of another image list, then reports the change.
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

protected:
    // Tells OnChange and every registered link.
    void Change();

private:
    // The whole cells of `image`, with the pixels marked in `transparent` (one byte a pixel)
    // made transparent.
    QList<QImage> cellsOf(const TBitmap& image, const QImage& transparent) const;
    int append(const QList<QImage>& cells);
    void replace(int index, const TBitmap& image, const QImage& transparent);

    int FWidth;
    int FHeight;
    QList<QImage> FCells;
    QList<TChangeLink*> FLinks;
};

}  // namespace camar
