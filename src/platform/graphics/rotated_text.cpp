/*
 * Moves and turns the painter's coordinate system so that the text cell starts at its origin, then
 * fills and draws as if the text were level.
 */
#include "platform/graphics/rotated_text.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"

#include <QFontMetrics>
#include <QPainter>

namespace camar {

void RotatedTextOut(TCanvas& canvas, int x, int y, const QString& text, int escapement) {
    const QFont font = canvas.Font.ToQFont();
    const QFontMetrics metrics(font);
    const QColor color = colorToQColor(canvas.Font.Color());
    const bool fill = canvas.Brush.Style != bsClear;
    const QColor background = colorToQColor(canvas.Brush.Color);
    canvas.withPainter([&](QPainter& painter) {
        // Translating before rotating makes (x, y) the pivot; in the other order the offset itself
        // would be turned.
        painter.translate(x, y);
        // Screen y grows downward, so a counter-clockwise turn is a negative angle.
        painter.rotate(-escapement / 10.0);
        if (fill) {
            painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()), background);
        }
        painter.setFont(font);
        painter.setPen(color);
        // drawText takes the baseline, so the ascent is added to put the top of the cell on the
        // origin.
        painter.drawText(QPoint(0, metrics.ascent()), text);
    });
}

}  // namespace camar
