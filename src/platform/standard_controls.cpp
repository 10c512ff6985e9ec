/*
 * Draws some form controls itself and wraps Qt widgets for others. The painted controls keep their
 * settings in fields; a setter stores a new value and asks for a repaint, and paintEvent reads the
 * fields back. The wrapping controls keep caption, text or checked state in the inner Qt widget
 * and pass its signals on as form events with themselves as sender. The combo box also rebuilds
 * its widget from its own string list, and the timer derives its running state from two fields. A
 * final function hands the classes to the form registry.
 */
#include "platform/standard_controls.h"

#include "platform/form_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVariant>

#include <algorithm>

namespace camar {
namespace {

// Stores `value` in `field` when it differs and repaints `control`.
template <class T>
void changeAndRepaint(QWidget* control, T& field, const T& value) {
    if (field == value) return;
    field = value;
    // update() only queues a paint event, so several setters called in a row end in one repaint.
    control->update();
}

// The colour a control that takes its parent's colour is drawn on.
QColor parentColor(const QWidget* control) {
    // The colour is looked up by property name, so the parent's class does not matter. With no
    // parent or no such property the variant is invalid, cannot convert, and the control's own
    // palette decides.
    const QWidget* parent = control->parentWidget();
    const QVariant color = parent != nullptr ? parent->property("Color") : QVariant();
    return color.canConvert<FormColor>() ? formColorToRgb(color.value<FormColor>())
                                         : control->palette().color(QPalette::Window);
}

}  // namespace

void TPanel::SetBevelOuter(TBevelCut value) { changeAndRepaint(this, FBevelOuter, value); }
void TPanel::SetColor(FormColor value) { changeAndRepaint(this, FColor, value); }

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), formColorToRgb(FColor));
    if (FBevelOuter == bvNone) return;
    const QColor light = formColorToRgb(clBtnHighlight), dark = formColorToRgb(clBtnShadow);
    // The last visible pixel is one less than the size: a panel 100 wide has its right edge at x =
    // 99.
    const int right = width() - 1, bottom = height() - 1;
    // Light above and left looks raised. Values other than bvNone and bvRaised are drawn sunken.
    painter.setPen(FBevelOuter == bvRaised ? light : dark);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    // These lines come second, so the bottom left and top right corner pixels take this colour.
    painter.setPen(FBevelOuter == bvRaised ? dark : light);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

void TImage::SetCenter(bool value) { changeAndRepaint(this, FCenter, value); }
void TImage::SetPicture(const FormPicture& value) { changeAndRepaint(this, FPicture, value); }
void TImage::SetStretch(bool value) { changeAndRepaint(this, FStretch, value); }

// Gives direct access to the stored pixels, creating them if there are none. Drawing through the
// reference schedules no repaint, so the caller has to call update().
QImage& TImage::Canvas() {
    QImage& image = FPicture.image;
    if (image.isNull()) {
        // A QImage with a zero side is null and cannot be painted on, hence at least 1x1. Its
        // pixels start uninitialised, hence the fill.
        image = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
        image.fill(Qt::white);
    } else if (image.format() == QImage::Format_Indexed8 || image.depth() == 1) {
        // QPainter cannot draw on an Indexed8 image, and one bit per pixel cannot hold colours
        // drawn later.
        image.convertTo(QImage::Format_RGB32);
    }
    FPicture.source.clear();
    return image;
}

void TImage::paintEvent(QPaintEvent*) {
    const QImage& image = FPicture.image;
    if (image.isNull()) return;
    QPainter painter(this);
    // Stretching wins over centring and fills the control without keeping the picture's
    // proportions.
    if (FStretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image);
    } else if (FCenter) {
        // A larger picture gets a negative offset and is cropped on both sides: 140 pixels in a
        // control 100 wide start at -20.
        painter.drawImage(QPoint((width() - image.width()) / 2, (height() - image.height()) / 2), image);
    } else {
        painter.drawImage(QPoint(0, 0), image);
    }
}

void TLabel::SetCaption(const QString& value) { changeAndRepaint(this, FCaption, value); }
void TLabel::SetTransparent(bool value) { changeAndRepaint(this, FTransparent, value); }

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!FTransparent) painter.fillRect(rect(), parentColor(this));
    painter.setFont(GetFont()->ToQFont());
    painter.setPen(formColorToRgb(GetFont()->GetColor()));
    // No word-wrap flag is given, so a long line is clipped at the control's edge, not broken.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, FCaption);
}

TShape::TShape(QWidget* parent) : TControl(parent), FBrush(new TBrush(this)), FPen(new TPen(this)) {
    // The brush and pen change on their own, without a setter of the shape, so their signals
    // trigger the repaint. update is overloaded; qOverload<> picks the form without arguments.
    connect(FBrush, &TBrush::OnChange, this, qOverload<>(&QWidget::update));
    connect(FPen, &TPen::OnChange, this, qOverload<>(&QWidget::update));
}

