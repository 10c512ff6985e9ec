/*
 * Runs a picture button with push, latch and radio-group behaviour. Four stored pictures are
 * sources only: the mouse, enable and load handlers copy one of them into FShownPicture, whose
 * OnChange leads to PictureChanged. FButtonState is the momentary look, FDown the latched state. A
 * press runs through MouseDown, MouseMove and MouseUp, which settles both before calling Click.
 * Buttons with the same parent and non-zero group index keep each other in step through
 * UpdateExclusive and CMButtonPressed.
 */
#include "controls/zem_button.h"

#include "controls/button_glyph.h"
#include "platform/base/field_change.h"
#include "platform/base/value_limits.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/text_drawing.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QSignalBlocker>

#include <functional>

namespace camar {

const QString TZemButton::AuthorText = QStringLiteral("camar picture button, by the camar developers");

TZemButton::TZemButton(QWidget* parent) : TGraphicControl(parent), FGlyph(std::make_unique<TButtonGlyph>()) {
    FGlyph->OnChange = [this](TButtonGlyph*) { GlyphChanged(); };
    SetBounds(0, 0, 23, 22);
    SetControlStyle(TControlStyle(csCaptureMouse) | csDoubleClicks);
    SetParentFont(true);
    SetColor(clBtnFace);
    // Written to the field directly, since SetAuthor discards what it is given.
    FAuthor = AuthorText;
    FPictureDisable = std::make_unique<TPicture>();
    FPictureClick = std::make_unique<TPicture>();
    FPictureOver = std::make_unique<TPicture>();
    FPictureNormal = std::make_unique<TPicture>();
    SetControlStyle(ControlStyle() | csReplicatable);
    FShownPicture = std::make_unique<TPicture>();
    // Only the shown picture is connected. Changing one of the four stored pictures has no visible
    // effect until it is copied here.
    FShownPicture->OnChange = [this](QObject*) { PictureChanged(); };
    FShownPicture->OnProgress = [this](QObject*, TProgressStage, int, bool redrawNow, const QRect&, const QString&) {
        Progress(redrawNow);
    };
}

TZemButton::~TZemButton() {
    // Both handlers capture this button, so they are cut before its members start to be destroyed.
    FShownPicture->OnChange = nullptr;
    FShownPicture->OnProgress = nullptr;
}

void TZemButton::SetAllowAllUp(bool value) {
    changeField(FAllowAllUp, value, [this] { UpdateExclusive(); });
}
void TZemButton::SetGroupIndex(int value) {
    changeField(FGroupIndex, value, [this] { UpdateExclusive(); });
}

void TZemButton::SetDown(bool value) {
    // Without a group there is no latching, so a request to go down becomes a request to be up.
    if (FGroupIndex == 0) {
        value = false;
    }
    // The second test keeps a group from ending up with nothing selected: while FAllowAllUp is
    // false, a down button refuses SetDown(false) and comes up only when a sibling goes down.
    if (value == FDown || (FDown && !FAllowAllUp)) {
        return;
    }
    FDown = value;
    if (value) {
        // After a mouse press the state is already bsDown, and MouseUp repaints by itself once
        // this returns.
        if (FButtonState == bsUp) {
            Invalidate();
        }
        FButtonState = bsExclusive;
        // Must follow the change of FDown, which the siblings read from the sender to decide
        // whether to come up.
        UpdateExclusive();
    } else {
        FButtonState = bsUp;
        Repaint();
    }
    // If this change comes back through ActionChange, SetDown finds the value equal to FDown and
    // stops there.
    if (Action() != nullptr && Action()->isCheckable()) {
        Action()->setChecked(FDown);
    }
}

void TZemButton::SetFlat(bool value) { changeAndRepaint(this, FFlat, value); }

TBitmap* TZemButton::GetGlyph() const { return FGlyph->GlyphBitmap(); }

void TZemButton::SetGlyph(const TBitmap* bitmap) {
    FGlyph->SetGlyphBitmap(bitmap);
    Invalidate();
}

void TZemButton::SetLayout(TButtonLayout value) { changeAndRepaint(this, FLayout, value); }
// -1 is the lowest margin accepted; -2 is ignored.
void TZemButton::SetMargin(int value) { changeAndRepaint(this, FMargin, clampPixels(value), value >= -1); }

TNumGlyphs TZemButton::GetNumGlyphs() const { return FGlyph->NumGlyphs(); }

void TZemButton::SetNumGlyphs(TNumGlyphs count) {
    // Too many is reduced instead of refused: 7 becomes 4, and if 4 is already set nothing is
    // redrawn.
    if (count > 4) {
        count = 4;
    }
    if (count != FGlyph->NumGlyphs()) {
        FGlyph->ChangeNumGlyphs(count);
        Invalidate();
    }
}

void TZemButton::SetSpacing(int value) { changeAndRepaint(this, FSpacing, clampPixels(value)); }

void TZemButton::SetTransparent(bool value) {
    changeField(FTransparent, value, [this] {
        // Qt may skip painting what lies behind an opaque widget, so the attribute has to be the
        // reverse of the transparent flag.
        setOpaque(!FTransparent);
        Invalidate();
    });
}

void TZemButton::SetPictureNormal(const TPicture* picture) {
    // The picture is always kept, but shown at once only while the button is enabled;
    // SetPictureDisable does the reverse.
    FPictureNormal->Assign(picture);
    if (Enabled()) {
        SetPicture(picture);
    }
}

void TZemButton::SetPictureOver(const TPicture* picture) { FPictureOver->Assign(picture); }

void TZemButton::SetPictureClick(const TPicture* picture) { FPictureClick->Assign(picture); }

void TZemButton::SetPictureDisable(const TPicture* picture) {
    FPictureDisable->Assign(picture);
    if (!Enabled()) {
        SetPicture(picture);
    }
}

void TZemButton::SetStretch(bool value) {
    changeField(FStretch, value, [this] { PictureChanged(); });
}
void TZemButton::SetCenter(bool value) {
    changeField(FCenter, value, [this] { PictureChanged(); });
}
void TZemButton::SetProportional(bool value) {
    changeField(FProportional, value, [this] { PictureChanged(); });
}

// Deliberately without effect: the property can be written, yet keeps the text set by the
// constructor.
void TZemButton::SetAuthor(const QString&) {}

void TZemButton::SetCaptionMargin(int value) { changeAndRepaint(this, FCaptionMargin, clampPixels(value)); }

void TZemButton::SetDownImageOffset(int value) {
    FDownImageOffset = clampPixels(value);
    Invalidate();
}

void TZemButton::SetDownImageRightOffset(int value) {
    FDownImageRightOffset = clampPixels(value);
    Invalidate();
}

void TZemButton::SetDefaultBorder(bool value) { changeAndRepaint(this, FDefaultBorder, value); }

void TZemButton::SetPicture(const TPicture* picture) { FShownPicture->Assign(picture); }

void TZemButton::GlyphChanged() { Invalidate(); }

void TZemButton::Loaded() {
    TGraphicControl::Loaded();
    FGlyph->CellForState(Enabled() ? bsUp : bsDisabled);
    SetPicture(FPictureNormal.get());
}

bool TZemButton::IsStoredDefault(const QString& property) const {
    // Covers properties whose default is not a plain constant: pictures count as default when
    // empty, and Author never does, so it is always stored. The table is static and shared by all
    // buttons, which is why each test takes the button as an argument.
    static const QHash<QString, std::function<bool(const TZemButton&)>> kDefaults = {
        {QStringLiteral("Glyph"), [](const TZemButton& b) { return b.GetGlyph()->Empty(); }},
        {QStringLiteral("PictureNormal"), [](const TZemButton& b) { return b.FPictureNormal->Empty(); }},
        {QStringLiteral("PictureOver"), [](const TZemButton& b) { return b.FPictureOver->Empty(); }},
        {QStringLiteral("PictureClick"), [](const TZemButton& b) { return b.FPictureClick->Empty(); }},
        {QStringLiteral("PictureDisable"), [](const TZemButton& b) { return b.FPictureDisable->Empty(); }},
        {QStringLiteral("Author"), [](const TZemButton&) { return false; }},
    };
    const auto found = kDefaults.find(property);
    return found != kDefaults.end() ? (*found)(*this) : TGraphicControl::IsStoredDefault(property);
}

// The row just below the button counts as inside and the column just right of it does not. The
// asymmetry is part of the button's contract (a release on that row still clicks), so the two
// comparisons differ on purpose.
bool TZemButton::inside(int x, int y) const { return x >= 0 && x < width() && y >= 0 && y <= height(); }

void TZemButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled()) {
        return;
    }
    if (!FDown) {
        FButtonState = bsDown;
        if (!FPictureClick->Empty()) {
            SetPicture(FPictureClick.get());
        }
        Invalidate();
    }
    // Set for a latched button as well, although its look does not change; otherwise MouseUp would
    // return early and a second click could not release it.
    FMousePressed = true;
}

void TZemButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (FMousePressed) {
        // Dragging out of a pressed button shows it up, and dragging back shows it down again. A
        // latched one stays bsExclusive in both cases.
        TButtonState state = FDown ? bsExclusive : bsUp;
        if (inside(x, y)) {
            state = FDown ? bsExclusive : bsDown;
        }
        if (state != FButtonState) {
            FButtonState = state;
            Invalidate();
        }
    } else if (!FMouseOver) {
        // Catches a hover that no enter event has recorded; UpdateTracking acts on it only for
        // flat buttons.
        UpdateTracking();
    }
}

void TZemButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!FMousePressed) {
        return;
    }
    // Cleared first, because CMMouseLeave, which UpdateTracking may call below, clears the hover
    // flag only when no press is active.
    FMousePressed = false;
    const bool wasInside = inside(x, y);
    if (FGroupIndex == 0) {
        FButtonState = bsUp;
        FMouseOver = false;
        if (wasInside) {
            Invalidate();
        } else {
            SetPicture(FPictureNormal.get());
        }
    } else if (wasInside) {
        // SetDown may refuse: clicking the selected button of a group with FAllowAllUp false
        // leaves it down, though Click still runs.
        SetDown(!FDown);
        if (FDown) {
            Repaint();
        }
    } else {
        SetPicture(FPictureNormal.get());
        // The press was abandoned outside, so a latched button keeps its latched look.
        if (FDown) {
            FButtonState = bsExclusive;
        }
        Repaint();
    }
    if (wasInside) {
        // Runs after the state is settled, so a click handler already reads the new Down value.
        Click();
    }
    UpdateTracking();
}

