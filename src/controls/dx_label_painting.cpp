// How the decorated label draws itself: frames, background gradient, picture, then each line as
// shadow, outline and face. It reads the style objects and changes nothing in them.

#include "controls/dx_label.h"
#include "controls/label_drawing.h"
#include "controls/label_layout.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/rotated_text.h"

namespace camar {

using namespace ZemCompo;

namespace {

// The picture a paint shows: the bitmap of the pair Image.Value chooses, or else that image of
// the list (drawn opaque); empty when Image is not visible or neither source has one.
void choosePicture(TBitmap& picture, TImagePlus& image, const TImageList* list) {
    if (!image.Visible()) {
        return;
    }
    picture.Assign(image.Value() ? image.GetOnImage() : image.GetOffImage());
    if (list == nullptr || !picture.Empty()) {
        return;
    }
    const int index = image.Value() ? image.OnIndex() : image.OffIndex();
    if (index >= 0 && index < list->Count()) {
        list->GetBitmap(index, picture);
        picture.SetTransparent(false);
    }
}

}  // namespace

void TDxLabel::Paint() {
    TCanvas& canvas = Canvas();
    QRect area = rect();
    DrawFrames(canvas, area, *GetOutline(), *GetBevel(), FBorderColor, FBorderWidth);
    if (!GetTransparent()) {
        const TGradientPlus& colors = (FEnterEnabled && FMouseInControl) ? *GetEnterColors() : *GetColors();
        FillGradient(canvas, colors.StartColor(), colors.EndColor(), area, colors.Vertical());
    }

    canvas.Font.Assign(Font());
    canvas.Brush.Style = bsClear;
    TBitmap picture;
    choosePicture(picture, *GetImage(), FImageList);

    const TStringList& text = *GetText();
    LabelMeasure measure;
    measure.area = area;
    for (const QString& line : text.Strings()) {
        measure.lineWidths.append(canvas.TextWidth(line));
    }
    measure.lineHeight = canvas.TextHeight(text.Text());
    measure.picture = QSize(picture.Width(), picture.Height());
    TStylePlus& style = *GetStyle();
    const LabelLayout layout = layoutLabel(measure, style, *GetImage());

    if (!picture.Empty()) {
        canvas.Draw(layout.picture.x(), layout.picture.y(), picture);
    }
    const int escapement = escapementOf(style.Rotation());
    for (int j = 0; j < text.Count(); ++j) {
        drawLine(layout.lines[j].x(), layout.lines[j].y(), text.Get(j), escapement);
    }
    canvas.Brush.Style = bsSolid;
}

void TDxLabel::drawLine(int x, int y, const QString& line, int escapement) {
    TCanvas& canvas = Canvas();
    const auto textOut = [&](TColor color, int atX, int atY) {
        canvas.Font.SetColor(color);
        RotatedTextOut(canvas, atX, atY, line, escapement);
    };
    if (!Enabled()) {
        textOut(clBtnHighlight, x + 1, y + 1);
        textOut(clBtnShadow, x, y);
        return;
    }
    const TShadowPlus& shadow = *GetShadow();
    if (shadow.Visible()) {
        textOut(shadow.Color(), x + shadow.Depth(), y + shadow.Depth());
    }
    const TStylePlus& style = *GetStyle();
    if (style.Outline()) {
        textOut(style.Color(), x - 1, y);
        textOut(style.Color(), x + 1, y);
        textOut(style.Color(), x, y - 1);
        textOut(style.Color(), x, y + 1);
    }
    textOut(Font()->Color(), x, y);
}

}  // namespace camar
