/*
 * Turns a strip of button images into cells of a shared list and draws them with a caption.
 * DrawFace measures the caption, has faceLayout place both parts, then draws the glyph and the
 * text over it. Cells are made by CellForState when a state is first needed and remembered in
 * stateCells; a change of the strip or of its image count goes through DropCells, so stale cells
 * are not drawn. The glyph objects share sharedGlyphCache, which one of them may delete as soon as
 * it is empty and another creates again on demand.
 */
#include "controls/button_glyph.h"

#include "controls/glyph_cache.h"
#include "controls/glyph_list.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/text_drawing.h"

#include <utility>

namespace camar {
namespace {

QRgb rgbOf(TColor color) { return colorToQColor(color).rgb(); }

bool sameColor(QRgb a, QRgb b) { return (a & RGB_MASK) == (b & RGB_MASK); }

// Image 1 of the strip with its white, grey and transparent-coloured pixels turned into
// button highlight, button shadow and button face, in that order, each chosen by the pixel's
// colour in the strip itself.
QImage recoloured(const QImage& image, TColor transparentColor) {
    // The tests read the untouched input while the writes go to the copy, so a replaced pixel is
    // not matched a second time. The tests are not exclusive: when the transparent colour is
    // itself white or grey, the last one wins and the pixel becomes button face.
    QImage work = image.copy();
    const QRgb highlight = rgbOf(clBtnHighlight);
    const QRgb shadow = rgbOf(clBtnShadow);
    const QRgb face = rgbOf(clBtnFace);
    const QRgb transparent = rgbOf(transparentColor);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb source = image.pixel(x, y);
            if (sameColor(source, qRgb(255, 255, 255))) {
                work.setPixel(x, y, highlight);
            }
            if (sameColor(source, qRgb(128, 128, 128))) {
                work.setPixel(x, y, shadow);
            }
            if (sameColor(source, transparent)) {
                work.setPixel(x, y, face);
            }
        }
    }
    return work;
}

// The black drawing of `image` as a button-shadow line with a button-highlight copy one
// pixel right and down, on button face.
QImage embossed(const QImage& image) {
    QImage work(image.size(), QImage::Format_RGB32);
    work.fill(colorToQColor(clBtnFace));
    auto black = [&](int x, int y) { return sameColor(image.pixel(x, y), qRgb(0, 0, 0)); };
    const QRgb highlight = rgbOf(clBtnHighlight);
    // Both loops stop one short of the edge because the highlight is written at x + 1, y + 1.
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            if (black(x, y)) {
                work.setPixel(x + 1, y + 1, highlight);
            }
        }
    }
    // The shadow needs its own pass after the highlight. With black at (3, 3) and (4, 4), the
    // first pass lights (4, 4) and (5, 5); this one then darkens (3, 3) and (4, 4), so only (5, 5)
    // stays light.
    const QRgb shadow = rgbOf(clBtnShadow);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (black(x, y)) {
                work.setPixel(x, y, shadow);
            }
        }
    }
    return work;
}

}  // namespace

