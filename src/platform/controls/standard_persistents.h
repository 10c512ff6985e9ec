#pragma once

#include "platform/base/persistent.h"
#include "platform/base/vcl_types.h"

#include <QStringList>

namespace camar {

// The objects the standard controls own and forms store as dotted entries (Brush.Color,
// Pen.Width, Items.Strings); the controls' fonts are TFont. Each setter stores a value that
// differs and then calls OnChange; Assign copies an object of the same class and calls OnChange
// once if anything changed.

// The fill of a shape.
class TShapeBrush : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(camar::vcl::TColor Color READ GetColor WRITE SetColor)
    Q_CLASSINFO("Default:Color", "clWhite")

public:
    using TPersistent::TPersistent;

    TColor GetColor() const { return FColor; }
    void SetColor(TColor value);

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    TColor FColor = clWhite;
};

// The outline of a shape: its colour and width in pixels (0 or more).
class TShapePen : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(camar::vcl::TColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)
    Q_CLASSINFO("Default:Color", "clBlack")
    Q_CLASSINFO("Default:Width", "1")

public:
    using TPersistent::TPersistent;

    TColor GetColor() const { return FColor; }
    void SetColor(TColor value);
    int GetWidth() const { return FWidth; }
    // A negative width is ignored; a larger one than the pixel limit is clamped to it.
    void SetWidth(int value);

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
};

// A list of lines, such as a combo box's items; stored only when it has lines.
class TStrings : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QStringList Strings READ GetStrings WRITE SetStrings)

public:
    using TPersistent::TPersistent;

    const QStringList& GetStrings() const { return FStrings; }
    void SetStrings(const QStringList& value);
    qsizetype Count() const { return FStrings.size(); }

    void Assign(const TPersistent* source) override;
    bool IsStoredDefault(const QString& property) const override;

    TNotifyEvent OnChange;

private:
    QStringList FStrings;
};

}  // namespace camar
