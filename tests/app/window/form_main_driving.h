#pragma once

#include "app/window/display.h"
#include "app/window/form_main.h"
#include "platform/forms/form_reader.h"

#include <QCoreApplication>

namespace camar::test {

// The window is named in full: camar::test also holds a stand-in TFormMain (form_main_host.h).

// Until the main window has the answer of the camera being opened: the camera runs or is
// known to be missing.
inline void waitForCameraAnswer(camar::TFormMain& form) {
    while (form.cameraOpening()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Until the window has that answer and the camera's worker is between reads.
inline void settleCamera(camar::TFormMain& form, TM& display) {
    waitForCameraAnswer(form);
    if (display.capture) display.capture->waitIdle();
}

// A tick of Timer1 once the worker has read the frame it is reading, which the tick then
// shows; returns once the worker has read the next.
inline void tickOnce(camar::TFormMain& form, TM& display) {
    settleCamera(form, display);
    auto* timer = formChild<TTimer>(&form, QStringLiteral("Timer1"));
    emit timer->OnTimer(timer);
    settleCamera(form, display);
}

}  // namespace camar::test
