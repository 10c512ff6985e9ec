/*
 * Owns a single graphic and puts itself between that graphic's events and its own listeners, who
 * see the picture as sender. Replacements all go through take, which stores the graphic, attaches
 * the forwarding handlers and reports the change.
 */
#include "platform/graphics/picture.h"

#include "platform/base/field_change.h"
#include "platform/graphics/bitmap.h"

namespace camar {

TPicture::TPicture(QObject* parent) : TPersistent(parent) {}

TPicture::~TPicture() = default;

void TPicture::take(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (FGraphic) {
        // Handlers already set on the graphic are overwritten. Capturing this works because the
        // picture owns the graphic.
        FGraphic->OnChange = [this](QObject*) { changed(); };
        FGraphic->OnProgress = [this](QObject*, TProgressStage stage, int percentDone, bool redrawNow,
                                      const QRect& rect, const QString& message) {
            if (OnProgress) {
                OnProgress(this, stage, percentDone, redrawNow, rect, message);
            }
        };
    }
    changed();
}

void TPicture::changed() { notifyChange(OnChange, this); }

// The copy is made before take releases the old graphic, so passing the picture's own graphic
// works.
void TPicture::SetGraphic(const TGraphic* graphic) { take(graphic ? graphic->Clone() : nullptr); }

TBitmap* TPicture::Bitmap() {
    // The cast also gives nullptr for an empty picture, so both cases end with a fresh bitmap and
    // the static cast below holds.
    if (qobject_cast<TBitmap*>(FGraphic.get()) == nullptr) {
        take(std::make_unique<TBitmap>());
    }
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromFile(const QString& fileName) {
    auto bitmap = std::make_unique<TBitmap>();
    // Loading finishes before take is reached, so an exception leaves FGraphic untouched.
    bitmap->LoadFromFile(fileName);
    take(std::move(bitmap));
}

void TPicture::Assign(const TPersistent* source) {
    if (source == nullptr) {
        SetGraphic(nullptr);
    } else if (const auto* picture = qobject_cast<const TPicture*>(source)) {
        SetGraphic(picture->Graphic());
    } else if (const auto* graphic = qobject_cast<const TGraphic*>(source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

}  // namespace camar
