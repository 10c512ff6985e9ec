// The capture entries of the main window's menu: full screen, snapshots and recordings.
#include "app/window/form_main_menu.h"

#include "app/window/mat_image.h"
#include "app/window/media_paths.h"
#include "app/window/video_hud.h"

#include <QDir>
#include <QScreen>

namespace camar {

void FormMainMenu::setFullScreen(bool on) {
    if (!on) {
        if (fullScreenView) fullScreenView->close();
        return;
    }
    if (fullScreenView) return;
    fullScreenView = new FullScreenView(hudLayer);
    fullScreenView->setAttribute(Qt::WA_DeleteOnClose);
    fullScreenView->setWindowTitle(mainForm.GetCaption());
    for (QAction* entry : mainForm.actions()) fullScreenView->addAction(entry);
    connect(fullScreenView, &FullScreenView::closed, this,
            [this] { entry(QStringLiteral("fullScreen"))->setChecked(false); });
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
    if (writer && writer->write(0, shown, error) && writer->finish(error)) {
        hudLayer->showMessage(tr("Saved %1").arg(path));
    } else {
        hudLayer->showMessage(tr("Cannot save the snapshot: %1").arg(QString::fromStdString(error)));
    }
}

void FormMainMenu::setRecording(bool on) {
    if (on == bool(recorder)) return;
    std::string error;
    if (on) {
        QDir().mkpath(videosFolder);
        recordingPath = newMediaPath(videosFolder, QDateTime::currentDateTime(), QStringLiteral("mp4"));
        recorder = DisplayWriter::open(recordingPath.toStdString(), error);
        recordedFrames = 0;
        if (!recorder) {
            hudLayer->showMessage(tr("Cannot record: %1").arg(QString::fromStdString(error)));
            entry(QStringLiteral("record"))->setChecked(false);
            return;
        }
        hudLayer->setRecording(true);
        hudLayer->showMessage(tr("Recording to %1").arg(recordingPath));
        return;
    }
    const bool kept = recorder->finish(error);
    dropRecorder();
    if (kept) {
        hudLayer->showMessage(tr("Saved %1").arg(recordingPath));
    } else if (recordedFrames == 0) {
        hudLayer->showMessage(tr("Nothing recorded: no picture was shown"));
    } else {
        hudLayer->showMessage(tr("Cannot record: %1").arg(QString::fromStdString(error)));
    }
}

void FormMainMenu::dropRecorder() {
    recorder.reset();
    hudLayer->setRecording(false);
    entry(QStringLiteral("record"))->setChecked(false);
}

void FormMainMenu::frameShown(double tickMilliseconds, double ageMilliseconds) {
    hudLayer->frameShown(tickMilliseconds, ageMilliseconds);
    if (fullScreenView) fullScreenView->setPicture(viewOfMat(displayObject.GetImage()));
    if (!recorder) return;
    std::string error;
    if (recorder->write(recordedFrames, displayObject.GetImage(), error)) {
        ++recordedFrames;
        return;
    }
    dropRecorder();
    hudLayer->showMessage(tr("Recording stopped: %1").arg(QString::fromStdString(error)));
}

}  // namespace camar
