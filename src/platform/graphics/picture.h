#pragma once

// A holder of one graphic of any kind, passing on its changes and loading progress.

#include "platform/graphics/graphic.h"

#include <memory>

namespace camar {

class TBitmap;

class TPicture : public TPersistent {
    Q_OBJECT
public:
    explicit TPicture(QObject* parent = nullptr);
    ~TPicture() override;

    // The graphic held, or nullptr when the picture is empty.
    TGraphic* Graphic() const { return FGraphic.get(); }
    // Holds a copy of `graphic` (nothing for nullptr) and calls OnChange, also when nothing
    // changed.
    void SetGraphic(const TGraphic* graphic);

    // The graphic as a bitmap. A picture that holds no bitmap first takes a new empty one in
    // place of what it held (calling OnChange).
    TBitmap* Bitmap();

    // Empty when the picture holds no graphic.
    bool Empty() const { return !FGraphic; }
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Loads a picture file as a bitmap; a file that cannot be read raises EInvalidGraphic and
    // leaves the picture as it was.
    void LoadFromFile(const QString& fileName);

    // From a picture: a copy of its graphic; from a graphic: a copy of it; from nothing: empty.
    // Calls OnChange.
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

private:
    void take(std::unique_ptr<TGraphic> graphic);
    void changed();

    std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace camar
