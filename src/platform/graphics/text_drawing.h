#pragma once

// Measuring and drawing text in a rectangle: alignment, word wrap, and `&` marking the
// accelerator character.

#include <QRect>
#include <QString>

namespace camar {

class TCanvas;

// Flags of DrawText.
enum : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,          // each line centred in the rectangle's width
    DT_RIGHT = 0x2,           // each line against the right edge (DT_CENTER wins over it)
    DT_VCENTER = 0x4,         // with DT_SINGLELINE: the line centred in the rectangle's height
    DT_BOTTOM = 0x8,          // with DT_SINGLELINE: the line at the rectangle's bottom
    DT_WORDBREAK = 0x10,      // lines wrap at spaces to the rectangle's width
    DT_SINGLELINE = 0x20,     // one line; line breaks in the text are dropped
    DT_NOCLIP = 0x100,        // text may spill out of the rectangle
    DT_CALCRECT = 0x400,      // measure only: the rectangle takes the size of the text
    DT_NOPREFIX = 0x800,      // `&` is an ordinary character
    DT_RTLREADING = 0x20000,  // right-to-left reading order
};

// A caption with its accelerator marks taken out.
struct AcceleratedText {
    QString text;          // `&x` gives x, `&&` gives `&`, a lone `&` at the end gives nothing
    qsizetype accel = -1;  // index in text of the accelerator (the last single `&`), or -1
};
AcceleratedText stripAccelerators(const QString& caption);

// Whether `key` is the accelerator of `caption`: the character after its last single `&`
// (a doubled `&` does not count; a character outside the basic plane counts whole), equal to
// `key` or, for the Latin letters a to z, equal ignoring case.
bool IsAccel(char32_t key, const QString& caption);

// Draws `text` in `rect` on the canvas in the canvas's font and font colour; a solid brush
// paints each line's background. Without DT_SINGLELINE the text breaks at its line breaks,
// and with DT_WORDBREAK also at spaces where a line would grow wider than the rectangle (a
// word wider than the rectangle stays whole). Lines start at the rectangle's top unless
// DT_SINGLELINE asks for DT_VCENTER or DT_BOTTOM. The accelerator is underlined. The text is
// clipped to the rectangle unless DT_NOCLIP.
// With DT_CALCRECT nothing is drawn: `rect` keeps its left and top, its right becomes
// left + the widest line and its bottom top + the height of all lines.
// Returns the height of the text.
int DrawText(TCanvas& canvas, const QString& text, QRect& rect, unsigned flags);

}  // namespace camar