void TZemButton::CMMouseEnter() {
    TGraphicControl::CMMouseEnter();
    if (FMouseOver || !Enabled() || MouseCaptured()) {
        return;
    }
    if (!FPictureOver->Empty()) {
        SetPicture(FPictureOver.get());
    }
    FMouseOver = true;
    Repaint();
}

void TZemButton::CMMouseLeave() {
    TGraphicControl::CMMouseLeave();
    if (FMouseOver && Enabled() && !FMousePressed) {
        SetPicture(FPictureNormal.get());
        FMouseOver = false;
        // Leaving during a press takes the branch below instead: the normal picture comes back,
        // but the hover flag stays on.
        Invalidate();
    } else if (Enabled()) {
        SetPicture(FPictureNormal.get());
    }
}

void TZemButton::UpdateTracking() {
    if (!FFlat || !Enabled()) {
        return;
    }
    // Deliberately inverted: the flag is set to the opposite of where the cursor is so that the
    // handler called next passes its guard (leave acts only while the flag is on, enter only
    // while it is off) and then sets the flag and the picture right.
    FMouseOver = QApplication::widgetAt(QCursor::pos()) != this;
    if (FMouseOver) {
        CMMouseLeave();
    } else {
        CMMouseEnter();
    }
}

void TZemButton::UpdateExclusive() {
    if (FGroupIndex == 0 || parentWidget() == nullptr) {
        return;
    }
    // Only direct children of the same parent belong to a group. The loop reaches this button too,
    // which CMButtonPressed filters out by sender.
    for (QObject* child : parentWidget()->children()) {
        if (auto* button = qobject_cast<TZemButton*>(child)) {
            button->CMButtonPressed(FGroupIndex, this);
        }
    }
}

void TZemButton::CMButtonPressed(int groupIndex, TZemButton* sender) {
    if (groupIndex != FGroupIndex || sender == this) {
        return;
    }
    if (sender->FDown && FDown) {
        // The field is written directly because SetDown(false) would be refused while FAllowAllUp
        // is false. If A is down and B is clicked, B is already down here and A gives way.
        FDown = false;
        FButtonState = bsUp;
        if (Action() != nullptr && Action()->isCheckable()) {
            Action()->setChecked(false);
        }
        Invalidate();
    }
    // Runs even when the sender is up, which is how SetAllowAllUp reaches the group. Using the
    // setter here would start another broadcast from each sibling.
    FAllowAllUp = sender->FAllowAllUp;
}