void TShape::SetShape(TShapeType value) { changeAndRepaint(this, FShape, value); }

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int pen = FPen->GetWidth();
    painter.setBrush(formColorToRgb(FBrush->GetColor()));
    // A QPen of width 0 would still draw a one-pixel line, so no outline needs NoPen.
    if (pen == 0) {
        painter.setPen(Qt::NoPen);
    } else {
        painter.setPen(
            QPen(formColorToRgb(FPen->GetColor()), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    }
    // The outline's centre line runs half a pen inside the control, so the whole pen shows.
    QRect area = pen == 0 ? rect() : QRect(pen / 2, pen / 2, width() - pen, height() - pen);
    const int side = std::min(area.width(), area.height());
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        // A 100x60 control with a pen of 4 has an area of 96x56 at (2, 2); the square is then 56
        // wide and starts at x = 2 + 40 / 2 = 22.
        area = QRect(area.x() + (area.width() - side) / 2, area.y() + (area.height() - side) / 2, side, side);
    }
    switch (FShape) {
        case stRoundRect:
        // The corner radius is an eighth of the shorter side, so 56 gives 7 pixels.
        case stRoundSquare: painter.drawRoundedRect(area, side / 8.0, side / 8.0); break;
        case stEllipse:
        case stCircle: painter.drawEllipse(area); break;
        default: painter.drawRect(area); break;
    }
}

TButton::TButton(QWidget* parent) : TControl(parent), FButton(new QPushButton(this)) {
    SetInnerWidget(FButton);
    connect(FButton, &QPushButton::clicked, this, &TButton::Click);
}

QString TButton::GetCaption() const { return FButton->text(); }
void TButton::SetCaption(const QString& value) { FButton->setText(value); }
void TButton::Click() { emit OnClick(this); }

TCheckBox::TCheckBox(QWidget* parent) : TControl(parent), FCheckBox(new QCheckBox(this)) {
    SetInnerWidget(FCheckBox);
    // toggled also fires when SetChecked changes the state, so OnClick is not limited to the
    // user's clicks.
    connect(FCheckBox, &QCheckBox::toggled, this, [this] { emit OnClick(this); });
}

QString TCheckBox::GetCaption() const { return FCheckBox->text(); }
void TCheckBox::SetCaption(const QString& value) { FCheckBox->setText(value); }
bool TCheckBox::GetChecked() const { return FCheckBox->isChecked(); }
void TCheckBox::SetChecked(bool value) { FCheckBox->setChecked(value); }

TComboBox::TComboBox(QWidget* parent)
    : TControl(parent), FItems(new TStrings(this)), FComboBox(new QComboBox(this)) {
    FComboBox->setEditable(true);
    SetInnerWidget(FComboBox);
    connect(FItems, &TStrings::OnChange, this, &TComboBox::ItemsChanged);
    // activated fires only on the user's choice, so SetItemIndex and a rebuilt list do not emit
    // OnChange.
    connect(FComboBox, &QComboBox::activated, this, [this] { emit OnChange(this); });
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    // The index is saved and put back so that the same item stays selected across the switch.
    const int index = FComboBox->currentIndex();
    FComboBox->setEditable(value == csDropDown);
    FComboBox->setCurrentIndex(index);
}

int TComboBox::GetItemIndex() const { return FComboBox->currentIndex(); }

void TComboBox::SetItemIndex(int value) {
    // With three items -1 to 2 is accepted, -1 meaning no selection; other values leave the
    // selection as it is.
    if (value >= -1 && value < FComboBox->count()) FComboBox->setCurrentIndex(value);
}

void TComboBox::ItemsChanged() {
    FComboBox->clear();
    FComboBox->addItems(FItems->GetStrings());
    // Filling an empty QComboBox selects its first item, so the selection is cleared last. An
    // earlier selection does not survive a change of items.
    FComboBox->setCurrentIndex(-1);
}

TEdit::TEdit(QWidget* parent) : TControl(parent), FEdit(new QLineEdit(this)) {
    SetInnerWidget(FEdit);
    // textChanged fires for typing and for SetText alike, but not when the text stays the same.
    connect(FEdit, &QLineEdit::textChanged, this, [this] { emit OnChange(this); });
}

QString TEdit::GetText() const { return FEdit->text(); }
void TEdit::SetText(const QString& value) { FEdit->setText(value); }

TTimer::TTimer(QObject* parent) : QObject(parent), FTimer(new QTimer(this)) {
    connect(FTimer, &QTimer::timeout, this, [this] { emit OnTimer(this); });
    Update();
}

void TTimer::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    Update();
}

void TTimer::SetInterval(int value) {
    // A negative interval is ignored, while 0 is stored and stops the timer in Update.
    if (value < 0 || value == FInterval) return;
    FInterval = value;
    Update();
}

void TTimer::Update() {
    if (FEnabled && FInterval > 0) {
        // Starting a running timer restarts its wait: going from 1000 to 500 ms after 900 ms fires
        // 500 ms from now. An interval of 0 never gets here, as QTimer would fire it continuously.
        FTimer->start(FInterval);
    } else {
        FTimer->stop();
    }
}

void registerStandardControls() {
    registerFormClass<TPanel>();
    registerFormClass<TImage>();
    registerFormClass<TLabel>();
    registerFormClass<TShape>();
    registerFormClass<TButton>();
    registerFormClass<TCheckBox>();
    registerFormClass<TComboBox>();
    registerFormClass<TEdit>();
    registerFormClass<TTimer>();
}

}  // namespace camar
