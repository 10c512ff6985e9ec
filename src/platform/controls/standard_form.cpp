/*
 * Runs a top-level window from its form description through its showing and closing. A derived
 * constructor calls ReadForm, which fills the properties, translates the texts and then fires
 * OnCreate. Border changes meet in ApplyFrame and client sizes in Resize, which both depend on
 * whether the style is fixed in size. ShowModal blocks in a local event loop that FModalLoop
 * points to, and hiding or destroying the window ends it.
 */
#include "platform/controls/standard_form.h"

#include "platform/base/enum_values.h"
#include "platform/base/field_change.h"
#include "platform/base/value_limits.h"
#include "platform/controls/standard_control.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_translation.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/font_substitutes.h"

#include <QHideEvent>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace camar {

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window), FFont(new TFont(this)) {
    substituteKoreanFonts();
    FFont->OnChange = [this](QObject*) { applyFont(this, *FFont); };
    applyFont(this, *FFont);
    setAutoFillBackground(true);
    // SetColor does not compare with the old value, so passing the field to itself puts the
    // default colour into the palette.
    SetColor(FColor);
    ApplyFrame();
}

TForm::~TForm() {
    // When QWidget's destructor hides the window, this class's hideEvent no longer runs, so a
    // waiting ShowModal must be released here.
    if (FModalLoop) FModalLoop->quit();
}

void TForm::SetBorderIcons(TBorderIcons value) {
    changeField(FBorderIcons, value, [this] { ApplyFrame(); });
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
    changeField(
        FBorderStyle, value, [this] { ApplyFrame(); }, isEnumValue(value));
}

void TForm::SetPosition(TPosition value) {
    if (isEnumValue(value)) FPosition = value;
}

void TForm::SetClientHeight(int value) { Resize(width(), value); }
void TForm::SetClientWidth(int value) { Resize(value, height()); }

void TForm::SetColor(TColor value) {
    FColor = value;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colorToQColor(value));
    setPalette(palette);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (FPlaced) return;
    // Later shows, including the one in ApplyFrame, leave the window where it is.
    FPlaced = true;
    PlaceOnFirstShow();
}

void TForm::ShowModal() {
    QEventLoop loop;
    FModalLoop = &loop;
    // Qt applies modality when a window is shown, so it is set before show.
    setWindowModality(Qt::ApplicationModal);
    show();
    // The window may be destroyed while the loop runs; then it must not be touched afterwards.
    const QPointer<TForm> self(this);
    loop.exec(QEventLoop::DialogExec);
    if (self.isNull()) return;
    FModalLoop = nullptr;
    setWindowModality(Qt::NonModal);
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, for instance on minimising, and must not end
    // the modal showing.
    if (!event->spontaneous() && FModalLoop) FModalLoop->quit();
}

void TForm::ReadForm(const QString& path) {
    readForm(this, path);
    // During construction metaObject gives the class whose constructor is running, so the context
    // is right only when that class itself calls ReadForm.
    translateFormTexts(this, metaObject()->className());
    emit OnCreate(this);
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) translateFormTexts(this, metaObject()->className());
}

void TForm::closeEvent(QCloseEvent* event) {
    emit OnClose(this);
    QWidget::closeEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    alignControls(this);
}

bool TForm::IsFixedSize() const { return FBorderStyle != bsSizeable; }

void TForm::Resize(int width, int height) {
    width = std::clamp(width, 0, kMaxPixels);
    height = std::clamp(height, 0, kMaxPixels);
    // A plain resize would be held to the old limits: a window fixed at 640 by 480 would ignore
    // 800 by 600.
    if (IsFixedSize()) {
        setFixedSize(width, height);
    } else {
        resize(width, height);
    }
}

void TForm::ApplyFrame() {
    // CustomizeWindowHint turns off Qt's default title bar buttons, so just those added below
    // appear.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (FBorderStyle == bsNone) {
        flags = Qt::Window | Qt::FramelessWindowHint;
    } else if (FBorderStyle == bsDialog) {
        flags |= Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else if (FBorderIcons.testFlag(biSystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (FBorderIcons.testFlag(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
        if (FBorderIcons.testFlag(biMaximize) && FBorderStyle == bsSizeable) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    // Setting the flags hides the window, so its visibility is read first and restored at the end.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (IsFixedSize()) {
        setFixedSize(size());
    } else {
        // Lifts the limits an earlier fixed style left behind.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (shown) show();
}

void TForm::PlaceOnFirstShow() {
    QPoint centre;
    if (FPosition == poOwnerFormCenter && parentWidget() != nullptr) {
        // Without an owner, poOwnerFormCenter falls through to the centre of the screen.
        centre = parentWidget()->window()->frameGeometry().center();
    } else if (FPosition != poDesigned && screen() != nullptr) {
        centre = screen()->availableGeometry().center();
    } else {
        return;
    }
    // The frame, title bar included, is centred, which fits move because it also positions the
    // frame's corner.
    QRect frame = frameGeometry();
    frame.moveCenter(centre);
    move(frame.topLeft());
}

}  // namespace camar
