#pragma once

// A drawing surface with the current font, pen and brush: either a bitmap's pixels or, while
// a control paints, the control's own area.

#include "platform/base/vcl_types.h"
#include "platform/graphics/font.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;

namespace camar {

class TBitmap;
class TGraphic;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    // A pattern tile (see patternTile) repeated from the canvas origin; when set it fills
    // instead of Color.
    QImage Pattern;
};

class TCanvas {
public:
    // A control's canvas: it draws only while a painter is bound (during the control's paint).
    TCanvas();
    // A bitmap's canvas: every drawing operation changes the bitmap's pixels and calls the
    // bitmap's OnChange. Drawing on an empty bitmap does nothing.
    explicit TCanvas(TBitmap& bitmap);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Binds the painter of a control's paint pass; nullptr unbinds it.
    void Bind(QPainter* painter) { FPainter = painter; }

    TFont Font;
    TPen Pen;
    TBrush Brush;
    QPoint PenPos;

    // Lines in the pen's colour from PenPos; the end point itself is not drawn (for a
    // one-pixel pen), and becomes the new PenPos.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Lines through the points in turn; the last point is not drawn. PenPos is not used.
    void Polyline(const QList<QPoint>& points);

    // Fills the rectangle (right and bottom exclusive) with the brush; a clear brush fills
    // nothing.
    void FillRect(const QRect& rect);

    // Text in the font's colour with the top-left corner of its cell at (x, y); a solid brush
    // paints the cell's background first.
    void TextOut(int x, int y, const QString& text);
    QSize TextExtent(const QString& text) const;
    int TextWidth(const QString& text) const { return TextExtent(text).width(); }
    // The height of one line of the font.
    int TextHeight(const QString& text) const { return TextExtent(text).height(); }

    // A graphic at its own size with its top-left corner at (x, y), or scaled into a rectangle;
    // each honours the graphic's own transparency.
    void Draw(int x, int y, const TGraphic& graphic);
    void StretchDraw(const QRect& rect, const TGraphic& graphic);

    // Runs `draw` with a painter on the surface (antialiasing off for shapes), restores the
    // painter's state afterwards and, on a bitmap, reports the change. Does nothing when
    // there is no surface to draw on.
    void withPainter(const std::function<void(QPainter&)>& draw);

private:
    void drawLine(QPainter& painter, QPoint from, QPoint to) const;

    QPainter* FPainter = nullptr;
    TBitmap* FBitmap = nullptr;
};

// The 8 x 8 tile of two colours: `foreground` where x and y are both even or both odd,
// `background` elsewhere.
QImage patternTile(TColor background, TColor foreground);

}  // namespace camar
