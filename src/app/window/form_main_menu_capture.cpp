// The capture entries of the main window's menu: full screen, snapshots and recordings.
#include "app/window/form_main_menu.h"

#include "app/window/mat_image.h"
#include "app/window/media_paths.h"
#include "app/window/video_hud.h"

#include <QDir>
#include <QScreen>

namespace camar {

// Sends the picture held by the display object to three places: the full screen view, a PNG
// snapshot and an MP4 recording. frameShown drives the running ones, passing the current picture
// to the view and to the recorder while each exists. A recording is known by its number: stopping
// it moves its recorder into finishingRecorders, where it stays until a queued report reaches
// recordingFailed or recordingFinished and erases it. Recorder reports start on a worker, but the
// members here are changed only in the queued calls.
void FormMainMenu::setFullScreen(bool on) {
    if (!on) {
        if (fullScreenView) fullScreenView->close();
        return;
    }
    if (fullScreenView) return;
    fullScreenView = new FullScreenView(hudLayer);
    // Closing deletes the view and the QPointer then turns null by itself, which the tests of
    // fullScreenView here and in frameShown rely on.
    fullScreenView->setAttribute(Qt::WA_DeleteOnClose);
    fullScreenView->setWindowTitle(mainForm.GetCaption());
    // The view is a window of its own, so it needs the form's actions too for their shortcuts to
    // work while it is active.
    for (QAction* entry : mainForm.actions()) fullScreenView->addAction(entry);
    connect(fullScreenView, &FullScreenView::closed, this,
            [this] { entry(QStringLiteral("fullScreen"))->setChecked(false); });
    // Without this the view would stay empty until the next frameShown.
    fullScreenView->setPicture(viewOfMat(displayObject.GetImage()));
    // On the window's own screen, covering it also where no window manager makes it so.
    fullScreenView->setGeometry(mainForm.screen()->geometry());
    fullScreenView->showFullScreen();
}

void FormMainMenu::saveSnapshot() {
    const cv::Mat& shown = displayObject.GetImage();
    if (shown.empty()) {
        hudLayer->showMessage(tr("No picture to save yet"));
        return;
    }
    QDir().mkpath(picturesFolder);
    const QString path = newMediaPath(picturesFolder, QDateTime::currentDateTime(), QStringLiteral("png"));
    std::string error;
    auto writer = DisplayWriter::open(path.toStdString(), error);
    // Stops at the first step that fails, so the message shows error as that step left it.
    if (writer && writer->write(0, shown, error) && writer->finish(error)) {
        hudLayer->showMessage(tr("Saved %1").arg(path));
    } else {
        hudLayer->showMessage(tr("Cannot save the snapshot: %1").arg(QString::fromStdString(error)));
    }
}

void FormMainMenu::setRecording(bool on) {
    // Also keeps finish() from being called on a null recorder when nothing is being recorded.
    if (on == bool(recorder)) return;
    if (!on) {
        recorder->finish();
        // The move leaves recorder null, so frameShown writes nothing more to it and a new
        // recording can start while this one finishes.
        finishingRecorders.emplace(recordingId, std::move(recorder));
        dropRecorder();
        return;
    }
    QDir().mkpath(videosFolder);
    const QString path = newMediaPath(videosFolder, QDateTime::currentDateTime(), QStringLiteral("mp4"));
    // The reports come on the recorder's worker; the window hears of them in its own turn, and
    // not at all once the menu is gone (the recorders are, before it).
    const int id = ++recordingId;
    BackgroundRecorder::Reports reports;
    // The number is captured by value because recordingId may belong to a later recording by the
    // time the queued call runs.
    reports.failed = [this, id](bool opened, const std::string& error) {
        QMetaObject::invokeMethod(
            this, [this, id, opened, text = QString::fromStdString(error)] { recordingFailed(id, opened, text); },
            Qt::QueuedConnection);
    };
    reports.finished = [this, id, path](bool kept, const std::string& error, int frames) {
        QMetaObject::invokeMethod(
            this,
            [this, id, path, kept, frames, text = QString::fromStdString(error)] {
                recordingFinished(id, path, kept, text, frames);
            },
            Qt::QueuedConnection);
    };
    recorder = std::make_unique<BackgroundRecorder>(path.toStdString(), std::move(reports));
    hudLayer->setRecording(true);
    hudLayer->showMessage(tr("Recording to %1").arg(path));
}

void FormMainMenu::recordingFailed(int id, bool opened, const QString& error) {
    // If recording 1 fails while finishing and 2 is running, 1 differs from recordingId and
    // recorder 2 goes on; only the entry in finishingRecorders is erased.
    if (id == recordingId && recorder) {
        recorder.reset();
        dropRecorder();
    }
    finishingRecorders.erase(id);
    hudLayer->showMessage((opened ? tr("Recording stopped: %1") : tr("Cannot record: %1")).arg(error));
}

void FormMainMenu::recordingFinished(int id, const QString& path, bool kept, const QString& error, int frames) {
    finishingRecorders.erase(id);
    if (kept) {
        hudLayer->showMessage(tr("Saved %1").arg(path));
    } else if (frames == 0) {
        hudLayer->showMessage(tr("Nothing recorded: no picture was shown"));
    } else {
        hudLayer->showMessage(tr("Cannot record: %1").arg(error));
    }
}

void FormMainMenu::dropRecorder() {
    hudLayer->setRecording(false);
    entry(QStringLiteral("record"))->setChecked(false);
}

void FormMainMenu::frameShown(double tickMilliseconds, double ageMilliseconds) {
    hudLayer->frameShown(tickMilliseconds, ageMilliseconds);
    if (fullScreenView) fullScreenView->setPicture(viewOfMat(displayObject.GetImage()));
    if (recorder) recorder->write(displayObject.GetImage());
}

}  // namespace camar
