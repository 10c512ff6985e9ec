/*
 * Turns Qt widget events into overridable hooks and signals: presses, moves and releases become
 * MouseDown, MouseMove, MouseUp and Click, and changes of state, font, palette or parent update
 * stored fields before the CM hooks run. One pointer shared by all controls records who holds the
 * mouse, and the others ignore enter and leave while it is set. Font, reading order and hint
 * display can follow the parent until they are set on the control itself. An event filter on the
 * parent drives the anchoring.
 */
#include "platform/controls/graphic_control.h"

#include "platform/base/errors.h"
#include "platform/base/field_change.h"
#include "platform/controls/cursor_shape.h"
#include "platform/forms/declared_default.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/text_drawing.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <QHash>

#include <functional>
#include <optional>

namespace camar {
namespace {

// The control holding the mouse, or null. A left press sets it when csCaptureMouse is on; release,
// hiding, disabling and destruction clear it, so it does not outlive its control.
TGraphicControl* gCaptureControl = nullptr;

// Other buttons give no value, and the press and release handlers then return without calling a
// hook.
std::optional<TMouseButton> buttonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return mbLeft;
        case Qt::RightButton:
            return mbRight;
        case Qt::MiddleButton:
            return mbMiddle;
        default:
            return std::nullopt;
    }
}

// Qt's buttons() no longer includes the button being released, so MouseUp for a left release
// arrives without ssLeft. ssDouble is added by the double-click handler.
TShiftState shiftOf(const QMouseEvent* event) {
    TShiftState shift;
    shift.setFlag(ssShift, event->modifiers().testFlag(Qt::ShiftModifier));
    shift.setFlag(ssAlt, event->modifiers().testFlag(Qt::AltModifier));
    shift.setFlag(ssCtrl, event->modifiers().testFlag(Qt::ControlModifier));
    shift.setFlag(ssLeft, event->buttons().testFlag(Qt::LeftButton));
    shift.setFlag(ssRight, event->buttons().testFlag(Qt::RightButton));
    shift.setFlag(ssMiddle, event->buttons().testFlag(Qt::MiddleButton));
    return shift;
}

// How far an edge moves when the parent grows by `delta` along one axis, for a control anchored
// to the near edge, the far edge, both or neither: (move of the position, change of the size).
std::pair<int, int> anchoredShift(bool nearEdge, bool farEdge, int delta) {
    if (nearEdge && farEdge) {
        return {0, delta};
    }
    if (farEdge) {
        return {delta, 0};
    }
    // Anchored to neither edge, the control moves by half the growth, rounded toward zero: 5 gives
    // 2 and -5 gives -2.
    if (!nearEdge) {
        return {delta / 2, 0};
    }
    return {0, 0};
}

}  // namespace

TGraphicControl::TGraphicControl(QWidget* parent)
    : QWidget(parent), FConstraints(new TSizeConstraints(this)), FFont(new TFont(this)) {
    // Without tracking, Qt sends moves only while a button is held, and MouseMove would miss plain
    // hovering.
    setMouseTracking(true);
    // Kept to tell a change of the application palette from a change of this widget's own palette
    // in event().
    FSystemPaletteKey = QGuiApplication::palette().cacheKey();
    FConstraints->OnChange = [this](QObject*) {
        setMinimumSize(FConstraints->MinWidth(), FConstraints->MinHeight());
        // A maximum of 0 means no limit, which Qt expresses as QWIDGETSIZE_MAX; passed on as 0 it
        // would shrink the control to nothing.
        setMaximumSize(FConstraints->MaxWidth() > 0 ? FConstraints->MaxWidth() : QWIDGETSIZE_MAX,
                       FConstraints->MaxHeight() > 0 ? FConstraints->MaxHeight() : QWIDGETSIZE_MAX);
    };
    FFont->OnChange = [this](QObject*) { fontChanged(); };
    syncParentFont();
    // While the QWidget constructor runs, events do not reach the overrides of this class, so the
    // first parent is hooked up here.
    followParent(nullptr);
}

TGraphicControl::~TGraphicControl() {
    releaseCapture();
    if (FParent) {
        FParent->removeEventFilter(this);
    }
}

void TGraphicControl::SetCursor(TCursor value) {
    FCursor = value;
    if (const auto shape = cursorShape(value)) {
        setCursor(*shape);
    } else {
        // With no cursor of its own, the widget shows its parent's.
        unsetCursor();
    }
}

void TGraphicControl::SetHint(const QString& value) {
    FHint = value;
    setToolTip(value);
}

