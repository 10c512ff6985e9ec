/*
 * Describes a font by face, signed pixel height, pitch, styles and colour, and turns it into a Qt
 * font on request. Height is the only stored measure; Size is worked out from it and written
 * through it. Values enter through the setters, a copy from another TFont, or a Qt font, and
 * OnChange tells the owner. ToQFont builds a new font on each call, so it reflects the current
 * fields.
 */
#include "platform/graphics/font.h"

#include "platform/base/field_change.h"
#include "platform/base/mul_div.h"
#include "platform/base/value_limits.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace camar {
namespace {

int pixelHeightOf(const QFont& font) {
    // Qt reports a pixel size of -1 for a font set up in points; that case is converted below, 9
    // points giving 9 * 96 / 72 = 12 pixels.
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    return static_cast<int>(std::lround(font.pointSizeF() * TFont::PixelsPerInch / 72.0));
}

}  // namespace

TFont::TFont(QObject* parent) : TPersistent(parent) {
    const QFont app = QGuiApplication::font();
    FName = app.family();
    // Negative, because a Qt size measures the character and not the whole cell.
    FHeight = -pixelHeightOf(app);
}

// A height of -12 gives 9 points; a positive, cell-based height gives a negative size.
int TFont::Size() const { return -MulDiv(FHeight, 72, PixelsPerInch); }

void TFont::SetCharset(TFontCharset value) { changeAndNotify(this, OnChange, FCharset, value); }
void TFont::SetColor(TColor value) { changeAndNotify(this, OnChange, FColor, value); }
void TFont::SetHeight(int value) { changeAndNotify(this, OnChange, FHeight, clampPixels(value, kMaxFontPixels)); }
void TFont::SetName(const QString& value) { changeAndNotify(this, OnChange, FName, value); }
void TFont::SetPitch(TFontPitch value) { changeAndNotify(this, OnChange, FPitch, value); }
// The sign is flipped on the way: 9 points are stored as height -12, and negative points become a
// positive cell height.
void TFont::SetSize(int points) {
    // Points are fewer than pixels: a size clamped to the pixel limit still reaches it.
    SetHeight(-MulDiv(clampPixels(points, kMaxFontPixels), PixelsPerInch, 72));
}
void TFont::SetStyle(TFontStyles value) { changeAndNotify(this, OnChange, FStyle, value); }

void TFont::Assign(const TPersistent* source) {
    // The cast also gives null for a null source, which therefore goes to the base class like a
    // foreign type.
    const auto* font = qobject_cast<const TFont*>(source);
    if (font == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    FCharset = font->FCharset;
    FColor = font->FColor;
    FHeight = font->FHeight;
    FName = font->FName;
    FPitch = font->FPitch;
    FStyle = font->FStyle;
    notifyChange(OnChange, this);
}

void TFont::AssignQFont(const QFont& font) {
    TFontStyles style;
    style.setFlag(fsBold, font.bold());
    style.setFlag(fsItalic, font.italic());
    style.setFlag(fsUnderline, font.underline());
    style.setFlag(fsStrikeOut, font.strikeOut());
    // Clamped before the comparison, so an oversized font assigned twice is seen as unchanged the
    // second time.
    const int height = clampPixels(-pixelHeightOf(font), kMaxFontPixels);
    if (FName == font.family() && FHeight == height && FStyle == style) {
        return;
    }
    FName = font.family();
    FHeight = height;
    FStyle = style;
    notifyChange(OnChange, this);
}

bool TFont::IsStoredDefault(const QString& property) const {
    // Size only restates Height, so storing it as well would set the same field twice on reading.
    if (property == QLatin1String("Size")) {
        return true;
    }
    if (property == QLatin1String("Pitch")) {
        return FPitch == fpDefault;
    }
    return false;
}

QFont TFont::ToQFont() const {
    QFont font = QGuiApplication::font();
    font.setFamily(FName);
    // Qt needs a pixel size above zero, so a height of 0 is drawn as 1.
    const int height = std::max(1, std::abs(FHeight));
    font.setPixelSize(height);
    if (FHeight > 0) {
        // A positive height asks for the whole cell; scale the character height to fit it.
        const int cell = QFontMetrics(font).height();
        if (cell > 0) {
            // Scales by the ratio of character to cell: if 20 pixels produce a cell of 25, the
            // size becomes 20 * 20 / 25 = 16.
            font.setPixelSize(std::max(1, height * height / cell));
        }
    }
    font.setBold(FStyle.testFlag(fsBold));
    font.setItalic(FStyle.testFlag(fsItalic));
    font.setUnderline(FStyle.testFlag(fsUnderline));
    font.setStrikeOut(FStyle.testFlag(fsStrikeOut));
    if (FPitch == fpFixed) {
        font.setFixedPitch(true);
        // The hint steers Qt to a monospaced substitute if the face is missing; passing the
        // current strategy keeps it from being reset to the default.
        font.setStyleHint(QFont::Monospace, font.styleStrategy());
    }
    return font;
}

}  // namespace camar
