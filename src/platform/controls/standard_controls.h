#pragma once

#include "platform/base/vcl_types.h"
#include "platform/controls/standard_control.h"
#include "platform/controls/standard_persistents.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace camar {

// A rectangle filled with its colour, with an optional one-pixel raised or lowered edge.
class TPanel : public TControl {
    Q_OBJECT
    Q_PROPERTY(TBevelCut BevelOuter READ GetBevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(camar::vcl::TColor Color READ GetColor WRITE SetColor)
    Q_CLASSINFO("Default:BevelOuter", "bvRaised")
    Q_CLASSINFO("Default:Color", "clBtnFace")

public:
    enum TBevelCut : int { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)

    explicit TPanel(QWidget* parent = nullptr) : TControl(parent) {}

    TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelCut FBevelOuter = bvRaised;
    TColor FColor = clBtnFace;
};

// Shows a picture: at its own size from the top-left corner, centred, or stretched to the
// control. Without a picture it shows nothing and what lies behind shows through. Any change of
// the picture, drawing on its canvas included, repaints the control.
class TImage : public TControl {
    Q_OBJECT
    Q_PROPERTY(bool Center READ GetCenter WRITE SetCenter)
    Q_PROPERTY(camar::TPicture* Picture READ GetPicture WRITE SetPicture)
    Q_PROPERTY(bool Stretch READ GetStretch WRITE SetStretch)
    Q_CLASSINFO("Default:Center", "False")
    Q_CLASSINFO("Default:Stretch", "False")

public:
    explicit TImage(QWidget* parent = nullptr);

    bool GetCenter() const { return FCenter; }
    void SetCenter(bool value);
    TPicture* GetPicture() const { return FPicture; }
    // Copies the picture of `value`.
    void SetPicture(const TPicture* value) { FPicture->Assign(value); }
    bool GetStretch() const { return FStretch; }
    void SetStretch(bool value);

    // The canvas of the picture's bitmap, to draw on. Without a picture the image first takes a
    // new white bitmap of the control's size. The picture is then no longer the file it may
    // have been read from, and forms do not store it.
    TCanvas& Canvas();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FCenter = false;
    TPicture* FPicture;
    bool FStretch = false;
    TCanvas FPaintCanvas;  // bound to the painter while the control paints
};

// A line of text in the control's font from its top-left corner, on the parent's colour
// unless transparent.
class TLabel : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_CLASSINFO("Default:Transparent", "False")

public:
    explicit TLabel(QWidget* parent = nullptr) : TControl(parent) {}

    QString GetCaption() const { return FCaption; }
    void SetCaption(const QString& value);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FCaption;
    bool FTransparent = false;
};

// A rectangle, square, rounded rectangle or square, ellipse or circle filled with the brush
// and outlined with the pen; squares and circles are centred in the control.
class TShape : public TControl {
    Q_OBJECT
    Q_PROPERTY(camar::TShapeBrush* Brush READ GetBrush)
    Q_PROPERTY(camar::TShapePen* Pen READ GetPen)
    Q_PROPERTY(TShapeType Shape READ GetShape WRITE SetShape)
    Q_CLASSINFO("Default:Shape", "stRectangle")

public:
    enum TShapeType : int { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
    Q_ENUM(TShapeType)

    explicit TShape(QWidget* parent = nullptr);

    TShapeBrush* GetBrush() const { return FBrush; }
    TShapePen* GetPen() const { return FPen; }
    TShapeType GetShape() const { return FShape; }
    void SetShape(TShapeType value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TShapeBrush* FBrush;
    TShapePen* FPen;
    TShapeType FShape = stRectangle;
};

// A push button; OnClick fires when it is clicked.
class TButton : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)

public:
    explicit TButton(QWidget* parent = nullptr);

    QString GetCaption() const;
    void SetCaption(const QString& value);
    // Acts as a click of the user.
    void Click();

signals:
    void OnClick(QObject* Sender);

private:
    QPushButton* FButton;
};

// A check box; OnClick fires whenever Checked changes, by the user or the program.
class TCheckBox : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ GetChecked WRITE SetChecked)
    Q_CLASSINFO("Default:Checked", "False")

public:
    explicit TCheckBox(QWidget* parent = nullptr);

    QString GetCaption() const;
    void SetCaption(const QString& value);
    bool GetChecked() const;
    void SetChecked(bool value);

signals:
    void OnClick(QObject* Sender);

private:
    QCheckBox* FCheckBox;
};

// A combo box: csDropDown lets the user type, csDropDownList only choose an item. ItemIndex is
// the chosen item, -1 for none (and after the items change); an index past the items is
// ignored. OnChange fires when the user chooses an item.
class TComboBox : public TControl {
    Q_OBJECT
    Q_PROPERTY(TComboBoxStyle Style READ GetStyle WRITE SetStyle)
    Q_PROPERTY(camar::TStrings* Items READ GetItems)
    Q_PROPERTY(int ItemIndex READ GetItemIndex WRITE SetItemIndex)
    Q_CLASSINFO("Default:Style", "csDropDown")
    Q_CLASSINFO("Default:ItemIndex", "-1")

public:
    enum TComboBoxStyle : int { csDropDown, csDropDownList };
    Q_ENUM(TComboBoxStyle)

    explicit TComboBox(QWidget* parent = nullptr);

    TComboBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    TStrings* GetItems() const { return FItems; }
    int GetItemIndex() const;
    void SetItemIndex(int value);

signals:
    void OnChange(QObject* Sender);

private:
    void StyleChanged();
    void ItemsChanged();

    TComboBoxStyle FStyle = csDropDown;
    TStrings* FItems;
    QComboBox* FComboBox;
};

// A one-line text field; OnChange fires whenever the text changes.
class TEdit : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ GetText WRITE SetText)

public:
    explicit TEdit(QWidget* parent = nullptr);

    QString GetText() const;
    void SetText(const QString& value);

signals:
    void OnChange(QObject* Sender);

private:
    QLineEdit* FEdit;
};

// Fires OnTimer every Interval milliseconds while Enabled; an interval of 0 stops it.
class TTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ GetEnabled WRITE SetEnabled)
    Q_PROPERTY(int Interval READ GetInterval WRITE SetInterval)
    Q_CLASSINFO("Default:Enabled", "True")
    Q_CLASSINFO("Default:Interval", "1000")

public:
    explicit TTimer(QObject* parent = nullptr);

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value);
    int GetInterval() const { return FInterval; }
    // A negative interval is ignored.
    void SetInterval(int value);

signals:
    void OnTimer(QObject* Sender);

private:
    void Update();

    bool FEnabled = true;
    int FInterval = 1000;
    QTimer* FTimer;
};

}  // namespace camar
