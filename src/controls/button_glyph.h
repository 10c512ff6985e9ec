#pragma once

// The glyph of a picture button: a strip of one to four equal images (up, disabled, pressed,
// latched), cut into cells of the shared glyph lists as each state is first drawn, laid out
// beside the caption and drawn with it.

#include "controls/button_types.h"
#include "platform/base/vcl_types.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace camar {

class TBitmap;
class TCanvas;
class TGlyphList;

// Where glyph and caption go inside the client rectangle.
struct FaceLayout {
    QPoint glyph;
    QRect text;
};

// What a face is laid out from: the room, the caption and how the glyph sits beside it.
struct FaceRequest {
    QRect client;                        // the room for glyph and caption
    QPoint offset;                       // moves both; (1, 1) while the button shows pressed
    QString caption;                     // may hold an accelerator mark
    TButtonLayout layout = blGlyphLeft;  // the glyph's side of the caption
    int margin = -1;                     // edge to glyph; -1 is automatic
    int spacing = 4;                     // glyph to caption; -1 is automatic
    unsigned bidiFlags = 0;              // text flags; DT_RIGHT swaps left and right layouts
};

// Where glyph and caption go for `face`, from their sizes (see TButtonGlyph::ComputeLayout);
// the caption itself is not looked at.
FaceLayout faceLayout(const FaceRequest& face, QSize glyphSize, QSize textSize);

class TButtonGlyph {
public:
    // An empty strip of one image, transparent colour clOlive; creates sharedGlyphCache if
    // there is none.
    TButtonGlyph();
    // Drops the cells, then destroys sharedGlyphCache once it holds no list.
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    // The strip. Any change of it, also through its canvas, drops the cells and calls OnChange.
    TBitmap* GlyphBitmap() const { return glyphBitmap.get(); }
    // Copies `bitmap` (nullptr empties the strip) with its transparency settings and, when its
    // width is a whole multiple of its height, takes that many images (1 for more than 4).
    void SetGlyphBitmap(const TBitmap* bitmap);
    // A count other than the present one and above 0: drops the cells and calls OnChange.
    void ChangeNumGlyphs(TNumGlyphs count);
    TNumGlyphs NumGlyphs() const { return numGlyphs; }
    // The transparent colour read from the strip at its last change.
    TColor TransparentColor() const { return transparentColor; }

    // Releases every cell of this glyph; a list left without used cells is destroyed.
    void DropCells();
    // The cell index for `state`, making the cell on first use; -1 for an empty strip.
    // bsDown reads the bsUp cell while the strip has fewer than 3 images.
    int CellForState(TButtonState state);
    // The cell made for a state, or -1 (bsDown while it shares the up cell).
    int StateCell(TButtonState state) const { return stateCells[state]; }
    // The shared list holding this glyph's cells, while it has any.
    TGlyphList* CellList() const { return cellList; }

    // Draws the state's cell at its own size at `position`: through its mask when
    // `transparent` or latched, else with the transparent pixels in the button face.
    void DrawCell(TCanvas& canvas, QPoint position, TButtonState state, bool transparent);
    // Draws the caption centred, wrapped, with its accelerator underlined, without background;
    // disabled: a highlight copy one pixel right and down on one line, then the shadow copy.
    void DrawCaption(TCanvas& canvas, const QString& caption, const QRect& bounds, TButtonState state,
                     unsigned bidiFlags);
    // Places glyph and caption in the face's client rectangle, measuring the caption wrapped to
    // its width.
    FaceLayout ComputeLayout(TCanvas& canvas, const FaceRequest& face);
    // ComputeLayout, DrawCell, DrawCaption; returns the caption's bounds.
    QRect DrawFace(TCanvas& canvas, const FaceRequest& face, TButtonState state, bool transparent);

    std::function<void(TButtonGlyph* sender)> OnChange;

private:
    void BitmapChanged(QObject* sender);
    std::unique_ptr<TBitmap> makeCellImage(TButtonState state, int width, int height) const;

    std::unique_ptr<TBitmap> glyphBitmap;
    TGlyphList* cellList = nullptr;
    std::array<int, 4> stateCells = {-1, -1, -1, -1};
    TColor transparentColor = clOlive;
    TNumGlyphs numGlyphs = 1;
};

}  // namespace camar
