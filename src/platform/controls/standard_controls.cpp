/*
 * Provides form controls that work in two ways: the panel, image, label and shape paint themselves
 * from their own fields, while the button, check box, combo box and edit hold a Qt widget and turn
 * its signals into events of their own. Setters of the painted controls ask for a repaint when a
 * value is accepted. Pictures, brushes, pens and item lists are changed behind the control's back,
 * so the constructors hook their OnChange to a repaint or refill. The timer has no window and
 * restarts or stops a QTimer from its two fields.
 */
#include "platform/controls/standard_controls.h"

#include "platform/base/enum_values.h"
#include "platform/base/field_change.h"
#include "platform/forms/form_registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"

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

// The colour a control that takes its parent's colour is drawn on.
QColor parentColor(const QWidget* control) {
    // The colour is looked up by property name, so a parent of any class can supply it. With no
    // parent, no such property or a value of another type, the control's own palette decides.
    const QWidget* parent = control->parentWidget();
    const QVariant color = parent != nullptr ? parent->property("Color") : QVariant();
    return color.metaType() == QMetaType::fromType<TColor>() ? colorToQColor(color.value<TColor>())
                                                             : control->palette().color(QPalette::Window);
}

}  // namespace

void TPanel::SetBevelOuter(TBevelCut value) { changeAndRepaint(this, FBevelOuter, value, isEnumValue(value)); }
void TPanel::SetColor(TColor value) { changeAndRepaint(this, FColor, value); }

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colorToQColor(FColor));
    if (FBevelOuter == bvNone) return;
    const QColor light = colorToQColor(clBtnHighlight), dark = colorToQColor(clBtnShadow);
    const int right = width() - 1, bottom = height() - 1;
    painter.setPen(FBevelOuter == bvRaised ? light : dark);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(FBevelOuter == bvRaised ? dark : light);
    // Drawn after the top and left edges, so the top-right and bottom-left corner pixels take this
    // second colour.
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

TImage::TImage(QWidget* parent) : TControl(parent), FPicture(new TPicture(this)) {
    FPicture->OnChange = [this](QObject*) { update(); };
}

void TImage::SetCenter(bool value) { changeAndRepaint(this, FCenter, value); }
void TImage::SetStretch(bool value) { changeAndRepaint(this, FStretch, value); }

TCanvas& TImage::Canvas() {
    TBitmap* bitmap = FPicture->Bitmap();
    // A control may still be 0 pixels wide or high; asking for at least 1 by 1 gives the caller
    // something to draw on.
    if (bitmap->Empty()) bitmap->SetSize(std::max(1, width()), std::max(1, height()));
    // Cleared on each call, even if the caller then draws nothing, because later drawing goes
    // straight to the returned canvas.
    bitmap->SourceName.clear();
    return bitmap->Canvas();
}

void TImage::paintEvent(QPaintEvent*) {
    const TGraphic* graphic = FPicture->Graphic();
    if (graphic == nullptr || graphic->Empty()) return;
    QPainter painter(this);
    QRect target(0, 0, graphic->Width(), graphic->Height());
    // Stretch wins over Center when both are set.
    if (FStretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        target = rect();
    } else if (FCenter) {
        // In a control 100 wide, a picture 40 wide starts at 30 and one 140 wide at -20, so it
        // loses 20 pixels on each side.
        target.moveTo((width() - target.width()) / 2, (height() - target.height()) / 2);
    }
    // The painter lives only for this call, so the canvas member must let go of it before
    // returning or it would point at a dead object.
    FPaintCanvas.Bind(&painter);
    graphic->Draw(FPaintCanvas, target);
    FPaintCanvas.Bind(nullptr);
}

void TLabel::SetCaption(const QString& value) { changeAndRepaint(this, FCaption, value); }
void TLabel::SetTransparent(bool value) { changeAndRepaint(this, FTransparent, value); }

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!FTransparent) painter.fillRect(rect(), parentColor(this));
    painter.setFont(GetFont()->ToQFont());
    painter.setPen(colorToQColor(GetFont()->Color()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, FCaption);
}

TShape::TShape(QWidget* parent) : TControl(parent), FBrush(new TShapeBrush(this)), FPen(new TShapePen(this)) {
    // Brush and Pen have no setter on the shape; callers change them in place, and only these
    // hooks make the change visible.
    FBrush->OnChange = [this](QObject*) { update(); };
    FPen->OnChange = [this](QObject*) { update(); };
}