void TZemButton::CMEnabledChanged() {
    FGlyph->CellForState(Enabled() ? bsUp : bsDisabled);
    // A disabled button without a disabled picture keeps showing the current one.
    if (!Enabled() && !FPictureDisable->Empty()) {
        SetPicture(FPictureDisable.get());
    } else if (Enabled()) {
        SetPicture(FPictureNormal.get());
    }
    UpdateTracking();
    Repaint();
}

void TZemButton::CMTextChanged() {
    updateAcceleratorShortcut();
    Invalidate();
}

void TZemButton::CMSysColorChange() {
    FGlyph->DropCells();
    FGlyph->CellForState(FButtonState);
}

bool TZemButton::CMDialogChar(char32_t key) {
    const QWidget* parent = parentWidget();
    if (IsAccel(key, Caption()) && Enabled() && Visible() && parent != nullptr && parent->isVisible()) {
        Click();
        return true;
    }
    return false;
}

void TZemButton::updateAcceleratorShortcut() {
    // The old key is released before the new caption is examined, so a caption without an
    // accelerator leaves no shortcut behind.
    if (FShortcutId != 0) {
        releaseShortcut(FShortcutId);
        FShortcutId = 0;
    }
    const AcceleratedText text = stripAccelerators(Caption());
    if (text.accel < 0) {
        return;
    }
    // Converting to UCS-4 keeps a character outside the basic plane whole. For "Sa&ve" the
    // stripped text is "Save" with index 2, so the shortcut becomes Alt+V.
    const char32_t accel = QStringView(text.text).mid(text.accel).toUcs4().value(0);
    const auto key = static_cast<Qt::Key>(QChar::toUpper(accel));
    FShortcutId = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, key)), Qt::WindowShortcut);
}

bool TZemButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->shortcutId() == FShortcutId &&
        FShortcutId != 0) {
        // Goes through CMDialogChar so that the shortcut obeys the same enabled and visible
        // checks. The event counts as handled even if they prevent the click.
        const AcceleratedText text = stripAccelerators(Caption());
        CMDialogChar(QStringView(text.text).mid(text.accel).toUcs4().value(0));
        return true;
    }
    return TGraphicControl::event(event);
}

void TZemButton::mouseDoubleClickEvent(QMouseEvent* event) {
    TGraphicControl::mouseDoubleClickEvent(event);
    // A double click is reported only for a latched button.
    if (event->button() == Qt::LeftButton && FDown) {
        DblClick();
    }
}

void TZemButton::ExecuteAction() {
    // When FDown is true, for example, the action is first set to unchecked and the run brings it
    // back to checked. Unblocked signals would announce that temporary state.
    QAction* action = Action();
    if (action->isCheckable() && FGroupIndex != 0) {
        // Running a checkable action toggles its Checked: start it from the other state, unseen,
        // so that the toggle lands on Down.
        const QSignalBlocker unseen(action);
        action->setChecked(!FDown);
    }
    TGraphicControl::ExecuteAction();
}

void TZemButton::ActionChange(QAction* sender, bool checkDefaults) {
    TGraphicControl::ActionChange(sender, checkDefaults);
    if (sender->isCheckable()) {
        SetDown(sender->isChecked());
    }
    TBitmap* glyph = FGlyph->GlyphBitmap();
    // The action's icon only fills an empty glyph and never replaces one already set.
    if (glyph->Empty() && !sender->icon().isNull()) {
        const QList<QSize> sizes = sender->icon().availableSizes();
        // The first size the icon offers is used, or 16 by 16 when it lists none.
        const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.first();
        QImage image(size, QImage::Format_RGB32);
        // The RGB32 format has no alpha channel, so the icon's transparent parts keep this fuchsia
        // background.
        image.fill(colorToQColor(clFuchsia));
        {
            // The inner scope ends the painter before the finished image is handed to the glyph.
            QPainter painter(&image);
            sender->icon().paint(&painter, image.rect());
        }
        glyph->SetImage(image);
    }
}

}  // namespace camar
