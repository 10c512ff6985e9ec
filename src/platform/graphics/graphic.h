#pragma once

// The base of every kind of picture a TPicture can hold.

#include "platform/base/persistent.h"
#include "platform/base/vcl_types.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace camar {

class TCanvas;

// A graphic's loading progress: the stage, how much is done (0 to 100), whether the part
// decoded so far should be shown now, the area it covers, and a message.
using TProgressEvent = std::function<void(QObject* sender, TProgressStage stage, int percentDone, bool redrawNow,
                                          const QRect& rect, const QString& message)>;

class TGraphic : public TPersistent {
    Q_OBJECT
public:
    using TPersistent::TPersistent;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // True when there is nothing to draw.
    virtual bool Empty() const = 0;

    // Whether drawing leaves the graphic's transparent parts undrawn. Setting a different
    // value calls OnChange.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // Draws the graphic scaled into `rect` of the canvas.
    virtual void Draw(TCanvas& canvas, const QRect& rect) const = 0;

    // A graphic of the same class holding the same picture.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    // The file the graphic was loaded from, if any, so that a form can refer to it again.
    QString SourceName;

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

protected:
    // Calls OnChange with this graphic as sender.
    void Changed();
    // Calls OnProgress with this graphic as sender.
    void Progress(TProgressStage stage, int percentDone, bool redrawNow, const QRect& rect, const QString& message);

    bool FTransparent = false;
};

}  // namespace camar
