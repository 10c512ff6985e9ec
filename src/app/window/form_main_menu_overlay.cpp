// The Overlay entries of the main window's menu: what goes on the mark.
#include "app/window/form_main_menu.h"

#include "app/overlay_loading.h"
#include "app/window/video_hud.h"
#include "platform/controls/standard_controls.h"
#include "platform/forms/form_reader.h"

#include <QFileInfo>

#include <array>

namespace camar {
namespace {

const QString kOverlayKey = QStringLiteral("overlay");
const QString kOverlayFileKey = QStringLiteral("overlayFile");

// The overlays in the order of FormMainMenu::Overlay: their entries' names and texts (the file
// entries show the file's name) and their names in the settings.
struct OverlayEntry {
    const char* name;
    const char* text;
    const char* setting;
};
const std::array<OverlayEntry, 4> kOverlays{{
    {"animation", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Animation"), "animation"},
    {"picture", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Picture"), "picture"},
    {"filePicture", nullptr, "file-picture"},
    {"fileVideo", nullptr, "file-video"},
}};

}  // namespace

void FormMainMenu::buildOverlayMenu() {
    QMenu* menu = addSubmenu(QT_TR_NOOP("Overlay"));
    overlayGroup = new QActionGroup(this);
    for (std::size_t n = 0; n < kOverlays.size(); ++n) {
        QAction* entry = addEntry(menu, kOverlays[n].name, kOverlays[n].text, true);
        overlayGroup->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, n] { setOverlay(static_cast<Overlay>(n)); });
    }
    entry(QStringLiteral("animation"))->setChecked(true);
    entry(QStringLiteral("filePicture"))->setVisible(false);
    entry(QStringLiteral("fileVideo"))->setVisible(false);
    menu->addSeparator();
    connect(addEntry(menu, "choosePicture", QT_TR_NOOP("Choose picture...")), &QAction::triggered, this, [this] {
        const QString path = askFileName(tr("Choose picture"),
                                         tr("Pictures (*.jpg *.jpeg *.png *.bmp *.tif *.tiff *.webp);;All files (*)"));
        if (!path.isEmpty()) choosePicture(path, false);
    });
    connect(addEntry(menu, "chooseVideo", QT_TR_NOOP("Choose video...")), &QAction::triggered, this, [this] {
        const QString path = askFileName(tr("Choose video"),
                                         tr("Videos (*.mp4 *.avi *.mkv *.mov *.webm *.mjpeg *.mjpg);;All files (*)"));
        if (!path.isEmpty()) chooseVideo(path, false);
    });
    connect(&mainForm, &TFormMain::tickStarting, this, [this] {
        cv::Mat frame;
        if (overlayChoice == Overlay::FileVideo && overlayVideo && overlayVideo->next(frame))
            displayObject.picture = frame;
    });
    auto* box = formChild<TComboBox>(&mainForm, QStringLiteral("CBoxSource"));
    connect(box, &TComboBox::OnChange, this, [this, box] {
        if (box->GetItemIndex() == 1) {
            if (overlayChoice == Overlay::Animation) setOverlay(Overlay::Picture);
        } else {
            setOverlay(Overlay::Animation);
        }
    });
}

void FormMainMenu::restoreOverlay() {
    const QString overlay = storedSettings.value(kOverlayKey).toString();
    const QString file = storedSettings.value(kOverlayFileKey).toString();
    if (overlay == QLatin1String(kOverlays[1].setting)) setOverlay(Overlay::Picture);
    if (overlay == QLatin1String(kOverlays[2].setting)) choosePicture(file, true);
    if (overlay == QLatin1String(kOverlays[3].setting)) chooseVideo(file, true);
}

void FormMainMenu::setOverlay(Overlay overlay) {
    overlayChoice = overlay;
    if (overlay == Overlay::Picture) displayObject.picture = storedPicture;
    if (overlay == Overlay::FilePicture) displayObject.picture = filePicture;
    formChild<TComboBox>(&mainForm, QStringLiteral("CBoxSource"))->SetItemIndex(overlay == Overlay::Animation ? 0 : 1);
    overlayGroup->actions().at(static_cast<int>(overlay))->setChecked(true);
    storedSettings.setValue(kOverlayKey, QLatin1String(kOverlays[static_cast<std::size_t>(overlay)].setting));
    if (overlay == Overlay::FilePicture || overlay == Overlay::FileVideo) {
        storedSettings.setValue(kOverlayFileKey, overlay == Overlay::FilePicture ? pictureFile : videoFile);
    } else {
        storedSettings.remove(kOverlayFileKey);
    }
}

void FormMainMenu::forgetOverlay() {
    storedSettings.remove(kOverlayKey);
    storedSettings.remove(kOverlayFileKey);
}

void FormMainMenu::choosePicture(const QString& path, bool remembered) {
    std::string error;
    cv::Mat picture = loadUserPicture(path.toStdString(), error);
    if (picture.empty()) {
        if (remembered) forgetOverlay();
        hudLayer->showMessage(tr("Cannot use the picture: %1").arg(QString::fromStdString(error)));
        return;
    }
    filePicture = std::move(picture);
    pictureFile = path;
    QAction* fileEntry = entry(QStringLiteral("filePicture"));
    fileEntry->setText(QFileInfo(path).fileName());
    fileEntry->setVisible(true);
    setOverlay(Overlay::FilePicture);
}

void FormMainMenu::chooseVideo(const QString& path, bool remembered) {
    std::string error;
    auto video = LoopingVideo::open(path.toStdString(), error);
    if (!video) {
        if (remembered) forgetOverlay();
        hudLayer->showMessage(tr("Cannot use the video: %1").arg(QString::fromStdString(error)));
        return;
    }
    videoFile = path;
    overlayVideo = std::move(video);
    QAction* fileEntry = entry(QStringLiteral("fileVideo"));
    fileEntry->setText(QFileInfo(path).fileName());
    fileEntry->setVisible(true);
    setOverlay(Overlay::FileVideo);
}

}  // namespace camar
