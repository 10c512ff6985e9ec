#pragma once

// A font as forms and canvases describe it: face name, height in pixels, styles, colour.

#include "platform/base/persistent.h"
#include "platform/base/vcl_types.h"

#include <QFont>

namespace camar {

class TFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(camar::vcl::TFontCharset Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(camar::vcl::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(camar::vcl::TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
    Q_PROPERTY(camar::vcl::TFontStyles Style READ Style WRITE SetStyle)

public:
    // Logical pixels per inch, for converting between Size (points) and Height (pixels).
    static constexpr int PixelsPerInch = 96;

    // The application font's face and size, no style, colour clWindowText.
    explicit TFont(QObject* parent = nullptr);

    TFontCharset Charset() const { return FCharset; }
    TColor Color() const { return FColor; }
    // Negative: the character height in pixels (without internal leading); positive: the
    // height of the character cell. Kept within -kMaxFontPixels .. kMaxFontPixels.
    int Height() const { return FHeight; }
    QString Name() const { return FName; }
    TFontPitch Pitch() const { return FPitch; }
    // Points, derived from Height.
    int Size() const;
    TFontStyles Style() const { return FStyle; }

    // Each setter stores a different value and then calls OnChange. Height and Size are
    // clamped to the font height limit.
    void SetCharset(TFontCharset value);
    void SetColor(TColor value);
    void SetHeight(int value);
    void SetName(const QString& value);
    void SetPitch(TFontPitch value);
    void SetSize(int points);
    void SetStyle(TFontStyles value);

    // Copies every attribute of another TFont, then calls OnChange once.
    void Assign(const TPersistent* source) override;
    // Takes face, size and styles of a Qt font (colour and charset stay), then calls OnChange
    // once if anything changed.
    void AssignQFont(const QFont& font);
    bool IsStoredDefault(const QString& property) const override;

    // The Qt font to draw with: the application font's rendering settings with this face,
    // pixel size and styles.
    QFont ToQFont() const;

    TNotifyEvent OnChange;

private:
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    int FHeight = 0;
    QString FName;
    TFontPitch FPitch = fpDefault;
    TFontStyles FStyle;
};

}  // namespace camar
