#pragma once

// The decorated multi-line label: the lines of a string list over an optional gradient, with
// an outline frame, bevels, a plain border, a text shadow, a one-pixel text outline, rotation
// by quarter turns and an optional picture from its own bitmaps or a linked image list. While
// the pointer is over an opaque label with EnterEnabled, the gradient comes from EnterColors.
//
// Its style objects and its lines are made on first access (never null to a caller), set by
// copying, and repaint the label whenever they change. Its painting is in
// dx_label_painting.cpp.

#include "controls/label_image_style.h"
#include "controls/label_styles.h"
#include "controls/label_text_style.h"
#include "platform/base/string_list.h"
#include "platform/controls/control_align.h"
#include "platform/controls/graphic_control.h"
#include "platform/graphics/image_list.h"

#include <memory>

namespace camar {

class TDxLabel : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool Auto READ Auto WRITE SetAuto)
    Q_CLASSINFO("Default:Auto", "False")
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_CLASSINFO("Default:Version", "''")
    Q_PROPERTY(camar::ZemCompo::TBevelPlus* Bevel READ GetBevel WRITE SetBevel)
    Q_PROPERTY(camar::ZemCompo::TOutlinePlus* Outline READ GetOutline WRITE SetOutline)
    Q_PROPERTY(camar::ZemCompo::TGradientPlus* Colors READ GetColors WRITE SetColors)
    Q_PROPERTY(camar::ZemCompo::TGradientPlus* EnterColors READ GetEnterColors WRITE SetEnterColors)
    Q_PROPERTY(camar::ZemCompo::TShadowPlus* Shadow READ GetShadow WRITE SetShadow)
    Q_PROPERTY(camar::ZemCompo::TStylePlus* Style READ GetStyle WRITE SetStyle)
    Q_PROPERTY(camar::ZemCompo::TImagePlus* Image READ GetImage WRITE SetImage)
    Q_PROPERTY(camar::TStringList* Text READ GetText WRITE SetText)
    Q_PROPERTY(bool EnterEnabled READ EnterEnabled WRITE SetEnterEnabled)
    Q_CLASSINFO("Default:EnterEnabled", "False")
    Q_PROPERTY(bool MouseInControl READ MouseInControl STORED false)
    Q_PROPERTY(camar::vcl::TColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("Default:BorderColor", "clBtnFace")
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("Default:BorderWidth", "0")
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_CLASSINFO("Default:Caption", "''")
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_CLASSINFO("Default:Transparent", "False")
    Q_PROPERTY(camar::TImageList* ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(QString OnMouseEnter MEMBER FOnMouseEnterName)
    Q_CLASSINFO("Default:OnMouseEnter", "''")
    Q_PROPERTY(QString OnMouseLeave MEMBER FOnMouseLeaveName)
    Q_CLASSINFO("Default:OnMouseLeave", "''")
    Q_PROPERTY(camar::align::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default:Align", "alNone")
    Q_PROPERTY(camar::TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(camar::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(QString OnClick MEMBER FOnClickName)
    Q_PROPERTY(QString OnDblClick MEMBER FOnDblClickName)
    Q_PROPERTY(QString OnMouseDown MEMBER FOnMouseDownName)
    Q_PROPERTY(QString OnMouseMove MEMBER FOnMouseMoveName)
    Q_PROPERTY(QString OnMouseUp MEMBER FOnMouseUpName)

public:
    // Auto on, Version "New Label 1.5", opaque and replicatable, EnterEnabled off, BorderColor
    // clBtnFace, BorderWidth 0, no image list; no style object or line list made yet.
    explicit TDxLabel(QWidget* parent = nullptr);
    ~TDxLabel() override;

    // Kept for forms; nothing reads it.
    bool Auto() const { return FAuto; }
    void SetAuto(bool value) { FAuto = value; }
    QString Version() const { return FVersion; }
    void SetVersion(const QString& value) { FVersion = value; }

    ZemCompo::TBevelPlus* GetBevel();
    ZemCompo::TOutlinePlus* GetOutline();
    ZemCompo::TGradientPlus* GetColors();
    ZemCompo::TGradientPlus* GetEnterColors();
    ZemCompo::TShadowPlus* GetShadow();
    ZemCompo::TStylePlus* GetStyle();
    ZemCompo::TImagePlus* GetImage();
    // Each copies the given object into the label's own (which keeps its identity) and
    // repaints; an object of another class, or none, raises the assign error and changes nothing.
    void SetBevel(const ZemCompo::TBevelPlus* value);
    void SetOutline(const ZemCompo::TOutlinePlus* value);
    void SetColors(const ZemCompo::TGradientPlus* value);
    void SetEnterColors(const ZemCompo::TGradientPlus* value);
    void SetShadow(const ZemCompo::TShadowPlus* value);
    void SetStyle(const ZemCompo::TStylePlus* value);
    void SetImage(const ZemCompo::TImagePlus* value);

    // The lines shown, one per entry.
    TStringList* GetText();
    void SetText(const TStringList* value);
    // "" with no lines, else line 0. Setting it with no lines sets the whole text (split at
    // line breaks); otherwise it replaces line 0 with the whole value when that differs.
    QString GetCaption() const;
    void SetCaption(const QString& value);
    QString Caption() const { return GetCaption(); }

    bool EnterEnabled() const { return FEnterEnabled; }
    void SetEnterEnabled(bool value);
    // Whether the pointer is over the label, tracked only while EnterEnabled is on and the
    // label is opaque.
    bool MouseInControl() const { return FMouseInControl; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    // A negative width is ignored.
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    // A transparent label paints no background (its frames, picture and text still).
    bool GetTransparent() const;
    void SetTransparent(bool value);

    // The image list the picture may come from. The label follows its changes and lets go of it
    // when it is destroyed. Setting it repaints, also when it is the same list.
    TImageList* ImageList() const { return FImageList; }
    void SetImageList(TImageList* list);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    bool IsStoredDefault(const QString& property) const override;

signals:
    // Fired on every entry and exit of the pointer, whatever EnterEnabled and Transparent say.
    void OnMouseEnter(QObject* Sender);
    void OnMouseLeave(QObject* Sender);

protected:
    void Paint() override;
    void CMMouseEnter() override;
    void CMMouseLeave() override;
    // The text of the base control is not what the label shows: its change needs no repaint.
    void CMTextChanged() override;
    // A component the label refers to is being destroyed.
    void Notification(QObject* component);

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BevelChange(QObject* sender);
    void OutlineChange(QObject* sender);
    void ColorsChange(QObject* sender);
    void EnterColorsChange(QObject* sender);
    void ShadowChange(QObject* sender);
    void StyleChange(QObject* sender);
    void ImageChange(QObject* sender);
    void TextChange(QObject* sender);
    void ImageListChange(QObject* sender);
    template <class T>
    void setStyleObject(T& owned, const TPersistent* value, void (TDxLabel::*handler)(QObject*));
    // Whether the pointer tracking applies: EnterEnabled on an opaque label.
    bool tracksPointer() const;
    void drawLine(int x, int y, const QString& line, int escapement);

    bool FAuto = true;
    QString FVersion = QStringLiteral("New Label 1.5");
    std::unique_ptr<ZemCompo::TOutlinePlus> FOutline;
    std::unique_ptr<ZemCompo::TBevelPlus> FBevel;
    std::unique_ptr<ZemCompo::TGradientPlus> FColors;
    std::unique_ptr<ZemCompo::TGradientPlus> FEnterColors;
    std::unique_ptr<ZemCompo::TStylePlus> FStyle;
    std::unique_ptr<ZemCompo::TShadowPlus> FShadow;
    std::unique_ptr<ZemCompo::TImagePlus> FImage;
    std::unique_ptr<TStringList> FText;
    bool FEnterEnabled = false;
    bool FMouseInControl = false;
    TColor FBorderColor = clBtnFace;
    int FBorderWidth = 0;
    QString FOnMouseEnterName;
    QString FOnMouseLeaveName;
    TImageList* FImageList = nullptr;
    QMetaObject::Connection FImageListDestroyed;
    std::unique_ptr<TChangeLink> FImageListLink;
    TAlign FAlign = alNone;
};

}  // namespace camar
