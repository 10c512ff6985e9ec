#pragma once

#include "app/display_writer.h"
#include "app/window/background_recorder.h"
#include "app/window/form_main.h"
#include "app/window/full_screen_view.h"
#include "sources/looping_video.h"
#include "sources/video_devices.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>
#include <QSettings>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QPrinter;

namespace camar {

class VideoHud;

// The main window's context menu, over the stored form without moving any of it: opened by a
// right click on the video area, the Menu key or Shift+F10 anywhere in the window. Its entries
// act at once, the camera running or not:
// - Source: one entry per video capture device found when the menu opens ("Integrated Camera
//   (/dev/video0)", opened by its camera index), the source named at start unless it is one of
//   those devices, "Demo camera", the last other source (a file chosen with "Open video or
//   picture file...", or one remembered from an earlier start, or a camera no longer found);
//   choosing one while the camera runs switches to it at once, while stopped On opens it.
// - Overlay: "Animation" and "Picture" (zem.jpg), in step with CBoxSource both ways; a picture
//   or a video chosen from a file (the video looping, one frame a tick, opened and read beside
//   the window: it goes on the mark once it has opened). A file that cannot be read is reported
//   and changes nothing.
// - Tracking: "Steady tracking", "All marks", and the seven stage switches of the hidden panel,
//   in step with its check boxes.
// - View: "Show timing" over the video area (the rate, the tick time and the age of the frame
//   shown), "Follow the source's frame rate" (off: Timer1 ticks; on: a tick on each new frame of
//   the source, see TFormMain::setFollowSource), "Full screen" (F11; Esc or F11 returns).
// - Language: 한국어 (as the forms are written) or English, for both windows, the menu and the
//   messages, at once.
// - "Save snapshot" (Ctrl+S) and "Record" (Ctrl+R, again to stop): the picture the video area
//   shows at the frame's own size, as a PNG in the pictures folder or an MP4 in the videos
//   folder, named by date and time; the path is shown over the video for two seconds.
// - "Print a mark...", "Save a mark as PDF..." and "Show the sample mark": the page of a mark
//   (see drawMarkPage) through the print dialog or into a PDF file, and the picture of a mark
//   drawn by hand that the help window names, image2.jpg, in a window of its own.
// Every choice is remembered in the settings given and restored at start (the language under
// "language", which the program puts in use before it builds the window); with none remembered
// the window is as its form says. A remembered file that has gone is dropped with a message.
class FormMainMenu : public QObject {
    Q_OBJECT

public:
    // The opener of the source a user names, as --source names it.
    using SourceOpener = std::function<TFormMain::CameraOpener(const std::string& name)>;

    // Builds the menu of `form`, which shows `display`, and restores the choices of `settings`.
    // The form and the settings outlive the menu.
    // `startSource` is the source named on the command line (its opener is already the
    // form's); `startSourceGiven` says it was named there, which wins over the remembered one.
    FormMainMenu(TFormMain& form, TM& display, SourceOpener openSource, QSettings& settings,
                 const std::string& startSource, bool startSourceGiven);
    // Ends a recording, keeping what it holds, and closes the full screen view.
    ~FormMainMenu() override;

    QMenu* menu() { return &contextMenu; }
    // The entry of that object name ("demoCamera", "showTiming", ...); null when there is none.
    QAction* entry(const QString& name) const;
    VideoHud* hud() const { return hudLayer; }
    // The reader of the video on the mark; null unless one is chosen and open.
    SourceReader* overlayReader() const { return overlayVideo.get(); }
    // Open while full screen is on.
    FullScreenView* fullScreen() const { return fullScreenView; }
    // The source On opens, as --source names it.
    const std::string& source() const { return chosenSource; }

    // Where snapshots and recordings go: the user's pictures and videos folders unless changed.
    QString picturesFolder;
    QString videosFolder;
    // Asks for a file to open: (title, name filter) -> path, empty when none was chosen.
    std::function<QString(const QString& title, const QString& filter)> askFileName;
    // Finds the video capture devices, each time the menu is about to show: the machine's own
    // unless changed.
    std::function<std::vector<VideoDevice>()> findDevices;
    // Asks where to save a file: (title, suggested path, name filter) -> path, empty when none
    // was chosen.
    std::function<QString(const QString& title, const QString& path, const QString& filter)> askSaveFileName;
    // Asks how to print on `printer` (Qt's print dialog unless changed): false when cancelled.
    std::function<bool(QPrinter& printer)> askPrinter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Overlay { Animation, Picture, FilePicture, FileVideo };

