/*
 * Holds the setters of the font, brush, pen and string list objects and turns a font's settings
 * into a QFont. A changed value is stored first and then announced through OnChange, which the
 * owning control can use to repaint or rebuild.
 */
#include "platform/standard_persistents.h"

#include <cstdlib>
#include <mutex>

namespace camar {
namespace {

// Stores `value` in `field` when it differs and reports the change through `owner`'s OnChange.
template <class Owner, class T>
void change(Owner* owner, T& field, const T& value) {
    // An equal value stays silent, so a listener that writes the same value back causes no endless
    // signalling.
    if (field == value) return;
    field = value;
    emit owner->OnChange(owner);
}

void substituteKoreanFonts() {
    static std::once_flag once;
    // The substitution table is shared by the whole process, so one entry per name is enough
    // however many fonts are converted.
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
        QFont::insertSubstitution(QStringLiteral("Gulim"), QStringLiteral("NanumGothic"));
    });
}

}  // namespace

TFont::TFont(QObject* parent) : QObject(parent) {}

void TFont::SetColor(FormColor value) { change(this, FColor, value); }
void TFont::SetHeight(int value) { change(this, FHeight, value); }
void TFont::SetName(const QString& value) { change(this, FName, value); }
void TFont::SetStyle(TFontStyles value) { change(this, FStyle, value); }

void TFont::Assign(const TFont& source) {
    if (FColor == source.FColor && FHeight == source.FHeight && FName == source.FName &&
        FStyle == source.FStyle)
        return;
    // The fields are copied directly because the setters would signal up to four times and show
    // listeners a half-copied font.
    FColor = source.FColor;
    FHeight = source.FHeight;
    FName = source.FName;
    FStyle = source.FStyle;
    emit OnChange(this);
}

QFont TFont::ToQFont() const {
    substituteKoreanFonts();
    QFont font(FName);
    // setPixelSize needs a positive size, so -12 becomes 12; 0 leaves the default size.
    if (FHeight != 0) font.setPixelSize(std::abs(FHeight));
    font.setBold(FStyle.testFlag(fsBold));
    font.setItalic(FStyle.testFlag(fsItalic));
    font.setUnderline(FStyle.testFlag(fsUnderline));
    font.setStrikeOut(FStyle.testFlag(fsStrikeOut));
    return font;
}

void TBrush::SetColor(FormColor value) { change(this, FColor, value); }

void TPen::SetColor(FormColor value) { change(this, FColor, value); }

void TPen::SetWidth(int value) {
    if (value >= 0) change(this, FWidth, value);
}

void TStrings::SetStrings(const QStringList& value) { change(this, FStrings, value); }

}  // namespace camar
