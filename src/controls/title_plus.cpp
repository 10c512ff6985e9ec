/*
 * Composes a title from lazily made style objects, a font and a text list, and merges their
 * changes into one OnChange. Each getter makes its object on demand and connects it to a private
 * handler; each object setter goes through setOwned, which copies into that same object instead of
 * replacing it. Assign does the same for a whole title but reports once at the end. The
 * stored-default checks look at the raw pointers, so asking whether something needs saving creates
 * nothing.
 */
#include "controls/title_plus.h"

#include "controls/label_caption.h"
#include "controls/style_support.h"

namespace camar::ZemCompo {
namespace {

// The one definition of a title's default font. GetFont, Assign and IsStoredDefault all use it, so
// a change here also changes which fonts count as default when a form is stored.
void makeTitleFont(TFont& font) {
    font.SetName(QStringLiteral("굴림"));
    font.SetSize(9);
}

}  // namespace

TTitlePlus::TTitlePlus(QObject* parent) : TPersistent(parent) {}

TTitlePlus::~TTitlePlus() = default;

// The handlers drop the inner sender and pass on the title, so a listener has one source to deal
// with. A margin change, for example, travels from the margins to the style, then to StyleChange
// and out through this OnChange.
void TTitlePlus::BevelChange(QObject*) { notifyChange(OnChange, this); }
void TTitlePlus::OutlineChange(QObject*) { notifyChange(OnChange, this); }
void TTitlePlus::ColorsChange(QObject*) { notifyChange(OnChange, this); }
void TTitlePlus::ShadowChange(QObject*) { notifyChange(OnChange, this); }
void TTitlePlus::StyleChange(QObject*) { notifyChange(OnChange, this); }
void TTitlePlus::FontChange(QObject*) { notifyChange(OnChange, this); }
void TTitlePlus::TextChange(QObject*) { notifyChange(OnChange, this); }

// Shared body of the object setters. The handler must be the one the matching getter installs,
// since copyIntoOwned disconnects the object during the copy and reconnects it to this handler.
// The explicit notification then replaces the suppressed one. If the copy raises an error, the
// reconnection still happens but OnChange is not called.
template <class T>
void TTitlePlus::setOwned(T& owned, const TPersistent* value, void (TTitlePlus::*handler)(QObject*)) {
    copyIntoOwned(owned, value, changeHandler(this, handler));
    notifyChange(OnChange, this);
}

TBevelPlus* TTitlePlus::GetBevel() { return ownedObject(FBevel, changeHandler(this, &TTitlePlus::BevelChange)); }
TOutlinePlus* TTitlePlus::GetOutline() {
    return ownedObject(FOutline, changeHandler(this, &TTitlePlus::OutlineChange));
}
TGradientPlus* TTitlePlus::GetColors() { return ownedObject(FColors, changeHandler(this, &TTitlePlus::ColorsChange)); }
TShadowPlus* TTitlePlus::GetShadow() { return ownedObject(FShadow, changeHandler(this, &TTitlePlus::ShadowChange)); }
TStylePlus* TTitlePlus::GetStyle() { return ownedObject(FStyle, changeHandler(this, &TTitlePlus::StyleChange)); }
TFont* TTitlePlus::GetFont() { return ownedObject(FFont, changeHandler(this, &TTitlePlus::FontChange), makeTitleFont); }
TStringList* TTitlePlus::GetText() { return ownedObject(FText, changeHandler(this, &TTitlePlus::TextChange)); }

void TTitlePlus::SetBevel(const TBevelPlus* value) { setOwned(*GetBevel(), value, &TTitlePlus::BevelChange); }
void TTitlePlus::SetOutline(const TOutlinePlus* value) { setOwned(*GetOutline(), value, &TTitlePlus::OutlineChange); }
void TTitlePlus::SetColors(const TGradientPlus* value) { setOwned(*GetColors(), value, &TTitlePlus::ColorsChange); }
void TTitlePlus::SetShadow(const TShadowPlus* value) { setOwned(*GetShadow(), value, &TTitlePlus::ShadowChange); }
void TTitlePlus::SetStyle(const TStylePlus* value) { setOwned(*GetStyle(), value, &TTitlePlus::StyleChange); }
void TTitlePlus::SetFont(const TFont* value) { setOwned(*GetFont(), value, &TTitlePlus::FontChange); }
void TTitlePlus::SetText(const TStringList* value) { setOwned(*GetText(), value, &TTitlePlus::TextChange); }

void TTitlePlus::SetBorderColor(TColor value) { changeAndNotify(this, OnChange, FBorderColor, value); }
void TTitlePlus::SetBorderWidth(int value) {
    // Unlike the width below, 0 is accepted here; -1 is ignored rather than raised to 0.
    changeAndNotify(this, OnChange, FBorderWidth, clampPixels(value), value >= 0);
}
void TTitlePlus::SetWidth(int value) { changeAndNotify(this, OnChange, FWidth, clampPixels(value), value > 0); }
void TTitlePlus::SetVisible(bool value) { changeAndNotify(this, OnChange, FVisible, value); }

// Passes the raw pointer, null while no list has been made, so reading the caption does not create
// one.
QString TTitlePlus::GetCaption() const { return captionOf(FText.get()); }

// The caption has no field of its own. Editing the list fires its OnChange, which reaches
// listeners through TextChange, so no separate notification is needed here.
void TTitlePlus::SetCaption(const QString& value) { setCaptionOf(*GetText(), value); }

void TTitlePlus::Assign(const TPersistent* source) {
    assignSame(*this, source, [this](const TTitlePlus& other) {
        // Each object is copied with its handler switched off, so none of these steps notifies and
        // listeners never see a half-copied title. Where the other title has not made an object,
        // an existing one here goes back to its defaults and a missing one stays missing.
        copyOwnedFrom(FBevel, other.FBevel, changeHandler(this, &TTitlePlus::BevelChange));
        copyOwnedFrom(FOutline, other.FOutline, changeHandler(this, &TTitlePlus::OutlineChange));
        copyOwnedFrom(FColors, other.FColors, changeHandler(this, &TTitlePlus::ColorsChange));
        copyOwnedFrom(FShadow, other.FShadow, changeHandler(this, &TTitlePlus::ShadowChange));
        copyOwnedFrom(FStyle, other.FStyle, changeHandler(this, &TTitlePlus::StyleChange));
        // The initialiser is needed here too: if the other title has no font yet, this one must
        // return to the title font, not to a plain TFont.
        copyOwnedFrom(FFont, other.FFont, changeHandler(this, &TTitlePlus::FontChange), makeTitleFont);
        copyOwnedFrom(FText, other.FText, changeHandler(this, &TTitlePlus::TextChange));
        FBorderColor = other.FBorderColor;
        FBorderWidth = other.FBorderWidth;
        FWidth = other.FWidth;
        FVisible = other.FVisible;
    });
}

bool TTitlePlus::IsStoredDefault(const QString& property) const {
    // A style not made yet has a null pointer, which counts as default.
    const auto owned = ownedStoredDefault(property, {{"Bevel", FBevel.get()},
                                                     {"Outline", FOutline.get()},
                                                     {"Colors", FColors.get()},
                                                     {"Shadow", FShadow.get()},
                                                     {"Style", FStyle.get()}});
    if (owned) {
        return *owned;
    }
    // The font is compared with a freshly prepared title font, because TFont's own defaults do not
    // describe a title's.
    if (property == QLatin1String("Font")) {
        TFont fresh;
        makeTitleFont(fresh);
        return !FFont || samePublishedValues(*FFont, fresh);
    }
    if (property == QLatin1String("Text")) {
        return !FText || FText->Count() == 0;
    }
    return TPersistent::IsStoredDefault(property);
}

}  // namespace camar::ZemCompo
