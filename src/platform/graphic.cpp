/*
 * Tells whoever listens about changes to and progress of a picture; an unset handler is skipped,
 * and setting the transparency flag it already has reports nothing.
 */
#include "platform/graphic.h"

namespace camar {

void TGraphic::SetTransparent(bool value) {
    if (FTransparent != value) {
        FTransparent = value;
        Changed();
    }
}

void TGraphic::Changed() {
    if (OnChange) {
        OnChange(this);
    }
}

void TGraphic::Progress(TProgressStage stage, int percentDone, bool redrawNow, const QRect& rect,
                        const QString& message) {
    if (OnProgress) {
        OnProgress(this, stage, percentDone, redrawNow, rect, message);
    }
}

}  // namespace camar
