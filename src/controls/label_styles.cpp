/*
 * Implements the change rules of the label's small style objects. Nearly all setters hand their
 * field, the new value and sometimes a range condition to changeAndNotify, which decides whether
 * to store and report it. Assign takes another route: it writes the fields directly inside
 * assignSame, which calls OnChange once after the whole copy. The handler itself is not copied, so
 * a style keeps reporting to its own owner.
 */
#include "controls/label_styles.h"

#include "controls/style_support.h"

namespace camar::ZemCompo {

void TOutlinePlus::SetColor(TColor value) { changeAndNotify(this, OnChange, FColor, value); }
// The condition tests the raw argument: 0 or -3 is ignored, while a huge width passes and is
// stored clamped.
void TOutlinePlus::SetWidth(int value) { changeAndNotify(this, OnChange, FWidth, clampPixels(value), value > 0); }
void TOutlinePlus::SetVisible(bool value) { changeAndNotify(this, OnChange, FVisible, value); }

void TOutlinePlus::Assign(const TPersistent* source) {
    assignSame(*this, source, [this](const TOutlinePlus& other) {
        FColor = other.FColor;
        FWidth = other.FWidth;
        FVisible = other.FVisible;
    });
}

void TBevelPlus::SetInner(PlusBevel value) { changeAndNotify(this, OnChange, FInner, value); }
void TBevelPlus::SetOuter(PlusBevel value) { changeAndNotify(this, OnChange, FOuter, value); }
void TBevelPlus::SetWidth(int value) { changeAndNotify(this, OnChange, FWidth, clampPixels(value), value > 0); }

void TBevelPlus::Assign(const TPersistent* source) {
    assignSame(*this, source, [this](const TBevelPlus& other) {
        FInner = other.FInner;
        FOuter = other.FOuter;
        FWidth = other.FWidth;
    });
}

void TGradientPlus::SetStartColor(TColor value) { changeAndNotify(this, OnChange, FStartColor, value); }
void TGradientPlus::SetEndColor(TColor value) { changeAndNotify(this, OnChange, FEndColor, value); }
void TGradientPlus::SetVertical(bool value) { changeAndNotify(this, OnChange, FVertical, value); }

void TGradientPlus::SetColor(TColor color) {
    // One matching end is not enough to return: with red and blue ends, SetColor(red) must still
    // change the end colour. Calling the two setters instead would notify twice, the first time
    // with the gradient half changed.
    if (FStartColor == color && FEndColor == color) {
        return;
    }
    FStartColor = color;
    FEndColor = color;
    notifyChange(OnChange, this);
}

void TGradientPlus::Assign(const TPersistent* source) {
    assignSame(*this, source, [this](const TGradientPlus& other) {
        FStartColor = other.FStartColor;
        FEndColor = other.FEndColor;
        FVertical = other.FVertical;
    });
}

// The clamped value is what gets compared with the field, so a second oversized margin that clamps
// to the stored number causes no notification.
void TMarginPlus::SetLeft(int value) { changeAndNotify(this, OnChange, FLeft, clampPixels(value)); }
void TMarginPlus::SetTop(int value) { changeAndNotify(this, OnChange, FTop, clampPixels(value)); }
void TMarginPlus::SetRight(int value) { changeAndNotify(this, OnChange, FRight, clampPixels(value)); }
void TMarginPlus::SetBottom(int value) { changeAndNotify(this, OnChange, FBottom, clampPixels(value)); }

void TMarginPlus::Assign(const TPersistent* source) {
    assignSame(*this, source, [this](const TMarginPlus& other) {
        FLeft = other.FLeft;
        FTop = other.FTop;
        FRight = other.FRight;
        FBottom = other.FBottom;
    });
}

void TShadowPlus::SetColor(TColor value) { changeAndNotify(this, OnChange, FColor, value); }
void TShadowPlus::SetDepth(int value) { changeAndNotify(this, OnChange, FDepth, clampPixels(value)); }
void TShadowPlus::SetVisible(bool value) { changeAndNotify(this, OnChange, FVisible, value); }

void TShadowPlus::Assign(const TPersistent* source) {
    assignSame(*this, source, [this](const TShadowPlus& other) {
        FColor = other.FColor;
        FDepth = other.FDepth;
        FVisible = other.FVisible;
    });
}

}  // namespace camar::ZemCompo