void TShape::SetShape(TShapeType value) { changeAndRepaint(this, FShape, value, isEnumValue(value)); }

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int pen = FPen->GetWidth();
    painter.setBrush(colorToQColor(FBrush->GetColor()));
    // Qt draws a pen of width 0 as a one-pixel line, so having no outline needs NoPen.
    if (pen == 0) {
        painter.setPen(Qt::NoPen);
    } else {
        painter.setPen(QPen(colorToQColor(FPen->GetColor()), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    }
    // The outline's centre line runs half a pen inside the control, so the whole pen shows.
    QRect area = pen == 0 ? rect() : QRect(pen / 2, pen / 2, width() - pen, height() - pen);
    const int side = std::min(area.width(), area.height());
    // A 100 by 60 control with a pen of 4 has the area 96 by 56 at (2, 2); the side is 56 and the
    // square lands at (22, 2).
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        area = QRect(area.x() + (area.width() - side) / 2, area.y() + (area.height() - side) / 2, side, side);
    }
    switch (FShape) {
        case stRoundRect:
        case stRoundSquare:
            painter.drawRoundedRect(area, side / 8.0, side / 8.0);
            break;
        case stEllipse:
        case stCircle:
            painter.drawEllipse(area);
            break;
        default:
            painter.drawRect(area);
            break;
    }
}

TButton::TButton(QWidget* parent) : TControl(parent), FButton(new QPushButton(this)) {
    SetInnerWidget(FButton);
    // User clicks arrive through Click too, so both routes emit OnClick from one place.
    connect(FButton, &QPushButton::clicked, this, &TButton::Click);
}

QString TButton::GetCaption() const { return FButton->text(); }
void TButton::SetCaption(const QString& value) { FButton->setText(value); }
void TButton::Click() { emit OnClick(this); }

TCheckBox::TCheckBox(QWidget* parent) : TControl(parent), FCheckBox(new QCheckBox(this)) {
    SetInnerWidget(FCheckBox);
    connect(FCheckBox, &QCheckBox::toggled, this, [this] { emit OnClick(this); });
}

QString TCheckBox::GetCaption() const { return FCheckBox->text(); }
void TCheckBox::SetCaption(const QString& value) { FCheckBox->setText(value); }
bool TCheckBox::GetChecked() const { return FCheckBox->isChecked(); }
void TCheckBox::SetChecked(bool value) { FCheckBox->setChecked(value); }

TComboBox::TComboBox(QWidget* parent) : TControl(parent), FItems(new TStrings(this)), FComboBox(new QComboBox(this)) {
    // Matches the initial csDropDown; StyleChanged does not run until the style changes, so the
    // constructor has to set this itself.
    FComboBox->setEditable(true);
    SetInnerWidget(FComboBox);
    FItems->OnChange = [this](QObject*) { ItemsChanged(); };
    // Qt emits activated only for a choice by the user, so SetItemIndex and a refill stay silent.
    connect(FComboBox, &QComboBox::activated, this, [this] { emit OnChange(this); });
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    changeField(
        FStyle, value, [this] { StyleChanged(); }, isEnumValue(value));
}

void TComboBox::StyleChanged() {
    // The index is saved and put back so that switching the style keeps the chosen item.
    const int index = FComboBox->currentIndex();
    FComboBox->setEditable(FStyle == csDropDown);
    FComboBox->setCurrentIndex(index);
}

int TComboBox::GetItemIndex() const { return FComboBox->currentIndex(); }

void TComboBox::SetItemIndex(int value) {
    // With three items -1 to 2 are accepted. Items must be filled before the index is set: an
    // empty list takes only -1, and a refill resets the choice.
    if (value >= -1 && value < FComboBox->count()) FComboBox->setCurrentIndex(value);
}

void TComboBox::ItemsChanged() {
    FComboBox->clear();
    FComboBox->addItems(FItems->GetStrings());
    // Qt selects the first item when an empty combo box is filled, so the choice is cleared again.
    FComboBox->setCurrentIndex(-1);
}

TEdit::TEdit(QWidget* parent) : TControl(parent), FEdit(new QLineEdit(this)) {
    SetInnerWidget(FEdit);
    connect(FEdit, &QLineEdit::textChanged, this, [this] { emit OnChange(this); });
}

QString TEdit::GetText() const { return FEdit->text(); }
void TEdit::SetText(const QString& value) { FEdit->setText(value); }

TTimer::TTimer(QObject* parent) : QObject(parent), FTimer(new QTimer(this)) {
    connect(FTimer, &QTimer::timeout, this, [this] { emit OnTimer(this); });
    // Both defaults allow running, so a new timer starts at once with its 1000 ms interval.
    Update();
}

void TTimer::SetEnabled(bool value) {
    changeField(FEnabled, value, [this] { Update(); });
}
void TTimer::SetInterval(int value) {
    changeField(
        FInterval, value, [this] { Update(); }, value >= 0);
}

void TTimer::Update() {
    // Interval 0 is handled as off because a QTimer of 0 would fire on every pass of the event
    // loop. Starting a running timer begins a full new interval.
    if (FEnabled && FInterval > 0) {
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
