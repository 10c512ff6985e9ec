#pragma once

// The decorated label's small style objects: outline frame, bevels, background gradient,
// margins and text shadow. Each publishes its values for forms, reports every change through
// OnChange (sender: the style object) and copies another of its class with Assign.
//
// Setters follow one rule: a value equal to the stored one, or outside the property's range, is
// ignored silently; any other is stored and OnChange is called once.

#include "controls/label_enums.h"
#include "platform/base/persistent.h"
#include "platform/base/vcl_types.h"

namespace camar::ZemCompo {

// The outline frame drawn around the whole label.
class TOutlinePlus : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(camar::vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Default:Color", "clBlack")
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_CLASSINFO("Default:Width", "1")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Default:Visible", "False")

public:
    explicit TOutlinePlus(QObject* parent = nullptr) : TPersistent(parent) {}

    TColor Color() const { return FColor; }
    int Width() const { return FWidth; }
    bool Visible() const { return FVisible; }
    void SetColor(TColor value);
    // Takes widths greater than 0.
    void SetWidth(int value);
    void SetVisible(bool value);

    // From another TOutlinePlus: every value, then OnChange once; anything else, or none,
    // raises "Cannot assign a <source> to a TOutlinePlus".
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    bool FVisible = false;
};

// Bevels inside and outside the plain border.
class TBevelPlus : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(camar::ZemCompo::PlusBevel Inner READ Inner WRITE SetInner)
    Q_CLASSINFO("Default:Inner", "PB_NONE")
    Q_PROPERTY(camar::ZemCompo::PlusBevel Outer READ Outer WRITE SetOuter)
    Q_CLASSINFO("Default:Outer", "PB_NONE")
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_CLASSINFO("Default:Width", "1")

public:
    explicit TBevelPlus(QObject* parent = nullptr) : TPersistent(parent) {}

    PlusBevel Inner() const { return FInner; }
    PlusBevel Outer() const { return FOuter; }
    int Width() const { return FWidth; }
    void SetInner(PlusBevel value);
    void SetOuter(PlusBevel value);
    // Takes widths greater than 0.
    void SetWidth(int value);

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    PlusBevel FInner = PB_NONE;
    PlusBevel FOuter = PB_NONE;
    int FWidth = 1;
};

// The two colours of the background gradient, left to right or top to bottom.
class TGradientPlus : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(camar::vcl::TColor StartColor READ StartColor WRITE SetStartColor)
    Q_CLASSINFO("Default:StartColor", "clBtnFace")
    Q_PROPERTY(camar::vcl::TColor EndColor READ EndColor WRITE SetEndColor)
    Q_CLASSINFO("Default:EndColor", "clBtnFace")
    Q_PROPERTY(bool Vertical READ Vertical WRITE SetVertical)
    Q_CLASSINFO("Default:Vertical", "False")

public:
    explicit TGradientPlus(QObject* parent = nullptr) : TPersistent(parent) {}

    TColor StartColor() const { return FStartColor; }
    TColor EndColor() const { return FEndColor; }
    bool Vertical() const { return FVertical; }
    void SetStartColor(TColor value);
    void SetEndColor(TColor value);
    void SetVertical(bool value);
    // One colour at both ends: when either end differs from `color`, both take it and OnChange
    // is called once; otherwise nothing happens.
    void SetColor(TColor color);

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    TColor FStartColor = clBtnFace;
    TColor FEndColor = clBtnFace;
    bool FVertical = false;
};

// Four margins in pixels; any value is taken, clamped to the pixel range (value_limits.h).
class TMarginPlus : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_CLASSINFO("Default:Left", "0")
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_CLASSINFO("Default:Top", "0")
    Q_PROPERTY(int Right READ Right WRITE SetRight)
    Q_CLASSINFO("Default:Right", "0")
    Q_PROPERTY(int Bottom READ Bottom WRITE SetBottom)
    Q_CLASSINFO("Default:Bottom", "0")

public:
    explicit TMarginPlus(QObject* parent = nullptr) : TPersistent(parent) {}

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Right() const { return FRight; }
    int Bottom() const { return FBottom; }
    void SetLeft(int value);
    void SetTop(int value);
    void SetRight(int value);
    void SetBottom(int value);

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    int FLeft = 0;
    int FTop = 0;
    int FRight = 0;
    int FBottom = 0;
};

// The text's shadow, offset by Depth pixels right and down; any depth is taken, clamped to the
// pixel range (value_limits.h).
class TShadowPlus : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(camar::vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Default:Color", "clWhite")
    Q_PROPERTY(int Depth READ Depth WRITE SetDepth)
    Q_CLASSINFO("Default:Depth", "1")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Default:Visible", "False")

public:
    explicit TShadowPlus(QObject* parent = nullptr) : TPersistent(parent) {}

    TColor Color() const { return FColor; }
    int Depth() const { return FDepth; }
    bool Visible() const { return FVisible; }
    void SetColor(TColor value);
    void SetDepth(int value);
    void SetVisible(bool value);

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    TColor FColor = clWhite;
    int FDepth = 1;
    bool FVisible = false;
};

}  // namespace camar::ZemCompo
