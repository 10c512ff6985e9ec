#pragma once

// How the decorated label lays out its lines: line spacing, margins, alignment, rotation and
// the one-pixel text outline.

#include "controls/label_styles.h"

#include <memory>

namespace camar::ZemCompo {

class TStylePlus : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int LineFeed READ LineFeed WRITE SetLineFeed)
    Q_CLASSINFO("Default:LineFeed", "4")
    Q_PROPERTY(camar::ZemCompo::TMarginPlus* Margin READ GetMargin WRITE SetMargin)
    Q_PROPERTY(camar::ZemCompo::PlusAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_CLASSINFO("Default:Alignment", "PA_CENTER")
    Q_PROPERTY(camar::ZemCompo::PlusLayout Layout READ Layout WRITE SetLayout)
    Q_CLASSINFO("Default:Layout", "PL_CENTER")
    Q_PROPERTY(camar::ZemCompo::PlusRotation Rotation READ Rotation WRITE SetRotation)
    Q_CLASSINFO("Default:Rotation", "PR_0")
    Q_PROPERTY(camar::vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Default:Color", "clBlack")
    Q_PROPERTY(bool Outline READ Outline WRITE SetOutline)
    Q_CLASSINFO("Default:Outline", "False")

public:
    explicit TStylePlus(QObject* parent = nullptr);
    ~TStylePlus() override;

    // Pixels between one line's cell and the next; any value is taken, clamped to the pixel
    // range (value_limits.h).
    int LineFeed() const { return FLineFeed; }
    void SetLineFeed(int value);
    // The margins the text block keeps from the drawing area. Made on first access; its changes
    // reach OnChange with this style as sender.
    TMarginPlus* GetMargin();
    // Copies `value` into the own margins (which keep their identity), then calls OnChange,
    // also when nothing changed. A source of another class, or none, raises the assign error.
    void SetMargin(const TMarginPlus* value);
    PlusAlignment Alignment() const { return FAlignment; }
    void SetAlignment(PlusAlignment value);
    PlusLayout Layout() const { return FLayout; }
    void SetLayout(PlusLayout value);
    PlusRotation Rotation() const { return FRotation; }
    void SetRotation(PlusRotation value);
    // The colour of the text outline.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool Outline() const { return FOutline; }
    void SetOutline(bool value);

    void Assign(const TPersistent* source) override;
    bool IsStoredDefault(const QString& property) const override;

    TNotifyEvent OnChange;

private:
    void MarginChange(QObject* sender);

    int FLineFeed = 4;
    std::unique_ptr<TMarginPlus> FMargin;
    PlusAlignment FAlignment = PA_CENTER;
    PlusLayout FLayout = PL_CENTER;
    PlusRotation FRotation = PR_0;
    TColor FColor = clBlack;
    bool FOutline = false;
};

}  // namespace camar::ZemCompo