void TGraphicControl::SetAction(QAction* action) {
    if (action == FAction) {
        return;
    }
    // The old action must be cut off first, or its later changes would overwrite what the new one
    // sets. Passing null leaves the copied values in place.
    QObject::disconnect(FActionChanged);
    FAction = action;
    if (action != nullptr) {
        FActionChanged = connect(action, &QAction::changed, this, [this] {
            if (FAction) {
                ActionChange(FAction, false);
            }
        });
        ActionChange(action, false);
    }
}

// Copies text, enabled state, tool tip and visibility from the action. With checkDefaults, a value
// is taken over only while the control still has its default (empty caption or hint, enabled,
// visible), so one set by hand survives.
void TGraphicControl::ActionChange(QAction* sender, bool checkDefaults) {
    if (!checkDefaults || FCaption.isEmpty()) {
        SetCaption(sender->text());
    }
    if (!checkDefaults || Enabled()) {
        SetEnabled(sender->isEnabled());
    }
    if (!checkDefaults || FHint.isEmpty()) {
        SetHint(sender->toolTip());
    }
    if (!checkDefaults || Visible()) {
        SetVisible(sender->isVisible());
    }
}

TBiDiMode TGraphicControl::BiDiMode() const {
    if (!FParentBiDiMode) {
        return FBiDiMode;
    }
    const QWidget* parent = parentWidget();
    if (parent == nullptr) {
        return FBiDiMode;
    }
    // A property of exactly this type is preferred because it carries all four modes; a plain
    // widget can only tell left from right by its layout direction.
    const QVariant mode = parent->property("BiDiMode");
    if (mode.metaType() == QMetaType::fromType<TBiDiMode>()) {
        return mode.value<TBiDiMode>();
    }
    return parent->layoutDirection() == Qt::RightToLeft ? bdRightToLeft : bdLeftToRight;
}

