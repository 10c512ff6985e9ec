// The Overlay entries of the main window's menu: what goes on the mark.
#include "app/form_main_menu.h"

#include "app/overlay_loading.h"
#include "app/video_hud.h"
#include "platform/controls/standard_controls.h"
#include "platform/forms/form_reader.h"

#include <QFileInfo>

#include <array>

namespace camar {
namespace {

const QString kOverlayKey = QStringLiteral("overlay");
const QString kOverlayFileKey = QStringLiteral("overlayFile");
// The settings' names of the overlays, in the order of FormMainMenu::Overlay.
const std::array<const char*, 4> kOverlayNames{"animation", "picture", "file-picture", "file-video"};

}  // namespace

// Builds the submenu and connects its signals. The overlay entries go straight to setOverlay; the
// two file dialogs go through choosePicture and chooseVideo, which load the file and then call
// setOverlay themselves.
void FormMainMenu::buildOverlayMenu() {
    QMenu* menu = addSubmenu(QT_TR_NOOP("Overlay"));
    overlayGroup = new QActionGroup(this);
    // The rows must stay in the order of Overlay: n is cast to it below, and setOverlay uses the
    // same number to pick the action and the stored name. Row 2, for instance, is filePicture,
    // stored as "file-picture". The entries with null titles get a file's name once one is chosen.
    const std::array<std::pair<const char*, const char*>, 4> entries{{
        {"animation", QT_TR_NOOP("Animation")},
        {"picture", QT_TR_NOOP("Picture")},
        {"filePicture", nullptr},
        {"fileVideo", nullptr},
    }};
    for (std::size_t n = 0; n < entries.size(); ++n) {
        QAction* entry = addEntry(menu, entries[n].first, entries[n].second, true);
        overlayGroup->addAction(entry);
        // triggered comes from the user's choice and not from setChecked, so checking the entry in
        // setOverlay does not call it again.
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
        // A fresh Mat each tick, because assigning one shares its pixels. When next() gives no
        // frame, the former picture stays.
        cv::Mat frame;
        if (overlayChoice == Overlay::FileVideo && overlayVideo && overlayVideo->next(frame))
            displayObject.picture = frame;
    });
    auto* box = formChild<TComboBox>(&mainForm, QStringLiteral("CBoxSource"));
    connect(box, &TComboBox::OnChange, this, [this, box] {
        // Index 1 covers all three picture overlays, so a file already in use is kept; only coming
        // from the animation does it switch to Picture.
        if (box->GetItemIndex() == 1) {
            if (overlayChoice == Overlay::Animation) setOverlay(Overlay::Picture);
        } else {
            setOverlay(Overlay::Animation);
        }
    });
}

void FormMainMenu::restoreOverlay() {
    // Both values are read before anything is applied, since setOverlay rewrites or removes the
    // settings. A missing or unknown name matches none of the tests and leaves the overlay as it
    // is.
    const QString overlay = storedSettings.value(kOverlayKey).toString();
    const QString file = storedSettings.value(kOverlayFileKey).toString();
    if (overlay == QLatin1String(kOverlayNames[1])) setOverlay(Overlay::Picture);
    if (overlay == QLatin1String(kOverlayNames[2])) choosePicture(file, true);
    if (overlay == QLatin1String(kOverlayNames[3])) chooseVideo(file, true);
}

void FormMainMenu::setOverlay(Overlay overlay) {
    overlayChoice = overlay;
    // FileVideo sets no picture here: the tickStarting handler does. Animation leaves the former
    // picture in place.
    if (overlay == Overlay::Picture) displayObject.picture = storedPicture;
    if (overlay == Overlay::FilePicture) displayObject.picture = filePicture;
    formChild<TComboBox>(&mainForm, QStringLiteral("CBoxSource"))->SetItemIndex(overlay == Overlay::Animation ? 0 : 1);
    overlayGroup->actions().at(static_cast<int>(overlay))->setChecked(true);
    storedSettings.setValue(kOverlayKey, QLatin1String(kOverlayNames[static_cast<std::size_t>(overlay)]));
    if (overlay == Overlay::FilePicture || overlay == Overlay::FileVideo) {
        storedSettings.setValue(kOverlayFileKey, overlay == Overlay::FilePicture ? pictureFile : videoFile);
    } else {
        storedSettings.remove(kOverlayFileKey);
    }
}

// Clears only what is stored; the overlay in use stays.
void FormMainMenu::forgetOverlay() {
    storedSettings.remove(kOverlayKey);
    storedSettings.remove(kOverlayFileKey);
}

void FormMainMenu::choosePicture(const QString& path, bool remembered) {
    std::string error;
    // Loaded into a local first, so a picture that fails leaves the one in use untouched. A
    // remembered path that fails is also forgotten, so the next start does not try it again.
    cv::Mat picture = loadUserPicture(path.toStdString(), error);
    if (picture.empty()) {
        if (remembered) forgetOverlay();
        hudLayer->showMessage(tr("Cannot use the picture: %1").arg(QString::fromStdString(error)));
        return;
    }
    // The picture and its path must be set before setOverlay, which shows the one and stores the
    // other.
    filePicture = std::move(picture);
    pictureFile = path;
    QAction* fileEntry = entry(QStringLiteral("filePicture"));
    fileEntry->setText(QFileInfo(path).fileName());
    fileEntry->setVisible(true);
    setOverlay(Overlay::FilePicture);
}

void FormMainMenu::chooseVideo(const QString& path, bool remembered) {
    std::string error;
    // As with pictures, the video in use is replaced only once the new one has opened.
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
