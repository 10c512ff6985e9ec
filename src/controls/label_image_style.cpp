/*
 * Keeps two bitmaps and a margin that are created on demand, beside plain settings, and reports
 * changes to any of them through one OnChange. The getters create a missing object with its change
 * handler, and the object setters copy into the owned object instead of taking the caller's.
 * Assign and IsStoredDefault read the members directly, so neither creates anything in the object
 * it reads.
 */
#include "controls/label_image_style.h"

#include "controls/style_support.h"

namespace camar::ZemCompo {
namespace {

// Passed to the helpers for new and copied bitmaps alike, since a copied picture may carry a
// different Transparent setting.
void makeTransparent(TBitmap& bitmap) { bitmap.SetTransparent(true); }

}  // namespace

TImagePlus::TImagePlus(QObject* parent) : TPersistent(parent) {}

TImagePlus::~TImagePlus() = default;

// The part's own sender is dropped, so a listener cannot tell from the call which part changed.
void TImagePlus::OnImageChange(QObject*) { notifyChange(OnChange, this); }
void TImagePlus::OffImageChange(QObject*) { notifyChange(OnChange, this); }
void TImagePlus::MarginChange(QObject*) { notifyChange(OnChange, this); }

TBitmap* TImagePlus::GetOnImage() {
    return ownedObject(FOnImage, changeHandler(this, &TImagePlus::OnImageChange), makeTransparent);
}
TBitmap* TImagePlus::GetOffImage() {
    return ownedObject(FOffImage, changeHandler(this, &TImagePlus::OffImageChange), makeTransparent);
}

// `slot` is FOnImage or FOffImage. An existing bitmap is copied into, not replaced, so pointers
// from GetOnImage or GetOffImage stay valid.
void TImagePlus::setImage(std::unique_ptr<TBitmap>& slot, const TBitmap* value, const TNotifyEvent& handler) {
    copyIntoOwned(*ownedObject(slot, handler, makeTransparent), value, handler, makeTransparent);
    notifyChange(OnChange, this);
}

void TImagePlus::SetOnImage(const TBitmap* value) {
    setImage(FOnImage, value, changeHandler(this, &TImagePlus::OnImageChange));
}
void TImagePlus::SetOffImage(const TBitmap* value) {
    setImage(FOffImage, value, changeHandler(this, &TImagePlus::OffImageChange));
}

// -2 fails the condition, but an index past the end of the image list passes; choosePicture checks
// that against Count() when painting.
void TImagePlus::SetOnIndex(int value) { changeAndNotify(this, OnChange, FOnIndex, value, value >= -1); }
void TImagePlus::SetOffIndex(int value) { changeAndNotify(this, OnChange, FOffIndex, value, value >= -1); }

TMarginPlus* TImagePlus::GetMargin() { return ownedObject(FMargin, changeHandler(this, &TImagePlus::MarginChange)); }

void TImagePlus::SetMargin(const TMarginPlus* value) {
    copyIntoOwned(*GetMargin(), value, changeHandler(this, &TImagePlus::MarginChange));
    notifyChange(OnChange, this);
}

void TImagePlus::SetAlignment(PlusAlignment value) { changeAndNotify(this, OnChange, FAlignment, value); }
void TImagePlus::SetLayout(PlusLayout value) { changeAndNotify(this, OnChange, FLayout, value); }
void TImagePlus::SetDock(bool value) { changeAndNotify(this, OnChange, FDock, value); }
void TImagePlus::SetValue(bool value) { changeAndNotify(this, OnChange, FValue, value); }
void TImagePlus::SetVisible(bool value) { changeAndNotify(this, OnChange, FVisible, value); }

void TImagePlus::Assign(const TPersistent* source) {
    // Fields are written directly, not through the setters, which would run the notification step
    // for each one. OnChange is not copied, so this object keeps its own listener.
    assignSame(*this, source, [this](const TImagePlus& other) {
        copyOwnedFrom(FOnImage, other.FOnImage, changeHandler(this, &TImagePlus::OnImageChange), makeTransparent,
                      makeTransparent);
        copyOwnedFrom(FOffImage, other.FOffImage, changeHandler(this, &TImagePlus::OffImageChange), makeTransparent,
                      makeTransparent);
        FOnIndex = other.FOnIndex;
        FOffIndex = other.FOffIndex;
        copyOwnedFrom(FMargin, other.FMargin, changeHandler(this, &TImagePlus::MarginChange));
        FAlignment = other.FAlignment;
        FLayout = other.FLayout;
        FDock = other.FDock;
        FValue = other.FValue;
        FVisible = other.FVisible;
    });
}

bool TImagePlus::IsStoredDefault(const QString& property) const {
    if (property == QLatin1String("OnImage")) {
        // A bitmap that a getter created but nobody filled still counts as default, just like one
        // never created.
        return !FOnImage || FOnImage->Empty();
    }
    if (property == QLatin1String("OffImage")) {
        return !FOffImage || FOffImage->Empty();
    }
    // An empty result means the property is not the margin, and the base class decides.
    if (const auto margin = ownedStoredDefault(property, {{"Margin", FMargin.get()}})) {
        return *margin;
    }
    return TPersistent::IsStoredDefault(property);
}

}  // namespace camar::ZemCompo
