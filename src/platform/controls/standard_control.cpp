/*
 * Implements the base control's geometry, alignment and font inheritance. Changes to bounds,
 * alignment or visibility end in alignControls on the parent, which lays out its aligned children
 * again; a resize does the same for the control's own children. Font changes run through
 * FontChanged to applyFont, which calls ParentFontChanged on the child controls, so a new font
 * travels down the tree until it meets controls with a font of their own.
 */
#include "platform/controls/standard_control.h"

#include "platform/base/enum_values.h"
#include "platform/base/field_change.h"
#include "platform/base/value_limits.h"
#include "platform/controls/cursor_shape.h"
#include "platform/forms/form_values.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/font_substitutes.h"

#include <QMetaProperty>
#include <QPalette>
#include <QVariant>

#include <algorithm>
#include <array>

namespace camar {

TControl::TControl(QWidget* parent) : QWidget(parent), FFont(new TFont(this)) {
    substituteKoreanFonts();
    // Set before ParentFontChanged runs below, so that a font taken from the parent reaches the
    // widget through FontChanged.
    FFont->OnChange = [this](QObject*) { FontChanged(); };
    applyFont(this, *FFont);
    ParentFontChanged();
}

void TControl::SetLeft(int value) { SetBounds(value, y(), width(), height()); }
void TControl::SetTop(int value) { SetBounds(x(), value, width(), height()); }
void TControl::SetWidth(int value) { SetBounds(x(), y(), value, height()); }
void TControl::SetHeight(int value) { SetBounds(x(), y(), width(), value); }

void TControl::SetBounds(int left, int top, int width, int height) {
    setGeometry(clampPixels(left), clampPixels(top), clampPixels(width), clampPixels(height));
    // Alignment overrides part of the bounds just set: an alTop control keeps its new height but
    // gets its position and width back from the layout.
    if (FAlign != alNone) Realign();
}

void TControl::SetAlign(TAlign value) {
    // Realigns for alNone too: the control stays where it is, and its siblings take up the space
    // it held.
    changeField(
        FAlign, value, [this] { Realign(); }, isEnumValue(value));
}

void TControl::SetCursor(TCursor value) {
    FCursor = value;
    if (const auto shape = cursorShape(value)) {
        setCursor(*shape);
    } else {
        // Without a shape of its own the widget shows its parent's cursor.
        unsetCursor();
    }
}

void TControl::SetParentFont(bool value) {
    changeField(FParentFont, value, [this] { ParentFontChanged(); });
}

void TControl::SetVisible(bool value) {  // NOLINT(bugprone-virtual-near-miss): not setVisible
    changeField(FVisible, value, [this] {
        setVisible(FVisible);
        if (FAlign != alNone) Realign();
    });
}

void TControl::ParentFontChanged() {
    // With ParentFont off, no parent, or a parent without a Font property, the current font stays.
    if (!FParentFont || parentWidget() == nullptr) return;
    const TFont* parentFont = parentWidget()->property("Font").value<TFont*>();
    if (parentFont == nullptr) return;
    // Tells FontChanged that this change comes from the parent; otherwise it would clear
    // FParentFont and end the following.
    FTakingParentFont = true;
    FFont->Assign(parentFont);
    FTakingParentFont = false;
}

bool TControl::IsStoredDefault(const QString& property) const {
    if (property == QLatin1String("Font")) return FParentFont;
    const int index = metaObject()->indexOfProperty(property.toLatin1().constData());
    // An unknown name has index -1 and gives false.
    return index >= 0 && holdsNoFormValue(this, metaObject()->property(index));
}

void TControl::SetInnerWidget(QWidget* inner) {
    FInner = inner;
    inner->setGeometry(rect());
}

void TControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (FInner != nullptr) FInner->setGeometry(rect());
    alignControls(this);
}

void TControl::FontChanged() {
    if (!FTakingParentFont) FParentFont = false;
    applyFont(this, *FFont);
}

void TControl::Realign() {
    if (parentWidget() != nullptr) alignControls(parentWidget());
}

void applyFont(QWidget* widget, const TFont& font) {
    widget->setFont(font.ToQFont());
    QPalette palette = widget->palette();
    const QColor color = colorToQColor(font.Color());
    // The Disabled group is left alone, so disabled text keeps its own colour.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(group, role, color);
        }
    }
    widget->setPalette(palette);
    for (QObject* child : widget->children()) {
        if (auto* control = qobject_cast<TControl*>(child)) control->ParentFontChanged();
    }
    widget->update();
}

void alignControls(QWidget* parent) {
    // What is left of the client area: left and top inclusive, right and bottom exclusive.
    const QRect client = parent->contentsRect();
    // Right and bottom are computed because QRect::right() and bottom() name the last pixel
    // inside.
    int left = client.left(), top = client.top(), right = left + client.width(), bottom = top + client.height();
    constexpr std::array kKinds{TControl::alTop, TControl::alBottom, TControl::alLeft, TControl::alRight,
                                TControl::alClient};
    // One pass per kind, each cutting its strip off the remainder. In a 200 x 100 area at 0,0, an
    // alTop control 20 high leaves top = 20, an alLeft one 50 wide then gets 50 x 80, and alClient
    // gets 150 x 80 at 50,20.
    for (const TControl::TAlign kind : kKinds) {
        for (QObject* child : parent->children()) {
            auto* control = qobject_cast<TControl*>(child);
            if (control == nullptr || control->GetAlign() != kind || !control->GetVisible()) continue;
            // Strips larger than the parent can push left past right or top past bottom; the size
            // then stays at 0.
            const int w = std::max(0, right - left), h = std::max(0, bottom - top);
            switch (kind) {
                case TControl::alTop:
                    control->setGeometry(left, top, w, control->height());
                    top += control->height();
                    break;
                case TControl::alBottom:
                    control->setGeometry(left, bottom - control->height(), w, control->height());
                    bottom -= control->height();
                    break;
                case TControl::alLeft:
                    control->setGeometry(left, top, control->width(), h);
                    left += control->width();
                    break;
                case TControl::alRight:
                    control->setGeometry(right - control->width(), top, control->width(), h);
                    right -= control->width();
                    break;
                default:
                    // Takes nothing off the remainder, so several alClient controls share the same
                    // rectangle.
                    control->setGeometry(left, top, w, h);
                    break;
            }
        }
    }
}

}  // namespace camar
