#pragma once

// The base of our own controls: a widget that paints itself completely on its canvas, takes
// its mouse input as MouseDown / MouseMove / MouseUp with the platform's capture and
// enter/leave rules, and carries the properties every control of a form has.
//
// Properties of the base that forms always publish (Name, Tag, Left, Top, Width, Height,
// Cursor, Hint, HelpType, HelpKeyword, HelpContext) are declared here. The others (Action,
// Anchors, BiDiMode, Color, Constraints, Caption, Enabled, Font, ParentFont, ShowHint, ...) have
// their accessors here and are published by each descendant in its own order, as are the
// events, whose published properties hold the names of the handlers a form binds to the
// OnClick ... OnMouseUp signals (the FOn...Name fields, for Q_PROPERTY's MEMBER).

#include "platform/base/value_limits.h"
#include "platform/base/vcl_types.h"
#include "platform/controls/size_constraints.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace camar {

enum TControlStyleFlag {
    csCaptureMouse = 0x01,  // a left press captures the mouse until the left button is released
    csClickEvents = 0x02,   // the base fires Click on a left release inside, DblClick on a double click
    csOpaque = 0x04,        // the control covers all its pixels: nothing behind it needs painting
    csDoubleClicks = 0x08,  // a second press in time is a double click (else a plain press)
    csReplicatable = 0x10,  // the control may be drawn into other surfaces
};
Q_DECLARE_FLAGS(TControlStyle, TControlStyleFlag)

class TGraphicControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("Default:Tag", "0")
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(camar::vcl::TCursor Cursor READ Cursor WRITE SetCursor)
    Q_CLASSINFO("Default:Cursor", "crDefault")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_CLASSINFO("Default:Hint", "''")
    Q_PROPERTY(camar::vcl::THelpType HelpType READ HelpType WRITE SetHelpType)
    Q_CLASSINFO("Default:HelpType", "htContext")
    Q_PROPERTY(QString HelpKeyword READ HelpKeyword WRITE SetHelpKeyword)
    Q_CLASSINFO("Default:HelpKeyword", "''")
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    Q_CLASSINFO("Default:HelpContext", "0")

