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

// Chooses what is drawn on the mark and keeps the menu, the CBoxSource box and the settings in
// step with it. Menu entries, the box, chosen files and the restored choice all end in setOverlay,
// which applies and stores the choice. A picture file is loaded on the spot, while a video is
// opened by a SourceReader on a worker and answers through videoAnswered. Once a video is the
// choice, each tickStarting takes a frame from its reader into displayObject.picture.
const QString kOverlayKey = QStringLiteral("overlay");
const QString kOverlayFileKey = QStringLiteral("overlayFile");

// The overlays in the order of FormMainMenu::Overlay: their entries' names and texts (the file
// entries show the file's name) and their names in the settings.
struct OverlayEntry {
    const char* name;
    const char* text;
    const char* setting;
};
// The index is cast to Overlay and back, so the order must follow the enum: FileVideo is 3 and
// finds "file-video". The setting names are what restoreOverlay compares with, so renaming one
// makes a stored choice unknown.
const std::array<OverlayEntry, 4> kOverlays{{
    {"animation", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Animation"), "animation"},
    {"picture", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Picture"), "picture"},
    {"filePicture", nullptr, "file-picture"},
    {"fileVideo", nullptr, "file-video"},
}};

// The chosen video as a source for the overlay's reader: over and over, without an end.
class LoopingSource : public FrameSource {
public:
    explicit LoopingSource(std::unique_ptr<LoopingVideo> opened) : video(std::move(opened)) {}
    // Takes the next frame and throws it away, so the video moves on by one frame just as with
    // query. After release both return false.
    bool grab() override {
        cv::Mat skipped;
        return query(skipped);
    }
    bool query(cv::Mat& frame) override { return video && video->next(frame); }
    void release() override { video.reset(); }

private:
    std::unique_ptr<LoopingVideo> video;
};

}  // namespace

void FormMainMenu::buildOverlayMenu() {
    QMenu* menu = addSubmenu(QT_TR_NOOP("Overlay"));
    overlayGroup = new QActionGroup(this);
    for (std::size_t n = 0; n < kOverlays.size(); ++n) {
        QAction* entry = addEntry(menu, kOverlays[n].name, kOverlays[n].text, true);
        overlayGroup->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, n] { setOverlay(static_cast<Overlay>(n)); });
    }
    // setChecked does not emit triggered, so setOverlay does not run here and the stored choice is
    // still intact for restoreOverlay.
    entry(QStringLiteral("animation"))->setChecked(true);
    // The file entries stay hidden until choosePicture or videoAnswered has something for them to
    // show.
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
        if (overlayChoice != Overlay::FileVideo || !overlayVideo) return;
        // When the reader has no frame to give, the mark keeps the picture it had.
        if (std::optional<ReaderFrame> frame = overlayVideo->takeFrame()) displayObject.picture = frame->image;
    });
    auto* box = formChild<TComboBox>(&mainForm, QStringLiteral("CBoxSource"));
    connect(box, &TComboBox::OnChange, this, [this, box] {
        // Index 1 stands for the picture and both file overlays, so it switches to Picture only
        // from Animation. Otherwise a box set to 1 for a chosen file could replace that file with
        // the stored picture.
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
    // A missing or unknown value matches none of these and leaves the overlay as it was built.
    // Passing true marks the file as remembered, so a failure also clears the stored choice.
    if (overlay == QLatin1String(kOverlays[1].setting)) setOverlay(Overlay::Picture);
    if (overlay == QLatin1String(kOverlays[2].setting)) choosePicture(file, true);
    if (overlay == QLatin1String(kOverlays[3].setting)) chooseVideo(file, true);
}

void FormMainMenu::setOverlay(Overlay overlay) {
    // Set before the box is changed, because the box's OnChange handler reads it to tell whether a
    // picture is already chosen.
    overlayChoice = overlay;
    if (overlay == Overlay::Picture) displayObject.picture = storedPicture;
    if (overlay == Overlay::FilePicture) displayObject.picture = filePicture;
    formChild<TComboBox>(&mainForm, QStringLiteral("CBoxSource"))->SetItemIndex(overlay == Overlay::Animation ? 0 : 1);
    // The group lists its actions in the order they were added, which is the enum's order, so the
    // value serves as the index.
    overlayGroup->actions().at(static_cast<int>(overlay))->setChecked(true);
    storedSettings.setValue(kOverlayKey, QLatin1String(kOverlays[static_cast<std::size_t>(overlay)].setting));
    // Callers must have set pictureFile or videoFile before this point. The other overlays remove
    // the key, so no file name is left behind from an earlier choice.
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
        // Only a remembered file clears the settings; when a newly chosen one fails, the current
        // overlay and its stored choice stay.
        if (remembered) forgetOverlay();
        hudLayer->showMessage(tr("Cannot use the picture: %1").arg(QString::fromStdString(error)));
        return;
    }
    // Picture and path are both in place before setOverlay, which reads them.
    filePicture = std::move(picture);
    pictureFile = path;
    QAction* fileEntry = entry(QStringLiteral("filePicture"));
    fileEntry->setText(QFileInfo(path).fileName());
    fileEntry->setVisible(true);
    setOverlay(Overlay::FilePicture);
}

void FormMainMenu::chooseVideo(const QString& path, bool remembered) {
    // Opened and read beside the window, as the source is: a video on a slow disk or a stream
    // never holds the window up. What the opener says is read by the report, on the same worker.
    const int choice = ++videoChoice;
    // Shared by the opener and the opened hook, since both run after this function has returned.
    auto error = std::make_shared<std::string>();
    SourceReader::Hooks hooks;
    // Ties reading to takeFrame, so the video advances with the ticks and not at the worker's own
    // pace.
    hooks.readOnTake = true;
    hooks.opened = [this, choice, path, remembered, error](bool opened) {
        QMetaObject::invokeMethod(
            this,
            [this, choice, path, remembered, opened, text = QString::fromStdString(*error)] {
                videoAnswered(choice, path, remembered, opened, text);
            },
            Qt::QueuedConnection);
    };
    const auto open = [name = path.toStdString(), error]() -> std::unique_ptr<FrameSource> {
        auto video = LoopingVideo::open(name, *error);
        if (!video) return nullptr;
        return std::make_unique<LoopingSource>(std::move(video));
    };
    // Replaces a reader still being opened for an earlier choice. overlayVideo is left alone, so a
    // video already on the mark plays on until the new one has opened.
    videoOpening = std::make_unique<SourceReader>(open, std::move(hooks), displayObject.workers);
}

void FormMainMenu::videoAnswered(int choice, const QString& path, bool remembered, bool opened, const QString& error) {
    // Drops late answers: if a second video is chosen while the first is opening, videoChoice is 2
    // and a queued answer for 1 ends here, leaving videoOpening to the second.
    if (choice != videoChoice) return;
    if (!opened) {
        videoOpening.reset();
        if (remembered) forgetOverlay();
        hudLayer->showMessage(tr("Cannot use the video: %1").arg(error));
        return;
    }
    videoFile = path;
    // Destroys the reader of the previous video and leaves videoOpening null. It comes before
    // setOverlay so that the next tick finds the new reader.
    overlayVideo = std::move(videoOpening);
    QAction* fileEntry = entry(QStringLiteral("fileVideo"));
    fileEntry->setText(QFileInfo(path).fileName());
    fileEntry->setVisible(true);
    setOverlay(Overlay::FileVideo);
}

}  // namespace camar