    // An entry named `name` of `menu`, showing `text` (untranslated; null for an entry whose
    // text is set otherwise) in the language in use.
    QAction* addEntry(QMenu* menu, const char* name, const char* text, bool checkable = false);
    QMenu* addSubmenu(const char* title);
    // Shows the texts of the entries in the language in use.
    void retranslate();
    // How the Source entries name a source: "Camera N", a file's name, a URL as it is.
    QString sourceLabel(const std::string& source) const;
    void buildSourceMenu();
    void buildOverlayMenu();
    void buildTrackingMenu();
    void buildViewMenu();
    void buildLanguageMenu();
    void chooseLanguage(const QString& language);
    void restore(const std::string& startSource, bool startSourceGiven);
    void restoreOverlay();

    void chooseSource(const std::string& name);
    // Replaces the device entries by those of the devices found now.
    void listDevices();
    // The device entry that opens `source`; null when no device found opens it.
    QAction* deviceEntry(const std::string& source) const;
    // Checks the entry of the chosen source, and shows the start and other entries unless a
    // device entry stands for the same camera.
    void showSourceChoice();
    void openSourceFile();
    void setOverlay(Overlay overlay);
    void choosePicture(const QString& path, bool remembered);
    // Has `path` opened beside the window; once it is, it goes on the mark (videoAnswered).
    void chooseVideo(const QString& path, bool remembered);
    void videoAnswered(int choice, const QString& path, bool remembered, bool opened, const QString& error);
    void forgetOverlay();
    void showBoxesInMenu();
    void setFullScreen(bool on);
    void saveSnapshot();
    // On: starts a recorder into a new file of the videos folder. Off: has it finish beside the
    // window; its end is reported over the video when it is over.
    void setRecording(bool on);
    // What the recorder `id` said: it failed, or its finish is over.
    void recordingFailed(int id, bool opened, const QString& error);
    void recordingFinished(int id, const QString& path, bool kept, const QString& error, int frames);
    // Takes the red dot away and unchecks Record.
    void dropRecorder();
    void frameShown(double tickMilliseconds, double ageMilliseconds);
    void buildMarkEntries();
    void printMark();
    void saveMarkAsPdf();
    void showSampleMark();
    void popUp(const QPoint& globalPosition);

    TFormMain& mainForm;
    TM& displayObject;
    SourceOpener sourceOpener;
    QSettings& storedSettings;
    QMenu contextMenu;
    std::vector<std::pair<QAction*, const char*>> entryTexts;  // entries and their untranslated texts
    VideoHud* hudLayer;
    QWidget* videoArea;
    QPointer<FullScreenView> fullScreenView;

    std::string chosenSource;
    std::string sourceAtStart;
    QAction* startSourceEntry = nullptr;
    QAction* demoEntry = nullptr;
    QAction* otherSourceEntry = nullptr;
    std::vector<QAction*> deviceEntries;  // in the order found, before "Demo camera"
    QMenu* sourceMenu = nullptr;
    QActionGroup* sourceGroup = nullptr;

    Overlay overlayChoice = Overlay::Animation;
    cv::Mat storedPicture;  // zem.jpg as loaded at start
    cv::Mat filePicture;
    QString pictureFile;
    QString videoFile;
    // The video on the mark, read beside the window one frame a tick, and the one being opened
    // for it: the last chosen (videoChoice counts the choices).
    std::unique_ptr<SourceReader> overlayVideo;
    std::unique_ptr<SourceReader> videoOpening;
    int videoChoice = 0;
    QActionGroup* overlayGroup = nullptr;

    // The recording in progress, and those finishing by their numbers; declared last, so that
    // they finish before the rest of the menu goes.
    int recordingId = 0;
    std::map<int, std::unique_ptr<BackgroundRecorder>> finishingRecorders;
    std::unique_ptr<BackgroundRecorder> recorder;
};

}  // namespace camar
