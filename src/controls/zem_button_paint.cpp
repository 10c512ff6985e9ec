// How the picture button paints itself and keeps its shown picture ready for painting.

#include "controls/zem_button.h"

#include "controls/button_glyph.h"
#include "platform/base/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/edge_drawing.h"

#include <cmath>

namespace camar {

// Sizes the picture first, then centres it. Proportional alone only shrinks a picture too big for
// the control; together with Stretch it also enlarges a small one.
QRect TZemButton::DestRect() const {
    int w = FShownPicture->Width();
    int h = FShownPicture->Height();
    const int cw = width();
    const int ch = height();
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            const double aspect = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
                h = static_cast<int>(std::trunc(cw / aspect));
                // Fitting the longer side can still overflow the other, so the size is then taken
                // from the height. A 120 x 100 picture in a 100 x 50 control first gets 100 x 83,
                // then 60 x 50.
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(std::trunc(ch * aspect));
                }
            } else {
                h = ch;
                w = static_cast<int>(std::trunc(ch * aspect));
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(std::trunc(cw / aspect));
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    QRect rect(0, 0, w, h);
    if (FCenter) {
        // For a picture larger than the control the shift is negative, so both sides are cut about
        // equally.
        rect.translate((cw - w) / 2, (ch - h) / 2);
    }
    return rect;
}

void TZemButton::DrawBack(int leftTopShift, int rightBottomShift) {
    // Puts the flag back on every way out, the early return included, and to its former value so
    // that a nested call does not clear it too soon.
    struct Restore {
        bool& flag;
        bool saved;
        ~Restore() { flag = saved; }
    } restore{FDrawingPicture, FDrawingPicture};
    // While this is set, PictureChanged skips Invalidate, so a change reported during drawing does
    // not ask for another repaint.
    FDrawingPicture = true;
    const TGraphic* graphic = FShownPicture->Graphic();
    if (graphic == nullptr) {
        return;
    }
    QRect rect = DestRect();
    // The two corners move separately. With shifts 1 and 0, a 23 x 22 rectangle at 0,0 becomes 22
    // x 21 at 1,1; equal shifts would move it without resizing.
    rect.adjust(leftTopShift, leftTopShift, rightBottomShift, rightBottomShift);
    Canvas().StretchDraw(rect, *graphic);
}

void TZemButton::Paint() {
    if (!Enabled()) {
        FButtonState = bsDisabled;
        FMousePressed = false;
    } else if (FButtonState == bsDisabled) {
        // A latched button of a group gets its latched look back when it is enabled again.
        FButtonState = (FDown && FGroupIndex != 0) ? bsExclusive : bsUp;
    }
    TCanvas& canvas = Canvas();
    canvas.Font.Assign(Font());

    QRect face = rect();
    const bool pressed = FButtonState == bsDown || FButtonState == bsExclusive;
    const int leftTop = pressed ? FDownImageOffset : 0;
    const int rightBottom = pressed ? FDownImageRightOffset : 0;
    const unsigned edge = pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER;
    const unsigned fill = FTransparent ? 0u : unsigned{BF_MIDDLE};

    if (!FFlat) {
        if (!FShownPicture->Empty()) {
            DrawBack(leftTop, rightBottom);
        }
        if (FDefaultBorder) {
            DrawEdge(canvas, face, edge, BF_RECT | fill);
        }
    } else {
        if (pressed || (FMouseOver && FButtonState != bsDisabled)) {
            if (!FShownPicture->Empty()) {
                DrawBack(leftTop, rightBottom);
            }
            DrawEdge(canvas, face, edge, BF_RECT | fill);
        } else if (!FTransparent) {
            canvas.Brush = TBrush{Color(), bsSolid, QImage()};
            canvas.FillRect(face);
        } else {
            DrawBack(leftTop, rightBottom);
        }
        // Keeps the pattern and the caption of a flat button inside its one-pixel edge.
        face.adjust(1, 1, -1, -1);
    }

    QPoint offset(0, 0);
    if (pressed) {
        if (FButtonState == bsExclusive && (!FFlat || !FMouseOver)) {
            canvas.Brush = TBrush{clBtnFace, bsSolid, patternTile(clBtnFace, clBtnHighlight)};
            canvas.FillRect(face);
            // The pattern must go, or later fills with this brush would be tiled too.
            canvas.Brush.Pattern = QImage();
        }
        offset = QPoint(1, 1);
    }
    face.translate(0, FCaptionMargin);
    FGlyph->DrawFace(canvas, {face, offset, Caption(), FLayout, FMargin, FSpacing, DrawTextBiDiModeFlags(0)},
                     FButtonState, FTransparent);
}

void TZemButton::setOpaque(bool opaque) {
    SetControlStyle(opaque ? ControlStyle() | csOpaque : ControlStyle() & ~TControlStyle(csOpaque));
}

// Transparency is set before it is read back, because opacity depends on it. The control counts as
// opaque only when a non-transparent picture covers the whole client area; an unscaled 10 x 10
// picture in a 23 x 22 button does not.
void TZemButton::PictureChanged() {
    if (TGraphic* graphic = FShownPicture->Graphic()) {
        graphic->SetTransparent(FTransparent);
        const QRect dest = DestRect();
        setOpaque(!graphic->Transparent() && dest.left() <= 0 && dest.top() <= 0 &&
                  dest.left() + dest.width() >= width() && dest.top() + dest.height() >= height());
    } else {
        setOpaque(false);
    }
    if (!FDrawingPicture) {
        Invalidate();
    }
}

void TZemButton::Progress(bool redrawNow) {
    if (FIncrementalDisplay && redrawNow) {
        Repaint();
    }
}

TCanvas& TZemButton::GetCanvas() {
    if (FShownPicture->Empty()) {
        FShownPicture->Bitmap()->SetSize(width(), height());
    }
    // The cast gives null for any graphic that is not a bitmap, which leads to the exception.
    auto* bitmap = qobject_cast<TBitmap*>(FShownPicture->Graphic());
    if (bitmap == nullptr) {
        throw EInvalidOperation(QStringLiteral("Can only modify an image if it contains a bitmap"));
    }
    return bitmap->Canvas();
}

}  // namespace camar
