// The Overlay entries of the main window's menu: what goes on the mark.
#include "app/form_main_menu.h"

#include "app/overlay_loading.h"
#include "app/video_hud.h"
#include "platform/form_reader.h"
#include "platform/standard_controls.h"

#include <QFileInfo>

#include <array>

namespace camar {
namespace {

const QString kOverlayKey = QStringLiteral("overlay");
const QString kOverlayFileKey = QStringLiteral("overlayFile");
// The settings' names of the overlays, in the order of FormMainMenu::Overlay.
const std::array<const char*, 4> kOverlayNames{"animation", "picture", "file-picture", "file-video"};

}  // namespace

void FormMainMenu::buildOverlayMenu() {
    QMenu* menu = addSubmenu(QT_TR_NOOP("Overlay"));
    FOverlayGroup = new QActionGroup(this);
    const std::array<std::pair<const char*, const char*>, 4> entries{{
        {"animation", QT_TR_NOOP("Animation")},
        {"picture", QT_TR_NOOP("Picture")},
        {"filePicture", nullptr},
        {"fileVideo", nullptr},
    }};
    for (std::size_t n = 0; n < entries.size(); ++n) {
        QAction* entry = addEntry(menu, entries[n].first, entries[n].second, true);
        FOverlayGroup->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, n] { setOverlay(static_cast<Overlay>(n)); });
    }
    Entry(QStringLiteral("animation"))->setChecked(true);
    Entry(QStringLiteral("filePicture"))->setVisible(false);
    Entry(QStringLiteral("fileVideo"))->setVisible(false);
    menu->addSeparator();
    connect(addEntry(menu, "choosePicture", QT_TR_NOOP("Choose picture...")), &QAction::triggered, this, [this] {
        const QString path = AskFileName(tr("Choose picture"),
                                         tr("Pictures (*.jpg *.jpeg *.png *.bmp *.tif *.tiff *.webp);;All files (*)"));
        if (!path.isEmpty()) choosePicture(path, false);
    });
    connect(addEntry(menu, "chooseVideo", QT_TR_NOOP("Choose video...")), &QAction::triggered, this, [this] {
        const QString path = AskFileName(tr("Choose video"),
                                         tr("Videos (*.mp4 *.avi *.mkv *.mov *.webm *.mjpeg *.mjpg);;All files (*)"));
        if (!path.isEmpty()) chooseVideo(path, false);
    });
    connect(&FForm, &TFormMain::tickStarting, this, [this] {
        cv::Mat frame;
        if (FOverlay == Overlay::FileVideo && FOverlayVideo && FOverlayVideo->next(frame)) FDisplay.picture = frame;
    });
    auto* box = formChild<TComboBox>(&FForm, QStringLiteral("CBoxSource"));
    connect(box, &TComboBox::OnChange, this, [this, box] {
        if (box->GetItemIndex() == 1) {
            if (FOverlay == Overlay::Animation) setOverlay(Overlay::Picture);
        } else {
            setOverlay(Overlay::Animation);
        }
    });
}

void FormMainMenu::restoreOverlay() {
    const QString overlay = FSettings.value(kOverlayKey).toString();
    const QString file = FSettings.value(kOverlayFileKey).toString();
    if (overlay == QLatin1String(kOverlayNames[1])) setOverlay(Overlay::Picture);
    if (overlay == QLatin1String(kOverlayNames[2])) choosePicture(file, true);
    if (overlay == QLatin1String(kOverlayNames[3])) chooseVideo(file, true);
}

void FormMainMenu::setOverlay(Overlay overlay) {
    FOverlay = overlay;
    if (overlay == Overlay::Picture) FDisplay.picture = FStoredPicture;
    if (overlay == Overlay::FilePicture) FDisplay.picture = FFilePicture;
    formChild<TComboBox>(&FForm, QStringLiteral("CBoxSource"))->SetItemIndex(overlay == Overlay::Animation ? 0 : 1);
    FOverlayGroup->actions().at(static_cast<int>(overlay))->setChecked(true);
    FSettings.setValue(kOverlayKey, QLatin1String(kOverlayNames[static_cast<std::size_t>(overlay)]));
    if (overlay == Overlay::FilePicture || overlay == Overlay::FileVideo) {
        FSettings.setValue(kOverlayFileKey, overlay == Overlay::FilePicture ? FPictureFile : FVideoFile);
    } else {
        FSettings.remove(kOverlayFileKey);
    }
}

void FormMainMenu::forgetOverlay() {
    FSettings.remove(kOverlayKey);
    FSettings.remove(kOverlayFileKey);
}

void FormMainMenu::choosePicture(const QString& path, bool remembered) {
    std::string error;
    cv::Mat picture = loadUserPicture(path.toStdString(), error);
    if (picture.empty()) {
        if (remembered) forgetOverlay();
        FHud->showMessage(tr("Cannot use the picture: %1").arg(QString::fromStdString(error)));
        return;
    }
    FFilePicture = std::move(picture);
    FPictureFile = path;
    QAction* entry = Entry(QStringLiteral("filePicture"));
    entry->setText(QFileInfo(path).fileName());
    entry->setVisible(true);
    setOverlay(Overlay::FilePicture);
}

void FormMainMenu::chooseVideo(const QString& path, bool remembered) {
    std::string error;
    auto video = LoopingVideo::open(path.toStdString(), error);
    if (!video) {
        if (remembered) forgetOverlay();
        FHud->showMessage(tr("Cannot use the video: %1").arg(QString::fromStdString(error)));
        return;
    }
    FVideoFile = path;
    FOverlayVideo = std::move(video);
    QAction* entry = Entry(QStringLiteral("fileVideo"));
    entry->setText(QFileInfo(path).fileName());
    entry->setVisible(true);
    setOverlay(Overlay::FileVideo);
}

}  // namespace camar
