// The capture entries of the main window's menu: full screen, snapshots and recordings.
#include "app/form_main_menu.h"

#include "app/mat_image.h"
#include "app/media_paths.h"
#include "app/video_hud.h"

#include <QDir>
#include <QScreen>

namespace camar {

// Asking twice for the same state does nothing. Turning it off only closes the view; the entry is
// unchecked by the closed signal, so closing from the view itself ends in the same state.
void FormMainMenu::setFullScreen(bool on) {
    if (!on) {
        if (FFullScreen) FFullScreen->close();
        return;
    }
    if (FFullScreen) return;
    FFullScreen = new FullScreenView(FHud);
    FFullScreen->setAttribute(Qt::WA_DeleteOnClose);
    FFullScreen->setWindowTitle(FForm.GetCaption());
    // By default a QAction's shortcut works only in a window that holds the action, so this
    // separate window needs the form's actions too.
    for (QAction* entry : FForm.actions()) FFullScreen->addAction(entry);
    connect(FFullScreen, &FullScreenView::closed, this,
            [this] { Entry(QStringLiteral("fullScreen"))->setChecked(false); });
    // Set before the view is shown, so it has the current picture even if no further tick comes.
    FFullScreen->setPicture(viewOfMat(FDisplay.GetImage()));
    // On the window's own screen, covering it also where no window manager makes it so.
    FFullScreen->setGeometry(FForm.screen()->geometry());
    FFullScreen->showFullScreen();
}

void FormMainMenu::saveSnapshot() {
    const cv::Mat& shown = FDisplay.GetImage();
    if (shown.empty()) {
        FHud->showMessage(tr("No picture to save yet"));
        return;
    }
    QDir().mkpath(PicturesFolder);
    const QString path = newMediaPath(PicturesFolder, QDateTime::currentDateTime(), QStringLiteral("png"));
    std::string error;
    auto writer = DisplayWriter::open(path.toStdString(), error);
    // Each step runs only if the one before it succeeded, so the error shown is that of the step
    // that failed, and a null writer is not used.
    if (writer && writer->write(0, shown, error) && writer->finish(error)) {
        FHud->showMessage(tr("Saved %1").arg(path));
    } else {
        FHud->showMessage(tr("Cannot save the snapshot: %1").arg(QString::fromStdString(error)));
    }
}

void FormMainMenu::setRecording(bool on) {
    // Asking for the state already in force does nothing. This also ends a nested call, should
    // unchecking the record entry below lead back here, because the recorder is reset before
    // setChecked.
    if (on == bool(FRecorder)) return;
    std::string error;
    if (on) {
        QDir().mkpath(VideosFolder);
        FRecordingPath = newMediaPath(VideosFolder, QDateTime::currentDateTime(), QStringLiteral("mp4"));
        FRecorder = DisplayWriter::open(FRecordingPath.toStdString(), error);
        FRecordedFrames = 0;
        if (!FRecorder) {
            FHud->showMessage(tr("Cannot record: %1").arg(QString::fromStdString(error)));
            Entry(QStringLiteral("record"))->setChecked(false);
            return;
        }
        FHud->setRecording(true);
        FHud->showMessage(tr("Recording to %1").arg(FRecordingPath));
        return;
    }
    const bool kept = FRecorder->finish(error);
    FRecorder.reset();
    FHud->setRecording(false);
    Entry(QStringLiteral("record"))->setChecked(false);
    if (kept) {
        FHud->showMessage(tr("Saved %1").arg(FRecordingPath));
    } else if (FRecordedFrames == 0) {
        FHud->showMessage(tr("Nothing recorded: no picture was shown"));
    } else {
        FHud->showMessage(tr("Cannot record: %1").arg(QString::fromStdString(error)));
    }
}

void FormMainMenu::frameShown(double tickMilliseconds) {
    FHud->frameShown(tickMilliseconds);
    if (FFullScreen) FFullScreen->setPicture(viewOfMat(FDisplay.GetImage()));
    if (!FRecorder) return;
    std::string error;
    // Frames are numbered from 0 in each recording, and the count grows only after a successful
    // write.
    if (FRecorder->write(FRecordedFrames, FDisplay.GetImage(), error)) {
        ++FRecordedFrames;
        return;
    }
    // Dropped without finish(), so by the writer's contract the video begun is removed unless its
    // file was there before.
    FRecorder.reset();
    FHud->setRecording(false);
    Entry(QStringLiteral("record"))->setChecked(false);
    FHud->showMessage(tr("Recording stopped: %1").arg(QString::fromStdString(error)));
}

}  // namespace camar