public:
    // Style [csCaptureMouse, csClickEvents, csDoubleClicks], Color clWindow, parent font,
    // parent reading order, parent hint setting, visible, enabled.
    explicit TGraphicControl(QWidget* parent = nullptr);
    ~TGraphicControl() override;

    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    // Positions and sizes are clamped to the pixel range (value_limits.h); a negative size
    // becomes 0.
    void SetLeft(int value) { SetBounds(value, y(), width(), height()); }
    void SetTop(int value) { SetBounds(x(), value, width(), height()); }
    void SetWidth(int value) { SetBounds(x(), y(), value, height()); }
    void SetHeight(int value) { SetBounds(x(), y(), width(), value); }
    void SetBounds(int left, int top, int width, int height) {
        setGeometry(clampPixels(left), clampPixels(top), clampPixels(width), clampPixels(height));
    }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    // Shown as a tool tip when ShowHint is on.
    QString Hint() const { return FHint; }
    void SetHint(const QString& value);
    THelpType HelpType() const { return FHelpType; }
    void SetHelpType(THelpType value) { FHelpType = value; }
    QString HelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const QString& value) { FHelpKeyword = value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    // A linked action lends the control its caption, enabled state, hint and visibility, and
    // is run by Click when no OnClick handler is bound. The link ends when the action is destroyed.
    QAction* Action() const { return FAction; }
    void SetAction(QAction* action);
    // The parent's edges the control follows when the parent is resized.
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value) { FAnchors = value; }
    // With ParentBiDiMode on, the parent's reading order (its BiDiMode property, or its layout
    // direction). Setting BiDiMode turns ParentBiDiMode off.
    TBiDiMode BiDiMode() const;
    void SetBiDiMode(TBiDiMode value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TSizeConstraints* Constraints() const { return FConstraints; }
    void SetConstraints(const TSizeConstraints* value) { FConstraints->Assign(value); }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    // The control's own enabled flag (a disabled parent does not clear it).
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void SetEnabled(bool value);
    // With ParentFont on, the font follows the parent's (face, size, styles and colour).
    // Changing the font turns ParentFont off.
    TFont* Font() const { return FFont; }
    void SetFont(const TFont* value) { FFont->Assign(value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    // With ParentShowHint on, the parent's ShowHint property (off when it has none).
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value) { FParentShowHint = value; }
    // Shown at the cursor on a right click.
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
    // The control's own visible flag: on unless the control was hidden explicitly.
    bool Visible() const;
    // Published setters are PascalCase beside Qt's camelCase virtual functions, not overrides.
    void SetVisible(bool value) { setVisible(value); }  // NOLINT(bugprone-virtual-near-miss)

    TControlStyle ControlStyle() const { return FControlStyle; }
    // csOpaque also tells Qt that nothing behind the control needs painting.
    void SetControlStyle(TControlStyle style);

    TCanvas& Canvas() { return FCanvas; }
    // Text-drawing flags for the control's reading order, added to `flags`:
    // bdRightToLeft swaps the horizontal alignment (left <-> DT_RIGHT, centre stays) and adds
    // DT_RTLREADING; the other right-to-left modes add DT_RTLREADING only.
    unsigned DrawTextBiDiModeFlags(unsigned flags) const;

    // Marks the control for the next paint pass / paints it at once.
    void Invalidate() { update(); }
    void Repaint() { repaint(); }

    // Called by the form reader once all stored properties are applied.
    Q_INVOKABLE virtual void Loaded();
    // Whether a form description leaves the property out (its value equals the stored
    // default; for a property without one, it holds no value). Answers from the default the
    // class declares (declared_default.h), true for a property forms never store, and else
    // for the properties descendants publish from the base, which the base cannot declare.
    Q_INVOKABLE virtual bool IsStoredDefault(const QString& property) const;

    // The control that holds the mouse capture (from a left press until the left button's
    // release), or nullptr.
    static TGraphicControl* CaptureControl();
    // Whether any control or window holds the mouse capture.
    static bool MouseCaptured();

signals:
    void OnClick(QObject* Sender);
    void OnDblClick(QObject* Sender);
    void OnMouseDown(QObject* Sender, camar::vcl::TMouseButton Button, camar::vcl::TShiftState Shift, int X, int Y);
    void OnMouseMove(QObject* Sender, camar::vcl::TShiftState Shift, int X, int Y);
    void OnMouseUp(QObject* Sender, camar::vcl::TMouseButton Button, camar::vcl::TShiftState Shift, int X, int Y);

protected:
    // Draws the whole control on Canvas; the base draws nothing.
    virtual void Paint();
    // Fire the mouse events.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // One click, one of two: fires OnClick when a handler is bound to it, otherwise runs the
    // linked action (ExecuteAction).
    virtual void Click();
    // Runs the linked action; called only when there is one.
    virtual void ExecuteAction();
    virtual void DblClick();
    // Copies caption, enabled state, hint and visibility from the action (with checkDefaults,
    // only into properties still at their defaults).
    virtual void ActionChange(QAction* sender, bool checkDefaults);
    // Notifications: the cursor came over the control or left it (while a control holds the
    // capture only that one is told, as the cursor leaves and re-enters it); the own enabled
    // flag, the font or the caption changed; the system colours changed. The base repaints
    // where the look depends on it.
    virtual void CMMouseEnter();
    virtual void CMMouseLeave();
    virtual void CMEnabledChanged();
    virtual void CMFontChanged();
    virtual void CMTextChanged();
    virtual void CMSysColorChange();

    // Handler names of the events (published by descendants through Q_PROPERTY MEMBER).
    QString FOnClickName;
    QString FOnDblClickName;
    QString FOnMouseDownName;
    QString FOnMouseMoveName;
    QString FOnMouseUpName;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCursorInside(bool inside);
    void releaseCapture();
    void syncEnabled();
    void syncParentFont();
    void fontChanged();
    void followParent(QWidget* oldParent);
    void anchorTo(QSize oldSize, QSize newSize);

    int FTag = 0;
    TCursor FCursor = crDefault;
    QString FHint;
    THelpType FHelpType = htContext;
    QString FHelpKeyword;
    int FHelpContext = 0;
    QPointer<QAction> FAction;
    QMetaObject::Connection FActionChanged;
    TAnchors FAnchors = TAnchors(akLeft) | akTop;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TColor FColor = clWindow;
    TSizeConstraints* FConstraints;
    QString FCaption;
    TFont* FFont;
    bool FParentFont = true;
    bool FSyncingFont = false;
    bool FShowHint = false;
    bool FParentShowHint = true;
    QPointer<QMenu> FPopupMenu;
    TControlStyle FControlStyle = TControlStyle(csCaptureMouse) | csClickEvents | csDoubleClicks;
    TCanvas FCanvas;
    bool FEnabled = true;
    bool FCursorInside = false;
    bool FClicked = false;
    qint64 FSystemPaletteKey = 0;
    QPointer<QWidget> FParent;
};

}  // namespace camar

Q_DECLARE_OPERATORS_FOR_FLAGS(camar::TControlStyle)
