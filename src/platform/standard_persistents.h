#pragma once

#include "platform/form_colors.h"

#include <QFont>
#include <QObject>
#include <QStringList>

namespace camar {

// The objects controls own and forms store as dotted entries (Font.Color, Brush.Color,
// Items.Strings). Each setter stores a value that differs and then reports through OnChange.

// A control's font. Height is the character height in pixels as a negative number (-12), or
// the cell height as a positive one; both are drawn with that pixel size, 0 with the
// application's. The Korean face "굴림" is drawn with NanumGothic.
class TFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(camar::FormColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(TFontStyles Style READ GetStyle WRITE SetStyle)

public:
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    explicit TFont(QObject* parent = nullptr);

    FormColor GetColor() const { return FColor; }
    void SetColor(FormColor value);
    int GetHeight() const { return FHeight; }
    void SetHeight(int value);
    QString GetName() const { return FName; }
    void SetName(const QString& value);
    TFontStyles GetStyle() const { return FStyle; }
    void SetStyle(TFontStyles value);

    // Copies the four settings of `source`, reporting once if any changed.
    void Assign(const TFont& source);

    QFont ToQFont() const;

signals:
    void OnChange(QObject* Sender);

private:
    FormColor FColor = clWindowText;
    int FHeight = -12;
    QString FName = QStringLiteral("Sans Serif");
    TFontStyles FStyle;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)

// The fill of a shape.
class TBrush : public QObject {
    Q_OBJECT
    Q_PROPERTY(camar::FormColor Color READ GetColor WRITE SetColor)
    Q_CLASSINFO("Default:Color", "clWhite")

public:
    explicit TBrush(QObject* parent = nullptr) : QObject(parent) {}

    FormColor GetColor() const { return FColor; }
    void SetColor(FormColor value);

signals:
    void OnChange(QObject* Sender);

private:
    FormColor FColor = clWhite;
};

// The outline of a shape: its colour and width in pixels (0 or more).
class TPen : public QObject {
    Q_OBJECT
    Q_PROPERTY(camar::FormColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)
    Q_CLASSINFO("Default:Color", "clBlack")
    Q_CLASSINFO("Default:Width", "1")

public:
    explicit TPen(QObject* parent = nullptr) : QObject(parent) {}

    FormColor GetColor() const { return FColor; }
    void SetColor(FormColor value);
    int GetWidth() const { return FWidth; }
    // A negative width is ignored.
    void SetWidth(int value);

signals:
    void OnChange(QObject* Sender);

private:
    FormColor FColor = clBlack;
    int FWidth = 1;
};

// A list of lines, such as a combo box's items.
class TStrings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList Strings READ GetStrings WRITE SetStrings)

public:
    explicit TStrings(QObject* parent = nullptr) : QObject(parent) {}

    const QStringList& GetStrings() const { return FStrings; }
    void SetStrings(const QStringList& value);
    qsizetype Count() const { return FStrings.size(); }

signals:
    void OnChange(QObject* Sender);

private:
    QStringList FStrings;
};

}  // namespace camar
