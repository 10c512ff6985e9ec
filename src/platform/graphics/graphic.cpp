/*
 * Reports a graphic's changes and loading progress to whoever set its handlers; the transparency
 * setter passes its notification to changeField as a callback.
 */
#include "platform/graphics/graphic.h"

#include "platform/base/field_change.h"

namespace camar {

void TGraphic::SetTransparent(bool value) {
    changeField(FTransparent, value, [this] { Changed(); });
}

void TGraphic::Changed() { notifyChange(OnChange, this); }

void TGraphic::Progress(TProgressStage stage, int percentDone, bool redrawNow, const QRect& rect,
                        const QString& message) {
    // Calling an empty std::function throws, so a graphic without a progress handler skips the
    // call.
    if (OnProgress) {
        OnProgress(this, stage, percentDone, redrawNow, rect, message);
    }
}

}  // namespace camar
