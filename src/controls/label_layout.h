#pragma once

// Where one paint of the decorated label puts its picture and its lines. Pure arithmetic on
// the measured sizes, so that the rules can be checked without drawing.

#include "controls/label_image_style.h"
#include "controls/label_text_style.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace camar::ZemCompo {

// The measurements a paint takes: the drawing area R (inside the frames), the text width of
// each line, the height of one line of the font, and the picture's size (empty: no picture).
struct LabelMeasure {
    QRect area;
    QList<int> lineWidths;
    int lineHeight = 0;
    QSize picture;
};

struct LabelLayout {
    QRect block;          // B: the text block with a docked picture, placed in the area
    QRect text;           // T: the lines' own rectangle inside B
    QPoint picture;       // top-left corner of the picture (when there is one)
    QList<QPoint> lines;  // reference point of each line (top-left of its cell, turned)
};

// Sizes the text block (turned for PR_90 and PR_270), docks the picture to it when
// `image.Dock()` (the picture's side then also aligns the lines), places the block in the
// area by `style`'s alignment, layout and margins, and puts the picture and each line's
// reference point. Reads `style` and `image` (and so makes their margins). A rotation outside
// PR_0 .. PR_270 lays out as PR_0.
LabelLayout layoutLabel(const LabelMeasure& measure, TStylePlus& style, TImagePlus& image);

// The font escapement of a rotation, in tenths of a degree counter-clockwise (0 for a rotation
// outside PR_0 .. PR_270).
int escapementOf(PlusRotation rotation);

}  // namespace camar::ZemCompo