FaceLayout faceLayout(const FaceRequest& face, QSize glyphSize, QSize textSize) {
    const QRect& client = face.client;
    const QPoint offset = face.offset;
    TButtonLayout layout = face.layout;
    int margin = face.margin;
    int spacing = face.spacing;
    const bool rightToLeft = (face.bidiFlags & DT_RIGHT) != 0;
    if (rightToLeft && layout == blGlyphLeft) {
        layout = blGlyphRight;
    } else if (rightToLeft && layout == blGlyphRight) {
        layout = blGlyphLeft;
    }
    const int cw = client.width();
    const int ch = client.height();
    const int gw = glyphSize.width();
    const int gh = glyphSize.height();
    const int tw = textSize.width();
    const int th = textSize.height();
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;

    QPoint glyph;
    QPoint text;
    if (horizontal) {
        // Centres across the layout direction, with the + 1 rounding an odd remainder up: a 16
        // pixel glyph in a height of 25 starts at (25 - 16 + 1) / 2 = 5.
        glyph.setY((ch - gh + 1) / 2);
        text.setY((ch - th + 1) / 2);
    } else {
        glyph.setX((cw - gw + 1) / 2);
        text.setX((cw - tw + 1) / 2);
    }
    // With only one part to place there is no gap. This also replaces an automatic spacing of -1,
    // so an automatic margin then centres the single part instead of taking a third of the room.
    if (tw == 0 || gw == 0) {
        spacing = 0;
    }
    const int room = horizontal ? cw : ch;
    const int g = horizontal ? gw : gh;
    const int t = horizontal ? tw : th;
    // Example for the three cases, with room 100, glyph 16 and text 54. Both automatic: margin and
    // spacing are 30 / 3 = 10. Spacing 4: the margin is (100 - 74 + 1) / 2 = 13, which centres the
    // pair. Margin 8: the spacing is (76 - 54) / 2 = 11, which centres the text in what the glyph
    // leaves.
    if (margin == -1 && spacing == -1) {
        margin = (room - (g + t)) / 3;
        spacing = margin;
    } else if (margin == -1) {
        margin = (room - (g + spacing + t) + 1) / 2;
    } else if (spacing == -1) {
        spacing = ((room - (margin + g)) - t) / 2;
    }
    switch (layout) {
        case blGlyphLeft:
            glyph.setX(margin);
            text.setX(glyph.x() + gw + spacing);
            break;
        case blGlyphRight:
            // Measured from the far edge: with width 100, margin 13, glyph 16, spacing 4 and text
            // 54, the glyph starts at 71 and the text at 13.
            glyph.setX(cw - margin - gw);
            text.setX(glyph.x() - spacing - tw);
            break;
        case blGlyphTop:
            glyph.setY(margin);
            text.setY(glyph.y() + gh + spacing);
            break;
        case blGlyphBottom:
            glyph.setY(ch - margin - gh);
            text.setY(glyph.y() - spacing - th);
            break;
    }
    const QPoint origin = client.topLeft() + offset;
    return {origin + glyph, QRect(origin + text, textSize)};
}

TButtonGlyph::TButtonGlyph() : glyphBitmap(std::make_unique<TBitmap>()) {
    glyphBitmap->OnChange = [this](QObject* sender) { BitmapChanged(sender); };
    if (sharedGlyphCache == nullptr) {
        sharedGlyphCache = new TGlyphCache;
    }
}

TButtonGlyph::~TButtonGlyph() {
    glyphBitmap.reset();
    // The cells go back first, since the cache can only be empty once this glyph's list is
    // released. Setting the global to null lets the next user create a new cache.
    DropCells();
    if (sharedGlyphCache != nullptr && sharedGlyphCache->IsEmpty()) {
        delete std::exchange(sharedGlyphCache, nullptr);
    }
}

void TButtonGlyph::SetGlyphBitmap(const TBitmap* bitmap) {
    DropCells();
    glyphBitmap->Assign(bitmap);
    if (bitmap != nullptr && bitmap->Height() > 0) {
        transparentColor = bitmap->TransparentColor();
        if (bitmap->Width() % bitmap->Height() == 0) {
            const int count = bitmap->Width() / bitmap->Height();
            // A 64 x 16 strip gives 4 images; 80 x 16 would give 5 and counts as one. A 40 x 16
            // strip is no whole multiple and keeps the present count.
            ChangeNumGlyphs(count > 4 ? 1 : count);
        }
    }
}

void TButtonGlyph::ChangeNumGlyphs(TNumGlyphs count) {
    // Refusing 0 keeps numGlyphs usable as a divisor in CellForState and ComputeLayout.
    if (count != numGlyphs && count > 0) {
        DropCells();
        numGlyphs = count;
        BitmapChanged(glyphBitmap.get());
    }
}

void TButtonGlyph::BitmapChanged(QObject* sender) {
    if (sender != glyphBitmap.get()) {
        return;
    }
    transparentColor = glyphBitmap->TransparentColor();
    DropCells();
    if (OnChange) {
        OnChange(this);
    }
}

void TButtonGlyph::DropCells() {
    // Slots are released while cellList is still set. An entry other than -1 implies a list,
    // because CellForState fills entries only after getting one.
    for (int& cell : stateCells) {
        if (cell != -1) {
            cellList->ReleaseSlot(cell);
            cell = -1;
        }
    }
    // The cache can be gone while this glyph lives: a glyph without a list does not keep it from
    // being deleted by another's destructor.
    if (sharedGlyphCache != nullptr) {
        sharedGlyphCache->ReleaseList(cellList);
    }
    cellList = nullptr;
}