void TGraphicControl::SetBiDiMode(TBiDiMode value) {
    FParentBiDiMode = false;
    // The direction is compared too, since it can differ from the stored mode after following the
    // parent. Only bdRightToLeft mirrors the layout; the other right-to-left modes keep it left to
    // right.
    if (value != FBiDiMode || layoutDirection() != (value == bdRightToLeft ? Qt::RightToLeft : Qt::LeftToRight)) {
        FBiDiMode = value;
        setLayoutDirection(value == bdRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        update();
    }
}

void TGraphicControl::SetParentBiDiMode(bool value) {
    changeField(FParentBiDiMode, value, [this] {
        if (FParentBiDiMode) {
            // Dropping the widget's own direction lets Qt inherit the parent's again.
            unsetLayoutDirection();
        }
        update();
    });
}

unsigned TGraphicControl::DrawTextBiDiModeFlags(unsigned flags) const {
    switch (BiDiMode()) {
        case bdRightToLeft:
            // Sides are swapped: DT_RIGHT is removed, which leaves left alignment, and text with
            // neither flag gets DT_RIGHT. Centred text stays centred.
            if (flags & DT_RIGHT) {
                flags &= ~unsigned{DT_RIGHT};
            } else if (!(flags & DT_CENTER)) {
                flags |= DT_RIGHT;
            }
            return flags | DT_RTLREADING;
        case bdRightToLeftNoAlign:
        case bdRightToLeftReadingOnly:
            return flags | DT_RTLREADING;
        default:
            return flags;
    }
}

void TGraphicControl::SetColor(TColor value) { changeAndRepaint(this, FColor, value); }

void TGraphicControl::SetCaption(const QString& value) {
    changeField(FCaption, value, [this] { CMTextChanged(); });
}

void TGraphicControl::SetEnabled(bool value) {
    setEnabled(value);
    syncEnabled();
}

// Compares the current state with the last one reported. Both SetEnabled and the Qt change event
// come here; the first to arrive reports and the second finds no difference, so the hook runs once
// per change.
void TGraphicControl::syncEnabled() {
    if (Enabled() == FEnabled) {
        return;
    }
    FEnabled = Enabled();
    if (!FEnabled) {
        // A disabled widget does not handle the mouse release that would otherwise end the
        // capture.
        releaseCapture();
    }
    CMEnabledChanged();
}

void TGraphicControl::SetParentFont(bool value) {
    changeField(FParentFont, value, [this] {
        if (FParentFont) {
            // An empty QFont removes the widget's own font settings, so font() resolves to the
            // inherited one; otherwise the sync would copy the old font back.
            QWidget::setFont(QFont());
            syncParentFont();
        }
    });
}

void TGraphicControl::syncParentFont() {
    if (!FParentFont || FSyncingFont) {
        return;
    }
    // While this is set, fontChanged does not take the copied font for one set on the control, and
    // a nested call returns at once.
    FSyncingFont = true;
    TColor color = clWindowText;
    if (const QWidget* parent = parentWidget()) {
        // A QFont has no colour, so it is found separately: from the parent's Font if there is
        // one, else from the palette if its text colour differs from the system's. Otherwise the
        // symbolic clWindowText stays and is resolved at drawing time.
        const auto* parentFont = parent->property("Font").value<TFont*>();
        if (parentFont != nullptr) {
            color = parentFont->Color();
        } else if (palette().color(QPalette::WindowText) != colorToQColor(clWindowText)) {
            color = colorFromQColor(palette().color(QPalette::WindowText));
        }
    }
    FFont->AssignQFont(font());
    FFont->SetColor(color);
    FSyncingFont = false;
}

void TGraphicControl::fontChanged() {
    if (!FSyncingFont) {
        // Cleared before setFont, whose font change event calls syncParentFont; with the flag
        // still set, that call could overwrite the new font.
        FParentFont = false;
        QWidget::setFont(FFont->ToQFont());
    }
    CMFontChanged();
}

bool TGraphicControl::ShowHint() const {
    if (!FParentShowHint) {
        return FShowHint;
    }
    const QWidget* parent = parentWidget();
    // A parent without a ShowHint property gives an invalid variant, which reads as false.
    return parent != nullptr && parent->property("ShowHint").toBool();
}

void TGraphicControl::SetShowHint(bool value) {
    FParentShowHint = false;
    FShowHint = value;
}

bool TGraphicControl::Visible() const {
    // Reports intent, not what is on screen: only an explicit hide makes it false, so a control in
    // a parent not yet shown counts as visible.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void TGraphicControl::SetControlStyle(TControlStyle style) {
    FControlStyle = style;
    // Qt then skips erasing the background, so Paint of a csOpaque control has to cover its whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent, style.testFlag(csOpaque));
}

void TGraphicControl::Loaded() {}

// Three sources are asked in order: a property marked as not stored is left out, then a declared
// default decides, then the table below. A name found in none of them gives false and is written.
bool TGraphicControl::IsStoredDefault(const QString& property) const {
    const int index = metaObject()->indexOfProperty(property.toLatin1().constData());
    if (index >= 0 && !metaObject()->property(index).isStored()) {
        return true;
    }
    if (const std::optional<bool> declared = holdsDeclaredDefault(*this, property)) {
        return *declared;
    }
    // A followed value and its parent flag share one test: while FParentFont is true both Font and
    // ParentFont are left out. Event entries test the stored handler name, not whether a signal is
    // connected.
    static const QHash<QString, std::function<bool(const TGraphicControl&)>> kDefaults = {
        {QStringLiteral("Action"), [](const TGraphicControl& c) { return c.FAction.isNull(); }},
        {QStringLiteral("Anchors"), [](const TGraphicControl& c) { return c.FAnchors == (TAnchors(akLeft) | akTop); }},
        {QStringLiteral("BiDiMode"), [](const TGraphicControl& c) { return c.FParentBiDiMode; }},
        {QStringLiteral("ParentBiDiMode"), [](const TGraphicControl& c) { return c.FParentBiDiMode; }},
        {QStringLiteral("Color"), [](const TGraphicControl& c) { return c.FColor == clWindow; }},
        {QStringLiteral("Constraints"), [](const TGraphicControl& c) { return c.FConstraints->IsEmpty(); }},
        {QStringLiteral("Caption"), [](const TGraphicControl& c) { return c.FCaption.isEmpty(); }},
        {QStringLiteral("Enabled"), [](const TGraphicControl& c) { return c.Enabled(); }},
        {QStringLiteral("Font"), [](const TGraphicControl& c) { return c.FParentFont; }},
        {QStringLiteral("ParentFont"), [](const TGraphicControl& c) { return c.FParentFont; }},
        {QStringLiteral("ShowHint"), [](const TGraphicControl& c) { return c.FParentShowHint; }},
        {QStringLiteral("ParentShowHint"), [](const TGraphicControl& c) { return c.FParentShowHint; }},
        {QStringLiteral("PopupMenu"), [](const TGraphicControl& c) { return c.FPopupMenu.isNull(); }},
        {QStringLiteral("Visible"), [](const TGraphicControl& c) { return c.Visible(); }},
        {QStringLiteral("OnClick"), [](const TGraphicControl& c) { return c.FOnClickName.isEmpty(); }},
        {QStringLiteral("OnDblClick"), [](const TGraphicControl& c) { return c.FOnDblClickName.isEmpty(); }},
        {QStringLiteral("OnMouseDown"), [](const TGraphicControl& c) { return c.FOnMouseDownName.isEmpty(); }},
        {QStringLiteral("OnMouseMove"), [](const TGraphicControl& c) { return c.FOnMouseMoveName.isEmpty(); }},
        {QStringLiteral("OnMouseUp"), [](const TGraphicControl& c) { return c.FOnMouseUpName.isEmpty(); }},
    };
    const auto found = kDefaults.find(property);
    return found != kDefaults.end() && (*found)(*this);
}

TGraphicControl* TGraphicControl::CaptureControl() { return gCaptureControl; }

// Also true while a widget of another class has grabbed the mouse through Qt.
bool TGraphicControl::MouseCaptured() { return gCaptureControl != nullptr || QWidget::mouseGrabber() != nullptr; }

void TGraphicControl::releaseCapture() {
    // Only the holder can let go, so a control that is hidden or destroyed does not end another's
    // capture.
    if (gCaptureControl == this) {
        gCaptureControl = nullptr;
    }
}

void TGraphicControl::Paint() {}

void TGraphicControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    emit OnMouseDown(this, button, shift, x, y);
}

