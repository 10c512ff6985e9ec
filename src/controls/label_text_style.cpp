/*
 * Holds a style's text settings and the margin object it owns, and funnels every change, its own
 * or the margins', into one OnChange. The margins stay null until GetMargin or a copy needs them,
 * and later copies go into the same object, so pointers to it stay valid.
 */
#include "controls/label_text_style.h"

#include "controls/style_support.h"

namespace camar::ZemCompo {

TStylePlus::TStylePlus(QObject* parent) : TPersistent(parent) {}

TStylePlus::~TStylePlus() = default;

// The margin object arrives as sender and is dropped; listeners get this style instead.
void TStylePlus::MarginChange(QObject*) { notifyChange(OnChange, this); }

void TStylePlus::SetLineFeed(int value) { changeAndNotify(this, OnChange, FLineFeed, clampPixels(value)); }

TMarginPlus* TStylePlus::GetMargin() { return ownedObject(FMargin, changeHandler(this, &TStylePlus::MarginChange)); }

void TStylePlus::SetMargin(const TMarginPlus* value) {
    // The margins are silent during the copy, so the next line's call is the only notification.
    copyIntoOwned(*GetMargin(), value, changeHandler(this, &TStylePlus::MarginChange));
    notifyChange(OnChange, this);
}

void TStylePlus::SetAlignment(PlusAlignment value) { changeAndNotify(this, OnChange, FAlignment, value); }
void TStylePlus::SetLayout(PlusLayout value) { changeAndNotify(this, OnChange, FLayout, value); }
void TStylePlus::SetRotation(PlusRotation value) { changeAndNotify(this, OnChange, FRotation, value); }
void TStylePlus::SetColor(TColor value) { changeAndNotify(this, OnChange, FColor, value); }
void TStylePlus::SetOutline(bool value) { changeAndNotify(this, OnChange, FOutline, value); }

void TStylePlus::Assign(const TPersistent* source) {
    assignSame(*this, source, [this](const TStylePlus& other) {
        FLineFeed = other.FLineFeed;
        // If only this style has margins, they are reset to defaults rather than deleted.
        copyOwnedFrom(FMargin, other.FMargin, changeHandler(this, &TStylePlus::MarginChange));
        FAlignment = other.FAlignment;
        FLayout = other.FLayout;
        FRotation = other.FRotation;
        FColor = other.FColor;
        FOutline = other.FOutline;
    });
}

bool TStylePlus::IsStoredDefault(const QString& property) const {
    // Reads the pointer directly, because GetMargin would create the object merely to answer the
    // question.
    if (const auto margin = ownedStoredDefault(property, {{"Margin", FMargin.get()}})) {
        return *margin;
    }
    return TPersistent::IsStoredDefault(property);
}

}  // namespace camar::ZemCompo
