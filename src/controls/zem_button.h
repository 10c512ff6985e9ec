#pragma once

// The picture button: a flat-or-framed push button with a glyph and a caption that can be
// latched down in a group of its siblings, and a picture face showing one of four pictures
// (normal, mouse over, pressed, disabled), placed like an image and shifted while pressed.
//
// The published properties are the Q_PROPERTYs below, in the order forms store them; a form
// writer leaves out each property that holds the default declared beside it, or for which
// IsStoredDefault answers true. The On... properties
// hold the names of the handlers bound to the OnClick ... OnMouseUp signals.

#include "controls/button_types.h"
#include "platform/controls/graphic_control.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"

#include <memory>

namespace camar {

class TButtonGlyph;

class TZemButton : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QAction* Action READ Action WRITE SetAction)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_CLASSINFO("Default:AllowAllUp", "False")
    Q_PROPERTY(camar::vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(camar::vcl::TBiDiMode BiDiMode READ BiDiMode WRITE SetBiDiMode)
    Q_PROPERTY(camar::vcl::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(camar::TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_CLASSINFO("Default:GroupIndex", "0")
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_CLASSINFO("Default:Down", "False")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_CLASSINFO("Default:Flat", "False")
    Q_PROPERTY(camar::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(camar::TBitmap* Glyph READ GetGlyph WRITE SetGlyph)
    Q_PROPERTY(camar::button::TButtonLayout Layout READ Layout WRITE SetLayout)
    Q_CLASSINFO("Default:Layout", "blGlyphLeft")
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_CLASSINFO("Default:Margin", "-1")
    Q_PROPERTY(int NumGlyphs READ GetNumGlyphs WRITE SetNumGlyphs)
    Q_CLASSINFO("Default:NumGlyphs", "1")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(bool ParentBiDiMode READ ParentBiDiMode WRITE SetParentBiDiMode)
    Q_PROPERTY(QMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
    Q_CLASSINFO("Default:Spacing", "4")
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_CLASSINFO("Default:Transparent", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(QString OnClick MEMBER FOnClickName)
    Q_PROPERTY(QString OnDblClick MEMBER FOnDblClickName)
    Q_PROPERTY(QString OnMouseDown MEMBER FOnMouseDownName)
    Q_PROPERTY(QString OnMouseMove MEMBER FOnMouseMoveName)
    Q_PROPERTY(QString OnMouseUp MEMBER FOnMouseUpName)
    Q_PROPERTY(camar::TPicture* PictureNormal READ PictureNormal WRITE SetPictureNormal)
    Q_PROPERTY(camar::TPicture* PictureOver READ PictureOver WRITE SetPictureOver)
    Q_PROPERTY(camar::TPicture* PictureClick READ PictureClick WRITE SetPictureClick)
    Q_PROPERTY(camar::TPicture* PictureDisable READ PictureDisable WRITE SetPictureDisable)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_CLASSINFO("Default:Stretch", "False")
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_CLASSINFO("Default:Center", "False")
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
    Q_CLASSINFO("Default:Proportional", "False")
    Q_PROPERTY(bool IncrementalDisplay READ IncrementalDisplay WRITE SetIncrementalDisplay)
    Q_CLASSINFO("Default:IncrementalDisplay", "False")
    Q_PROPERTY(QString Author READ Author WRITE SetAuthor)
    Q_PROPERTY(int CaptionMargin READ CaptionMargin WRITE SetCaptionMargin)
    Q_CLASSINFO("Default:CaptionMargin", "0")
    Q_PROPERTY(int DownImageOffset READ DownImageOffset WRITE SetDownImageOffset)
    Q_CLASSINFO("Default:DownImageOffset", "1")
    Q_PROPERTY(int DownImageRightOffset READ DownImageRightOffset WRITE SetDownImageRightOffset)
    Q_CLASSINFO("Default:DownImageRightOffset", "0")
    Q_PROPERTY(bool DefaultBorder READ DefaultBorder WRITE SetDefaultBorder)
    Q_CLASSINFO("Default:DefaultBorder", "True")

public:
    // The credit text Author always reads.
    static const QString AuthorText;

    // 23 x 22, Color clBtnFace, four empty pictures, state bsUp; every other property holds
    // the default declared beside it.
    explicit TZemButton(QWidget* parent = nullptr);
    ~TZemButton() override;

    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool Down() const { return FDown; }
    // An ungrouped button stays up; a latched button comes up only with AllowAllUp. A linked
    // checkable action's Checked follows an accepted change.
    void SetDown(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    // The glyph strip itself; editing it in place redraws the button.
    TBitmap* GetGlyph() const;
    void SetGlyph(const TBitmap* bitmap);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    // Margin, Spacing, CaptionMargin, DownImageOffset and DownImageRightOffset are clamped to
    // the pixel range (value_limits.h) before they are stored.
    int Margin() const { return FMargin; }
    // Values below -1 are ignored.
    void SetMargin(int value);
    TNumGlyphs GetNumGlyphs() const;
    // Above 4 counts as 4; 0 is ignored.
    void SetNumGlyphs(TNumGlyphs count);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    bool Transparent() const { return FTransparent; }
    // Off makes the control opaque, on clears that.
    void SetTransparent(bool value);

    TPicture* PictureNormal() const { return FPictureNormal.get(); }
    TPicture* PictureOver() const { return FPictureOver.get(); }
    TPicture* PictureClick() const { return FPictureClick.get(); }
    TPicture* PictureDisable() const { return FPictureDisable.get(); }
    // Each copies the picture in; the normal one is shown at once while enabled, the disabled
    // one while disabled.
    void SetPictureNormal(const TPicture* picture);
    void SetPictureOver(const TPicture* picture);
    void SetPictureClick(const TPicture* picture);
    void SetPictureDisable(const TPicture* picture);
    bool Stretch() const { return FStretch; }
    bool Center() const { return FCenter; }
    bool Proportional() const { return FProportional; }
    void SetStretch(bool value);
    void SetCenter(bool value);
    void SetProportional(bool value);
    bool IncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool value) { FIncrementalDisplay = value; }
    QString Author() const { return FAuthor; }
    // Ignored: Author always reads AuthorText.
    void SetAuthor(const QString& value);
    int CaptionMargin() const { return FCaptionMargin; }
    void SetCaptionMargin(int value);
    int DownImageOffset() const { return FDownImageOffset; }
    int DownImageRightOffset() const { return FDownImageRightOffset; }
    // Both store and repaint even when the value is unchanged.
    void SetDownImageOffset(int value);
    void SetDownImageRightOffset(int value);
    bool DefaultBorder() const { return FDefaultBorder; }
    void SetDefaultBorder(bool value);

    // The state the face is drawn in, the hover and press flags, the picture shown now.
    TButtonState ButtonState() const { return FButtonState; }
    bool MouseOver() const { return FMouseOver; }
    bool MousePressed() const { return FMousePressed; }
    TPicture* ShownPicture() const { return FShownPicture.get(); }
    TButtonGlyph& ButtonGlyph() const { return *FGlyph; }
    // csOpaque: the control covers all its pixels.
    bool Opaque() const { return ControlStyle().testFlag(csOpaque); }

    // Where the shown picture goes in the client area.
    QRect DestRect() const;
    // The canvas of the shown picture's bitmap; an empty picture first gets a bitmap of the
    // control's size. Raises EInvalidOperation "Can only modify an image if it contains a
    // bitmap" for a picture of another kind.
    TCanvas& GetCanvas();

    void Loaded() override;
    bool IsStoredDefault(const QString& property) const override;

    // A character typed while the window looks for an accelerator: the caption's accelerator
    // clicks an enabled, visible button whose parent is showing. True when handled.
    bool CMDialogChar(char32_t key);
    // A button of the group `groupIndex` under the same parent was latched (or changed its
    // group settings).
    void CMButtonPressed(int groupIndex, TZemButton* sender);
    // Flat, enabled buttons: brings the hover look in line with what is under the cursor.
    void UpdateTracking();
    // Tells the buttons of this one's group under the same parent.
    void UpdateExclusive();

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void ActionChange(QAction* sender, bool checkDefaults) override;
    // A grouped button's checkable action ends the run with Checked equal to Down, also when
    // the click was refused (a latched button that may not come up).
    void ExecuteAction() override;
    void CMMouseEnter() override;
    void CMMouseLeave() override;
    void CMEnabledChanged() override;
    void CMTextChanged() override;
    void CMSysColorChange() override;
    // A left double click: a press; on a latched button also OnDblClick.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void SetPicture(const TPicture* picture);
    void GlyphChanged();
    void PictureChanged();
    void Progress(bool redrawNow);
    void DrawBack(int leftTopShift, int rightBottomShift);
    void setOpaque(bool opaque);
    bool inside(int x, int y) const;
    void updateAcceleratorShortcut();

    int FGroupIndex = 0;
    std::unique_ptr<TButtonGlyph> FGlyph;
    bool FDown = false;
    bool FMousePressed = false;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    bool FTransparent = true;
    int FMargin = -1;
    bool FFlat = false;
    bool FMouseOver = false;
    std::unique_ptr<TPicture> FShownPicture;
    std::unique_ptr<TPicture> FPictureDisable;
    std::unique_ptr<TPicture> FPictureClick;
    std::unique_ptr<TPicture> FPictureOver;
    std::unique_ptr<TPicture> FPictureNormal;
    bool FStretch = false;
    bool FCenter = false;
    bool FDrawingPicture = false;
    bool FProportional = false;
    bool FIncrementalDisplay = false;
    QString FAuthor;
    int FCaptionMargin = 0;
    int FDownImageOffset = 1;
    int FDownImageRightOffset = 0;
    bool FDefaultBorder = true;
    TButtonState FButtonState = bsUp;
    int FShortcutId = 0;
};

}  // namespace camar