void TGraphicControl::MouseMove(TShiftState shift, int x, int y) { emit OnMouseMove(this, shift, x, y); }

void TGraphicControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    emit OnMouseUp(this, button, shift, x, y);
}

void TGraphicControl::Click() {
    // A slot connected to OnClick takes the place of the action; the action is triggered only when
    // there is none.
    if (FAction && !isSignalConnected(QMetaMethod::fromSignal(&TGraphicControl::OnClick))) {
        ExecuteAction();
    } else {
        emit OnClick(this);
    }
}

// Needs an action; Click checks for one before calling.
void TGraphicControl::ExecuteAction() { FAction->trigger(); }

void TGraphicControl::DblClick() { emit OnDblClick(this); }

void TGraphicControl::CMMouseEnter() {}

void TGraphicControl::CMMouseLeave() {}

void TGraphicControl::CMEnabledChanged() { update(); }

void TGraphicControl::CMFontChanged() { update(); }

void TGraphicControl::CMTextChanged() { update(); }

void TGraphicControl::CMSysColorChange() { update(); }

void TGraphicControl::setCursorInside(bool inside) {
    // Enter, press and captured moves can all report the same state; the hooks run only when it
    // changes.
    if (inside == FCursorInside) {
        return;
    }
    FCursorInside = inside;
    if (inside) {
        CMMouseEnter();
    } else {
        CMMouseLeave();
    }
}

void TGraphicControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The canvas has a painter only while Paint runs, and is unbound before the local painter is
    // destroyed.
    FCanvas.Bind(&painter);
    try {
        Paint();
    } catch (const Exception& error) {
        // Logged here, so it does not reach TApplication::notify, which would open a message box
        // in the middle of painting.
        qWarning("%s: %s", qPrintable(objectName()), error.what());
    }
    FCanvas.Bind(nullptr);
}

void TGraphicControl::mousePressEvent(QMouseEvent* event) {
    const auto button = buttonOf(event->button());
    if (!button) {
        return;
    }
    // A press means the cursor is over the control, even where no enter was delivered first.
    if (gCaptureControl == nullptr && rect().contains(event->position().toPoint())) {
        setCursorInside(true);
    }
    if (*button == mbLeft) {
        if (FControlStyle.testFlag(csCaptureMouse)) {
            gCaptureControl = this;
        }
        // Arms the click that the release completes. This and the capture are set before
        // MouseDown, so handlers already see them.
        FClicked = FControlStyle.testFlag(csClickEvents);
    }
    const QPoint p = event->position().toPoint();
    MouseDown(*button, shiftOf(event), p.x(), p.y());
}

void TGraphicControl::mouseDoubleClickEvent(QMouseEvent* event) {
    const auto button = buttonOf(event->button());
    if (!button || !FControlStyle.testFlag(csDoubleClicks)) {
        // Without csDoubleClicks the second press is an ordinary one, so fast clicking gives a
        // Click for each press.
        mousePressEvent(event);
        return;
    }
    if (*button == mbLeft && FControlStyle.testFlag(csCaptureMouse)) {
        gCaptureControl = this;
    }
    // FClicked is not armed here, so the release that follows gives no second Click. The full
    // order is MouseDown, Click, MouseUp, DblClick, MouseDown with ssDouble, MouseUp.
    if (*button == mbLeft && FControlStyle.testFlag(csClickEvents)) {
        DblClick();
    }
    const QPoint p = event->position().toPoint();
    MouseDown(*button, shiftOf(event) | ssDouble, p.x(), p.y());
}

void TGraphicControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (gCaptureControl == this) {
        // During a drag Qt holds back enter and leave, so the position decides whether the cursor
        // is inside.
        setCursorInside(rect().contains(p));
    }
    MouseMove(shiftOf(event), p.x(), p.y());
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* event) {
    const auto button = buttonOf(event->button());
    if (!button) {
        return;
    }
    const QPoint p = event->position().toPoint();
    if (*button == mbLeft) {
        // Capture and FClicked are cleared before Click, because a handler may run its own event
        // loop, such as a dialog, and must not find the press still pending.
        releaseCapture();
        if (FClicked) {
            FClicked = false;
            // Dragging off the control before releasing cancels the click, while MouseUp is still
            // sent.
            if (rect().contains(p)) {
                Click();
            }
        }
    }
    MouseUp(*button, shiftOf(event), p.x(), p.y());
}

void TGraphicControl::enterEvent(QEnterEvent*) {
    // While another control holds the mouse, passing over this one does not count as entering it.
    if (gCaptureControl == nullptr || gCaptureControl == this) {
        setCursorInside(true);
    }
}

void TGraphicControl::leaveEvent(QEvent*) {
    if (gCaptureControl == nullptr || gCaptureControl == this) {
        setCursorInside(false);
    }
}

void TGraphicControl::contextMenuEvent(QContextMenuEvent* event) {
    if (FPopupMenu) {
        FPopupMenu->popup(event->globalPos());
        event->accept();
    } else {
        // An ignored event goes on to the parent, which can then show its own menu.
        event->ignore();
    }
}

void TGraphicControl::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::EnabledChange:
            syncEnabled();
            break;
        case QEvent::FontChange:
            // Returns at once when the control has a font of its own.
            syncParentFont();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

void TGraphicControl::hideEvent(QHideEvent* event) {
    // A hidden control may not receive the release, so its hold on the mouse ends here.
    releaseCapture();
    QWidget::hideEvent(event);
}

bool TGraphicControl::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip:
            if (!ShowHint() || FHint.isEmpty()) {
                // The hint is suppressed here, and the ignored event lets Qt ask the parent for a
                // tool tip.
                event->ignore();
                return true;
            }
            break;
        case QEvent::ParentChange:
            // FParent still names the old parent at this point, while parentWidget() already gives
            // the new one.
            followParent(FParent);
            break;
        case QEvent::PaletteChange:
            // The application palette plays the system colours: its change reaches the control
            // as a change of the palette it inherits.
            if (QGuiApplication::palette().cacheKey() != FSystemPaletteKey) {
                FSystemPaletteKey = QGuiApplication::palette().cacheKey();
                CMSysColorChange();
            }
            // The inherited text colour may have changed with the palette, and the font colour is
            // derived from it.
            syncParentFont();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void TGraphicControl::followParent(QWidget* oldParent) {
    if (oldParent != nullptr) {
        oldParent->removeEventFilter(this);
    }
    FParent = parentWidget();
    if (FParent) {
        FParent->installEventFilter(this);
        // Qt leaves a child hidden when it joins a parent already on screen, so it is shown here
        // unless it was hidden on purpose.
        if (Visible() && FParent->isVisible()) {
            show();
        }
    }
    syncParentFont();
}

bool TGraphicControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FParent && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        anchorTo(resize->oldSize(), resize->size());
    }
    // The resize is only observed; the base's result is passed on and the parent still handles its
    // event.
    return QWidget::eventFilter(watched, event);
}

void TGraphicControl::anchorTo(QSize oldSize, QSize newSize) {
    // An invalid old size gives no growth to measure, and left plus top anchors mean the control
    // stays where it is.
    if (!oldSize.isValid() || FAnchors == (TAnchors(akLeft) | akTop)) {
        return;
    }
    const auto [dx, dw] =
        anchoredShift(FAnchors.testFlag(akLeft), FAnchors.testFlag(akRight), newSize.width() - oldSize.width());
    const auto [dy, dh] =
        anchoredShift(FAnchors.testFlag(akTop), FAnchors.testFlag(akBottom), newSize.height() - oldSize.height());
    // When the parent grows from 200 to 260 wide, akRight alone moves x by 60, akLeft with akRight
    // widens the control by 60, and neither moves x by 30. Position and size change in one call.
    setGeometry(x() + dx, y() + dy, width() + dw, height() + dh);
}

}  // namespace camar
