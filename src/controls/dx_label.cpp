/*
 * Manages the state of the decorated label and decides when it must repaint or be aligned anew.
 * Style objects and text lines are created by their getters with a change handler attached, so
 * editing one in place reaches Invalidate just as the setters do. An image list is not owned but
 * followed in two ways: a change link reports new pictures, and the destroyed signal leads through
 * Notification back to SetImageList(nullptr). Alignment is redone when Align changes and, for an
 * aligned label, when the label or its parent is resized.
 */
#include "controls/dx_label.h"

#include "controls/label_caption.h"
#include "controls/style_support.h"
#include "platform/base/field_change.h"

#include <QEvent>

namespace camar {

using namespace ZemCompo;

TDxLabel::TDxLabel(QWidget* parent) : TGraphicControl(parent), FImageListLink(std::make_unique<TChangeLink>()) {
    SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
    FImageListLink->OnChange = changeHandler(this, &TDxLabel::ImageListChange);
}

TDxLabel::~TDxLabel() {
    // The link first: freeing it withdraws it from the image list.
    FImageListLink.reset();
    FBevel.reset();
    FOutline.reset();
    FColors.reset();
    FEnterColors.reset();
    FShadow.reset();
    FStyle.reset();
    FImage.reset();
    FText.reset();
}

// One handler for each owned object, and the getter and setter of an object must pass the same
// one. All of them only ask for a repaint.
void TDxLabel::BevelChange(QObject*) { Invalidate(); }
void TDxLabel::OutlineChange(QObject*) { Invalidate(); }
void TDxLabel::ColorsChange(QObject*) { Invalidate(); }
void TDxLabel::EnterColorsChange(QObject*) { Invalidate(); }
void TDxLabel::ShadowChange(QObject*) { Invalidate(); }
void TDxLabel::StyleChange(QObject*) { Invalidate(); }
void TDxLabel::ImageChange(QObject*) { Invalidate(); }
void TDxLabel::TextChange(QObject*) { Invalidate(); }
void TDxLabel::ImageListChange(QObject*) { Invalidate(); }

TBevelPlus* TDxLabel::GetBevel() { return ownedObject(FBevel, changeHandler(this, &TDxLabel::BevelChange)); }
TOutlinePlus* TDxLabel::GetOutline() { return ownedObject(FOutline, changeHandler(this, &TDxLabel::OutlineChange)); }
TGradientPlus* TDxLabel::GetColors() { return ownedObject(FColors, changeHandler(this, &TDxLabel::ColorsChange)); }
TGradientPlus* TDxLabel::GetEnterColors() {
    return ownedObject(FEnterColors, changeHandler(this, &TDxLabel::EnterColorsChange));
}
TShadowPlus* TDxLabel::GetShadow() { return ownedObject(FShadow, changeHandler(this, &TDxLabel::ShadowChange)); }
TStylePlus* TDxLabel::GetStyle() { return ownedObject(FStyle, changeHandler(this, &TDxLabel::StyleChange)); }
TImagePlus* TDxLabel::GetImage() { return ownedObject(FImage, changeHandler(this, &TDxLabel::ImageChange)); }
TStringList* TDxLabel::GetText() { return ownedObject(FText, changeHandler(this, &TDxLabel::TextChange)); }

template <class T>
void TDxLabel::setStyleObject(T& owned, const TPersistent* value, void (TDxLabel::*handler)(QObject*)) {
    // The setters pass in the dereferenced getter result, so the target exists before the copy. If
    // the copy raises the assign error, Invalidate is not reached.
    copyIntoOwned(owned, value, changeHandler(this, handler));
    Invalidate();
}

void TDxLabel::SetBevel(const TBevelPlus* value) { setStyleObject(*GetBevel(), value, &TDxLabel::BevelChange); }
void TDxLabel::SetOutline(const TOutlinePlus* value) { setStyleObject(*GetOutline(), value, &TDxLabel::OutlineChange); }
void TDxLabel::SetColors(const TGradientPlus* value) { setStyleObject(*GetColors(), value, &TDxLabel::ColorsChange); }
void TDxLabel::SetEnterColors(const TGradientPlus* value) {
    setStyleObject(*GetEnterColors(), value, &TDxLabel::EnterColorsChange);
}
void TDxLabel::SetShadow(const TShadowPlus* value) { setStyleObject(*GetShadow(), value, &TDxLabel::ShadowChange); }
void TDxLabel::SetStyle(const TStylePlus* value) { setStyleObject(*GetStyle(), value, &TDxLabel::StyleChange); }
void TDxLabel::SetImage(const TImagePlus* value) { setStyleObject(*GetImage(), value, &TDxLabel::ImageChange); }
void TDxLabel::SetText(const TStringList* value) { setStyleObject(*GetText(), value, &TDxLabel::TextChange); }

// Reads FText directly instead of through GetText, so asking for the caption does not create the
// line list; SetCaption does need it and creates it.
QString TDxLabel::GetCaption() const { return captionOf(FText.get()); }

void TDxLabel::SetCaption(const QString& value) { setCaptionOf(*GetText(), value); }

void TDxLabel::SetEnterEnabled(bool value) { changeAndRepaint(this, FEnterEnabled, value); }
void TDxLabel::SetBorderColor(TColor value) { changeAndRepaint(this, FBorderColor, value); }
// The last argument is the condition for accepting the value: a negative width leaves the old one
// in place rather than becoming 0.
void TDxLabel::SetBorderWidth(int value) { changeAndRepaint(this, FBorderWidth, clampPixels(value), value >= 0); }

// Transparency has no field of its own; it is the inverse of csOpaque, which the constructor sets.
// Code that changes that style flag changes this property too.
bool TDxLabel::GetTransparent() const { return !ControlStyle().testFlag(csOpaque); }

void TDxLabel::SetTransparent(bool value) {
    if (value == GetTransparent()) {
        return;
    }
    SetControlStyle(ControlStyle().setFlag(csOpaque, !value));
    Invalidate();
}

void TDxLabel::SetImageList(TImageList* list) {
    // Asks the link, not FImageList, which list to leave. When the call comes from Notification,
    // the dying list has already dropped the link, so Sender() is null and the list is not
    // touched.
    if (TImageList* linked = FImageListLink->Sender()) {
        linked->UnRegisterChanges(FImageListLink.get());
    }
    // Without this, setting the same list again would add a second connection, and a former list
    // would go on reporting to this label. Disconnecting an empty connection, as on the first
    // call, does no harm.
    disconnect(FImageListDestroyed);
    FImageList = list;
    if (list != nullptr) {
        list->RegisterChanges(FImageListLink.get());
        // Naming this as the context object makes Qt remove the connection when the label dies
        // first, so the lambda does not run on a destroyed label.
        FImageListDestroyed = connect(list, &QObject::destroyed, this, [this](QObject* gone) { Notification(gone); });
    }
    Invalidate();
}

void TDxLabel::Notification(QObject* component) {
    // The list is half destroyed by now and has already dropped the link; only the pointer is
    // compared, never followed.
    if (component != nullptr && component == FImageList) {
        SetImageList(nullptr);
    }
}

void TDxLabel::SetAlign(TAlign value) {
    changeField(FAlign, value, [this] { AlignControls(parentWidget()); });
}

void TDxLabel::resizeEvent(QResizeEvent* event) {
    TGraphicControl::resizeEvent(event);
    // A new size of one aligned control can shift its neighbours, so the whole parent is laid out
    // again. An unaligned label leaves the others alone.
    if (FAlign != alNone) {
        AlignControls(parentWidget());
    }
}

bool TDxLabel::eventFilter(QObject* watched, QEvent* event) {
    if (FAlign != alNone && watched == parentWidget() && event->type() == QEvent::Resize) {
        AlignControls(parentWidget());
    }
    // The parent's resize is only observed, not consumed: the event goes on to the base class,
    // whose answer decides whether it is filtered.
    return TGraphicControl::eventFilter(watched, event);
}

bool TDxLabel::tracksPointer() const { return FEnterEnabled && !GetTransparent(); }

void TDxLabel::CMMouseEnter() {
    TGraphicControl::CMMouseEnter();
    // The flag guards against needless repaints: only a real change from outside to inside
    // invalidates. The signal below stays outside this test because it is due on every entry.
    if (!FMouseInControl && tracksPointer()) {
        FMouseInControl = true;
        Invalidate();
    }
    emit OnMouseEnter(this);
}

void TDxLabel::CMMouseLeave() {
    TGraphicControl::CMMouseLeave();
    if (FMouseInControl && tracksPointer()) {
        FMouseInControl = false;
        Invalidate();
    }
    emit OnMouseLeave(this);
}

void TDxLabel::CMTextChanged() {}

bool TDxLabel::IsStoredDefault(const QString& property) const {
    // Passes the raw members, not the getters, so that checking what to store does not create the
    // objects. A null pointer here means the object was not accessed yet. An empty result means
    // the property is none of these eight, and the checks below take over.
    const auto owned = ownedStoredDefault(property, {{"Bevel", FBevel.get()},
                                                     {"Outline", FOutline.get()},
                                                     {"Colors", FColors.get()},
                                                     {"EnterColors", FEnterColors.get()},
                                                     {"Shadow", FShadow.get()},
                                                     {"Style", FStyle.get()},
                                                     {"Image", FImage.get()},
                                                     {"Text", FText.get()}});
    if (owned) {
        return *owned;
    }
    if (property == QLatin1String("ImageList")) {
        return FImageList == nullptr;
    }
    return TGraphicControl::IsStoredDefault(property);
}

}  // namespace camar
