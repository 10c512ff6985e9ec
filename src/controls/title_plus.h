#pragma once

// A title's whole look in one object: every label style, a font, the lines, a border and a
// width. It forwards the changes of everything it owns through its own OnChange.

#include "controls/label_text_style.h"
#include "platform/base/string_list.h"
#include "platform/graphics/font.h"

#include <memory>

namespace camar::ZemCompo {

class TTitlePlus : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(camar::ZemCompo::TBevelPlus* Bevel READ GetBevel WRITE SetBevel)
    Q_PROPERTY(camar::ZemCompo::TOutlinePlus* Outline READ GetOutline WRITE SetOutline)
    Q_PROPERTY(camar::ZemCompo::TGradientPlus* Colors READ GetColors WRITE SetColors)
    Q_PROPERTY(camar::ZemCompo::TShadowPlus* Shadow READ GetShadow WRITE SetShadow)
    Q_PROPERTY(camar::ZemCompo::TStylePlus* Style READ GetStyle WRITE SetStyle)
    Q_PROPERTY(camar::TFont* Font READ GetFont WRITE SetFont)
    Q_PROPERTY(camar::TStringList* Text READ GetText WRITE SetText)
    Q_PROPERTY(camar::vcl::TColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("Default:BorderColor", "clBtnFace")
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("Default:BorderWidth", "0")
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_CLASSINFO("Default:Caption", "''")
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_CLASSINFO("Default:Width", "10")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Default:Visible", "False")

public:
    explicit TTitlePlus(QObject* parent = nullptr);
    ~TTitlePlus() override;

    // Each owned object is made on first access (the style objects with their defaults, the
    // font "굴림" at 9 points, the list empty); its setter copies the given object into it and
    // then calls OnChange, also when nothing changed.
    TBevelPlus* GetBevel();
    void SetBevel(const TBevelPlus* value);
    TOutlinePlus* GetOutline();
    void SetOutline(const TOutlinePlus* value);
    TGradientPlus* GetColors();
    void SetColors(const TGradientPlus* value);
    TShadowPlus* GetShadow();
    void SetShadow(const TShadowPlus* value);
    TStylePlus* GetStyle();
    void SetStyle(const TStylePlus* value);
    TFont* GetFont();
    void SetFont(const TFont* value);
    TStringList* GetText();
    void SetText(const TStringList* value);

    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    // Takes 0 or greater.
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    // The first line of Text; see captionOf and setCaptionOf.
    QString GetCaption() const;
    void SetCaption(const QString& value);
    // Takes greater than 0.
    int Width() const { return FWidth; }
    void SetWidth(int value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    void Assign(const TPersistent* source) override;
    bool IsStoredDefault(const QString& property) const override;

    TNotifyEvent OnChange;

private:
    void BevelChange(QObject* sender);
    void OutlineChange(QObject* sender);
    void ColorsChange(QObject* sender);
    void ShadowChange(QObject* sender);
    void StyleChange(QObject* sender);
    void FontChange(QObject* sender);
    void TextChange(QObject* sender);
    template <class T>
    void setOwned(T& owned, const TPersistent* value, void (TTitlePlus::*handler)(QObject*));

    std::unique_ptr<TBevelPlus> FBevel;
    std::unique_ptr<TOutlinePlus> FOutline;
    std::unique_ptr<TGradientPlus> FColors;
    std::unique_ptr<TShadowPlus> FShadow;
    std::unique_ptr<TStylePlus> FStyle;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TStringList> FText;
    TColor FBorderColor = clBtnFace;
    int FBorderWidth = 0;
    int FWidth = 10;
    bool FVisible = false;
};

}  // namespace camar::ZemCompo
