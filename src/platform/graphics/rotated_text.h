#pragma once

// Text drawn at an angle, as a font with an escapement draws it.

#include <QString>

namespace camar {

class TCanvas;

// Draws `text` in the canvas's font and font colour, turned counter-clockwise by `escapement`
// tenths of a degree about (x, y), which is the top-left corner of the text cell in the text's
// own direction: at 900 the text runs upward from the point with its cell to the right, at 1800
// leftward with the cell above, at 2700 downward with the cell to the left. A solid brush
// paints the turned cell first. Widths and heights measure as for unturned text.
void RotatedTextOut(TCanvas& canvas, int x, int y, const QString& text, int escapement);

}  // namespace camar
