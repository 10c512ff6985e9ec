#pragma once

#include "platform/base/vcl_types.h"
#include "platform/graphics/font.h"

#include <QWidget>

namespace camar {

// The base of the standard controls: position and size in the parent's client pixels,
// alignment to the parent's sides, cursor, enabled and visible flags, and a font that follows
// the parent's (the parent's Font property) until the control's own font is changed.
// Enumeration properties of the standard controls and windows refuse an integer that names no
// value of their enumeration (isEnumValue) and keep the value they had.
class TControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Left READ GetLeft WRITE SetLeft)
    Q_PROPERTY(int Top READ GetTop WRITE SetTop)
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(TAlign Align READ GetAlign WRITE SetAlign)
    Q_PROPERTY(camar::vcl::TCursor Cursor READ GetCursor WRITE SetCursor)
    Q_PROPERTY(bool Enabled READ GetEnabled WRITE SetEnabled)
    Q_PROPERTY(camar::TFont* Font READ GetFont)
    Q_PROPERTY(bool ParentFont READ GetParentFont WRITE SetParentFont)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_CLASSINFO("Default:Align", "alNone")
    Q_CLASSINFO("Default:Cursor", "crDefault")
    Q_CLASSINFO("Default:Enabled", "True")
    Q_CLASSINFO("Default:ParentFont", "True")
    Q_CLASSINFO("Default:Visible", "True")

public:
    // alTop, alBottom, alLeft and alRight take the full width or height of what the parent's
    // client area has left, in that order and, within one kind, in creation order; alClient
    // takes the rest. Hidden controls take nothing.
    // Not align::TAlign: the standard controls have no alCustom, so a form cannot give them one.
    // Its enumerators shadow align's, which clang reports and gcc does not.
    enum TAlign : int { alNone, alTop, alBottom, alLeft, alRight, alClient };  // NOLINT(clang-diagnostic-shadow)
    Q_ENUM(TAlign)

    explicit TControl(QWidget* parent = nullptr);

    int GetLeft() const { return x(); }
    void SetLeft(int value);
    int GetTop() const { return y(); }
    void SetTop(int value);
    int GetWidth() const { return width(); }
    void SetWidth(int value);
    int GetHeight() const { return height(); }
    void SetHeight(int value);
    // Positions and sizes are clamped to the pixel range (value_limits.h); a negative size
    // becomes 0.
    void SetBounds(int left, int top, int width, int height);
    TAlign GetAlign() const { return FAlign; }
    void SetAlign(TAlign value);
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor value);
    bool GetEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void SetEnabled(bool value) { setEnabled(value); }
    TFont* GetFont() const { return FFont; }
    bool GetParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool value);  // NOLINT(bugprone-virtual-near-miss): the published setter, not setVisible

    // The font is stored only when it is the control's own; a property without a declared
    // default is left out when it holds no value.
    Q_INVOKABLE virtual bool IsStoredDefault(const QString& property) const;

    // Takes the parent's font again if the control follows it.
    void ParentFontChanged();

protected:
    // Makes `inner` (a Qt widget doing the control's work) fill the control.
    void SetInnerWidget(QWidget* inner);
    void resizeEvent(QResizeEvent* event) override;

private:
    void FontChanged();
    void Realign();

    TAlign FAlign = alNone;
    TCursor FCursor = crDefault;
    TFont* FFont;
    bool FParentFont = true;
    bool FTakingParentFont = false;
    bool FVisible = true;
    QWidget* FInner = nullptr;
};

// Draws `widget` and the Qt widgets inside it with `font` (face, size, style and text colour),
// hands the font on to the controls on it that follow their parent's, and repaints.
void applyFont(QWidget* widget, const TFont& font);

// Places the aligned controls directly on `parent` (see TControl::TAlign).
void alignControls(QWidget* parent);

}  // namespace camar