std::unique_ptr<TBitmap> TButtonGlyph::makeCellImage(TButtonState state, int width, int height) const {
    // The state's enumerator is the image index: with 4 images 16 wide, bsDown is cut from x = 32.
    // A state beyond the strip falls back to image 0, so a disabled glyph with one image is
    // embossed from the up image, and with two or more it is recoloured from image 1.
    int k = state;
    if (k >= numGlyphs) {
        k = 0;
    }
    const QImage strip = glyphBitmap->Image().convertToFormat(QImage::Format_RGB32);
    const QImage source = strip.copy(k * width, 0, width, height);
    auto work = std::make_unique<TBitmap>();
    if (state != bsDisabled) {
        work->SetImage(source);
    } else if (numGlyphs >= 2) {
        work->SetImage(recoloured(source, transparentColor));
    } else {
        work->SetImage(embossed(source));
    }
    return work;
}

int TButtonGlyph::CellForState(TButtonState state) {
    if (state == bsDown && numGlyphs < 3) {
        state = bsUp;
    }
    if (stateCells[state] != -1) {
        return stateCells[state];
    }
    // Integer division: a strip 3 pixels wide with 4 images yields width 0.
    const int width = glyphBitmap->Width() / numGlyphs;
    const int height = glyphBitmap->Height();
    // A strip too narrow for its images has no cell to show, like an empty one.
    if (width == 0 || height == 0) {
        return -1;
    }
    if (cellList == nullptr) {
        if (sharedGlyphCache == nullptr) {
            sharedGlyphCache = new TGlyphCache;
        }
        cellList = sharedGlyphCache->ListForSize(width, height);
    }
    const std::unique_ptr<TBitmap> work = makeCellImage(state, width, height);
    // A disabled image has already had its background turned into button face by makeCellImage, so
    // the strip's transparent colour no longer marks it.
    const TColor mask =
        (state != bsDisabled && glyphBitmap->TransparentMode() == tmFixed) ? transparentColor : clDefault;
    stateCells[state] = cellList->StoreCell(*work, mask);
    return stateCells[state];
}

void TButtonGlyph::DrawCell(TCanvas& canvas, QPoint position, TButtonState state, bool transparent) {
    if (glyphBitmap->Width() == 0 || glyphBitmap->Height() == 0) {
        return;
    }
    const int index = CellForState(state);
    if (index < 0) {
        return;
    }
    if (transparent || state == bsExclusive) {
        cellList->DrawEx(canvas, position.x(), position.y(), index, clNone, ILD_TRANSPARENT);
    } else {
        cellList->DrawEx(canvas, position.x(), position.y(), index, TColor(ColorToRGB(clBtnFace)), ILD_NORMAL);
    }
}

void TButtonGlyph::DrawCaption(TCanvas& canvas, const QString& caption, const QRect& bounds, TButtonState state,
                               unsigned bidiFlags) {
    canvas.Brush.Style = bsClear;
    const unsigned flags = bidiFlags | DT_CENTER | DT_VCENTER;
    QRect rect = bounds;
    // The highlight copy is drawn first so that the shadow copy lies on top of it. The canvas font
    // is left in the shadow colour on return.
    if (state == bsDisabled) {
        rect.translate(1, 1);
        canvas.Font.SetColor(clBtnHighlight);
        DrawText(canvas, caption, rect, flags);
        rect = bounds;
        canvas.Font.SetColor(clBtnShadow);
    }
    DrawText(canvas, caption, rect, flags | DT_WORDBREAK);
}

FaceLayout TButtonGlyph::ComputeLayout(TCanvas& canvas, const FaceRequest& face) {
    // An empty caption keeps size 0 x 0, which makes faceLayout drop the spacing.
    QSize textSize(0, 0);
    if (!face.caption.isEmpty()) {
        QRect measured(0, 0, face.client.width(), 0);
        DrawText(canvas, face.caption, measured, face.bidiFlags | DT_CALCRECT | DT_WORDBREAK);
        textSize = measured.size();
    }
    const QSize glyphSize(glyphBitmap->Width() / numGlyphs, glyphBitmap->Height());
    return faceLayout(face, glyphSize, textSize);
}

QRect TButtonGlyph::DrawFace(TCanvas& canvas, const FaceRequest& face, TButtonState state, bool transparent) {
    const FaceLayout placed = ComputeLayout(canvas, face);
    DrawCell(canvas, placed.glyph, state, transparent);
    DrawCaption(canvas, face.caption, placed.text, state, face.bidiFlags);
    return placed.text;
}

}  // namespace camar
