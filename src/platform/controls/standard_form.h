#pragma once

#include "platform/base/vcl_types.h"
#include "platform/graphics/font.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace camar {

// A top-level window built from a form description: its caption, client size, frame, place on
// the screen, colour and font. The window of a form description derives from it, declares the
// description's handlers as slots and calls ReadForm in its constructor.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TBorderIcons BorderIcons READ GetBorderIcons WRITE SetBorderIcons)
    Q_PROPERTY(TFormBorderStyle BorderStyle READ GetBorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(int ClientHeight READ GetClientHeight WRITE SetClientHeight)
    Q_PROPERTY(int ClientWidth READ GetClientWidth WRITE SetClientWidth)
    Q_PROPERTY(camar::vcl::TColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(camar::TFont* Font READ GetFont)
    Q_PROPERTY(TPosition Position READ GetPosition WRITE SetPosition)
    Q_CLASSINFO("Default:BorderIcons", "[biSystemMenu, biMinimize, biMaximize]")
    Q_CLASSINFO("Default:BorderStyle", "bsSizeable")
    Q_CLASSINFO("Default:Color", "clBtnFace")
    Q_CLASSINFO("Default:Position", "poDesigned")

public:
    // The buttons of the title bar; without biSystemMenu there are none.
    enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
    Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
    Q_FLAG(TBorderIcons)
    // bsSingle and bsDialog are fixed in size; bsDialog has a close box only.
    enum TFormBorderStyle : int { bsNone, bsSingle, bsSizeable, bsDialog };
    Q_ENUM(TFormBorderStyle)
    // Where the window first shows: where the window system puts it, centred on the screen,
    // or centred over the window that owns it.
    enum TPosition : int { poDesigned, poScreenCenter, poOwnerFormCenter };
    Q_ENUM(TPosition)

    // `owner`, when given, is the window this one belongs to (it stays a window of its own).
    explicit TForm(QWidget* owner = nullptr);
    // Destroying the window ends its modal showing.
    ~TForm() override;

    TBorderIcons GetBorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    TFormBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    QString GetCaption() const { return windowTitle(); }
    void SetCaption(const QString& value) { setWindowTitle(value); }
    int GetClientHeight() const { return height(); }
    void SetClientHeight(int value);
    int GetClientWidth() const { return width(); }
    void SetClientWidth(int value);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor value);
    TFont* GetFont() const { return FFont; }
    TPosition GetPosition() const { return FPosition; }
    void SetPosition(TPosition value);

    // Shows the window modal to the whole application and returns once it is closed or hidden
    // (or destroyed); other windows get no input meanwhile, but their timers and painting go on.
    void ShowModal();

signals:
    void OnClose(QObject* Sender);
    void OnCreate(QObject* Sender);

protected:
    // Builds the window from the form description at `path` (see readForm), shows its texts
    // in the language installed (see translateFormTexts; the context is the window's class
    // name), then fires OnCreate. Throws FormError for a broken description.
    void ReadForm(const QString& path);
    // A change of the installed translations shows the form's texts anew.
    void changeEvent(QEvent* event) override;

    void closeEvent(QCloseEvent* event) override;
    // Places the window as Position asks when it first shows, once its frame is known.
    void showEvent(QShowEvent* event) override;
    // Hiding, closing included, ends a modal showing.
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsFixedSize() const;
    void Resize(int width, int height);
    void ApplyFrame();
    void PlaceOnFirstShow();

    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormBorderStyle FBorderStyle = bsSizeable;
    TColor FColor = clBtnFace;
    TFont* FFont;
    TPosition FPosition = poDesigned;
    bool FPlaced = false;
    QPointer<QEventLoop> FModalLoop;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TForm::TBorderIcons)

}  // namespace camar
