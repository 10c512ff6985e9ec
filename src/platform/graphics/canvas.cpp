/*
 * Draws lines, fills, text and pictures with the current pen, brush and font. The shape and text
 * methods reach their surface through withPainter, which picks the bound painter, else the bitmap,
 * else does nothing. Draw and StretchDraw leave the work to the graphic, which is given this
 * canvas to paint on. On a bitmap each withPainter call ends in one change report, so steps that
 * belong together share one call.
 */
#include "platform/graphics/canvas.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

namespace camar {
namespace {

// QPainter cannot paint on indexed images, and one-bit ones are also sent through an RGB copy, so
// that pens and brushes keep their real colours until the result is converted back.
bool paintable(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
        case QImage::Format_Indexed8:
            return false;
        default:
            return true;
    }
}

// The pixels of a one-pixel line from `from` to `to`, leaving out `to`.
QList<QPoint> linePixels(QPoint from, QPoint to) {
    QList<QPoint> points;
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    // One error term steers both axes, with dy held negative. From (0,0) to (4,2) it starts at 4 -
    // 2 = 2 and yields (0,0), (1,1), (2,1), (3,2); equal ends yield no points.
    int error = dx + dy;
    QPoint p = from;
    while (p != to) {
        points.append(p);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (e2 <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    return points;
}

}  // namespace

TCanvas::TCanvas() = default;

TCanvas::TCanvas(TBitmap& bitmap) : FBitmap(&bitmap) {}

TCanvas::~TCanvas() = default;

void TCanvas::withPainter(const std::function<void(QPainter&)>& draw) {
    // A bound painter wins over a bitmap. It belongs to the control's paint pass, so its state is
    // saved and put back.
    if (FPainter != nullptr) {
        FPainter->save();
        FPainter->setRenderHint(QPainter::Antialiasing, false);
        draw(*FPainter);
        FPainter->restore();
        return;
    }
    if (FBitmap == nullptr || FBitmap->Empty()) {
        return;
    }
    const QImage& current = FBitmap->Image();
    // The copy shares its pixels until painting starts, so the bitmap keeps its old ones until the
    // result is handed over. The callback must not draw on this same canvas: that inner result
    // would be overwritten by this copy.
    QImage work = paintable(current) ? current : current.convertToFormat(QImage::Format_RGB32);
    {
        // The enclosing block ends the painter before the pixels are converted or passed on.
        QPainter painter(&work);
        draw(painter);
    }
    if (!paintable(current)) {
        // Reusing the old colour table maps the result back to the colours the bitmap already had,
        // so a new colour becomes one of those.
        work = work.convertToFormat(current.format(), current.colorTable(), Qt::ThresholdDither | Qt::AvoidDither);
    }
    FBitmap->takePaintedImage(work);
}

void TCanvas::drawLine(QPainter& painter, QPoint from, QPoint to) const {
    const QColor color = colorToQColor(Pen.Color);
    if (Pen.Width <= 1) {
        painter.setPen(QPen(color, 1));
        // Plotted point by point because Qt's own line would include the end point. Widths of 0
        // and below also land here.
        const QList<QPoint> points = linePixels(from, to);
        painter.drawPoints(points.constData(), static_cast<int>(points.size()));
        return;
    }
    painter.setPen(QPen(color, Pen.Width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

void TCanvas::MoveTo(int x, int y) { PenPos = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
    // PenPos moves before painting, so it advances even when there is no surface to draw on.
    const QPoint from = PenPos;
    PenPos = QPoint(x, y);
    withPainter([&](QPainter& painter) { drawLine(painter, from, PenPos); });
}

void TCanvas::Polyline(const QList<QPoint>& points) {
    withPainter([&](QPainter& painter) {
        // Each segment omits its end, which the next one paints as its start, so joints are drawn
        // once. Fewer than two points give no segments.
        for (qsizetype i = 1; i < points.size(); ++i) {
            drawLine(painter, points[i - 1], points[i]);
        }
    });
}

void TCanvas::FillRect(const QRect& rect) {
    if (Brush.Style == bsClear || rect.isEmpty()) {
        return;
    }
    withPainter([&](QPainter& painter) {
        if (Brush.Pattern.isNull()) {
            painter.fillRect(rect, colorToQColor(Brush.Color));
        } else {
            // Anchoring the tile at the origin, not at the rectangle, lets neighbouring fills
            // continue one pattern without a seam.
            painter.setBrushOrigin(0, 0);
            painter.fillRect(rect, QBrush(Brush.Pattern));
        }
    });
}

QSize TCanvas::TextExtent(const QString& text) const {
    const QFontMetrics metrics(Font.ToQFont());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    const QFont font = Font.ToQFont();
    const QFontMetrics metrics(font);
    withPainter([&](QPainter& painter) {
        if (Brush.Style != bsClear) {
            painter.fillRect(QRect(QPoint(x, y), QSize(metrics.horizontalAdvance(text), metrics.height())),
                             colorToQColor(Brush.Color));
        }
        painter.setFont(font);
        painter.setPen(colorToQColor(Font.Color()));
        // Qt places text by its baseline, hence the ascent: with y = 10 and an ascent of 12 the
        // baseline is 22.
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
    });
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    graphic.Draw(*this, QRect(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const QRect& rect, const TGraphic& graphic) { graphic.Draw(*this, rect); }

QImage patternTile(TColor background, TColor foreground) {
    QImage tile(8, 8, QImage::Format_RGB32);
    // System colours are resolved now, so a finished tile does not follow a later palette change.
    const QRgb back = colorToQColor(background).rgb();
    const QRgb fore = colorToQColor(foreground).rgb();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            tile.setPixel(x, y, (x % 2 == y % 2) ? fore : back);
        }
    }
    return tile;
}

}  // namespace camar
