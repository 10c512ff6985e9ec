#pragma once

// The decorated label's optional picture: a pair of bitmaps (or a pair of image-list indexes)
// chosen by Value, its margins, and where it goes beside or behind the text.

#include "controls/label_styles.h"
#include "platform/graphics/bitmap.h"

#include <memory>

namespace camar::ZemCompo {

class TImagePlus : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(camar::TBitmap* OnImage READ GetOnImage WRITE SetOnImage)
    Q_PROPERTY(camar::TBitmap* OffImage READ GetOffImage WRITE SetOffImage)
    Q_PROPERTY(int OnIndex READ OnIndex WRITE SetOnIndex)
    Q_CLASSINFO("Default:OnIndex", "-1")
    Q_PROPERTY(int OffIndex READ OffIndex WRITE SetOffIndex)
    Q_CLASSINFO("Default:OffIndex", "-1")
    Q_PROPERTY(camar::ZemCompo::TMarginPlus* Margin READ GetMargin WRITE SetMargin)
    Q_PROPERTY(bool Dock READ Dock WRITE SetDock)
    Q_CLASSINFO("Default:Dock", "True")
    Q_PROPERTY(bool Value READ Value WRITE SetValue)
    Q_CLASSINFO("Default:Value", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Default:Visible", "False")
    Q_PROPERTY(camar::ZemCompo::PlusAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_CLASSINFO("Default:Alignment", "PA_LEFT")
    Q_PROPERTY(camar::ZemCompo::PlusLayout Layout READ Layout WRITE SetLayout)
    Q_CLASSINFO("Default:Layout", "PL_CENTER")

public:
    explicit TImagePlus(QObject* parent = nullptr);
    ~TImagePlus() override;

    // The pictures used when Value is true (On) or false (Off). Each is made empty on first
    // access with Transparent on; its changes reach OnChange with this object as sender.
    TBitmap* GetOnImage();
    TBitmap* GetOffImage();
    // Copy the picture of `value` (none: empty) into the own bitmap, turn its Transparent on
    // again, then call OnChange, also when nothing changed.
    void SetOnImage(const TBitmap* value);
    void SetOffImage(const TBitmap* value);
    // Indexes into the label's image list, used when the bitmap of the pair is empty; -1 is
    // none. Takes -1 or greater.
    int OnIndex() const { return FOnIndex; }
    int OffIndex() const { return FOffIndex; }
    void SetOnIndex(int value);
    void SetOffIndex(int value);
    // Made on first access; see TStylePlus::GetMargin and SetMargin.
    TMarginPlus* GetMargin();
    void SetMargin(const TMarginPlus* value);
    PlusAlignment Alignment() const { return FAlignment; }
    void SetAlignment(PlusAlignment value);
    PlusLayout Layout() const { return FLayout; }
    void SetLayout(PlusLayout value);
    // Docked, the picture joins the text block; otherwise it is placed in the drawing area on
    // its own and may overlap the text.
    bool Dock() const { return FDock; }
    void SetDock(bool value);
    // Chooses the On (true) or Off (false) picture.
    bool Value() const { return FValue; }
    void SetValue(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    void Assign(const TPersistent* source) override;
    bool IsStoredDefault(const QString& property) const override;

    TNotifyEvent OnChange;

private:
    void OnImageChange(QObject* sender);
    void OffImageChange(QObject* sender);
    void MarginChange(QObject* sender);
    void setImage(std::unique_ptr<TBitmap>& slot, const TBitmap* value, const TNotifyEvent& handler);

    std::unique_ptr<TBitmap> FOnImage;
    std::unique_ptr<TBitmap> FOffImage;
    int FOnIndex = -1;
    int FOffIndex = -1;
    std::unique_ptr<TMarginPlus> FMargin;
    PlusAlignment FAlignment = PA_LEFT;
    PlusLayout FLayout = PL_CENTER;
    bool FDock = true;
    bool FValue = true;
    bool FVisible = false;
};

}  // namespace camar::ZemCompo
