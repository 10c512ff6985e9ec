#pragma once

#include "app/window/display.h"
#include "platform/controls/standard_controls.h"
#include "platform/controls/standard_form.h"
#include "vision/tick_options.h"

#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace camar {

// The main window, built from forms/form_main.dfm: the television with the 640 x 480 video area
// Image1, the On and Off buttons with the lamp ShapeOnOff, the Help button, the overlay source
// box, and the hidden panel whose buttons, interval and option check boxes hold the settings the
// frame loop runs with. It is a thin adapter: the frame loop's work is the vision tick.
//
// The camera has three states: stopped (no capture, Timer1 disabled), the initial one; opening
// (the capture's worker opening the source, Timer1 disabled); and running (the source open and
// read by its worker, Timer1 enabled with the interval from Edit1, or ticks on the source's
// frames when following the source). The source is opened and read only on the worker's
// thread, so a source that does not answer never holds up the window: On, Off and closing
// answer at once whatever the source does. Each tick shows the newest frame the worker read
// (see SourceReader), so a live source is shown without lag and a recording in real time.
//
// At most one open is pending at a time for the window: Off while a source is opening leaves
// that open to finish beside the window (the source is released once it answers), and On of
// the same source while it is still opening takes that open up again instead of starting
// another.
class TFormMain : public TForm {
    Q_OBJECT

public:
    // Opens the camera; null when it cannot.
    using CameraOpener = std::function<std::unique_ptr<FrameSource>()>;

    // Builds the window (FormCreate loads the animation frames into `display`). `display` is
    // the program's display object and outlives the window; `openCamera` is what On opens.
    // Throws FormError when the form description is broken.
    TFormMain(TM& display, CameraOpener openCamera, QWidget* owner = nullptr);

    ~TFormMain() override;

    // In the stopped state: reads Edit1's interval in milliseconds (100 when Edit1 holds no
    // integer) and has the camera opened, returning at once (opening). Once the camera is open,
    // Timer1 starts with that interval (running; following the source, Timer1 gets the interval
    // but the source's frames make the ticks); once it is known that there is none, the
    // window beeps and puts "CAM을 찾을 수 없습니다." in the caption, back in the stopped state.
    // Opening or running: does nothing.
    void StartCamera();
    // Opening or running: stops Timer1, then lets the camera go; it is released by its worker,
    // before this returns unless the worker is inside a call of the source (the open of a
    // camera still opening is kept for the next On, see above). No tick starts without it.
    // Stopped: does nothing.
    void StopCamera();
    // Whether the camera is being opened.
    bool cameraOpening() const;
    // What On opens from now on. Opening or running: the camera in use is let go and this one
    // opened in its place, the lamp black until it runs (lime then).
    void chooseCamera(CameraOpener openCamera);

    // The tracking options beyond the check boxes, all off at first: steady tracking (the
    // refine, adaptive, steady, occlusion and holdThrough options together) and the overlay on every mark;
    // readTickOptions tells them.
    void setSteadyTracking(bool value) { steadyTracking = value; }
    void setAllMarks(bool value) { allMarks = value; }

    // Following the source's frame rate, off at first: while on, a tick runs on each new frame
    // the camera's worker reads (a live source's own frames, a recording's due frames), at
    // most 60 a second, in place of Timer1; while off, Timer1 ticks as stored.
    void setFollowSource(bool value);
    bool followSource() const { return following; }

    // The clock the camera's worker paces recordings with and the age of frames is told by:
    // the steady clock unless changed; cameras opened from now on use it.
    void setClock(SourceReader::Clock value) { readerClock = std::move(value); }

    // The option switches as the hidden check boxes hold them, the overlay source chosen in
    // CBoxSource, and the tracking options above.
    TickOptions readTickOptions() const;

    // Shows the help window modally, owned by `owner`, and destroys it when it closes; the Help
    // button calls it. Until a help window is given there is nothing to show.
    std::function<void(QWidget* owner)> showHelp;

signals:
    // A tick has a frame and is about to run the vision tick on it: what the overlay shows may
    // still change.
    void tickStarting();
    // A tick drew a new picture: Display holds it at the frame's size. `tickMilliseconds` is
    // how long the vision tick took; `ageMilliseconds` the time from the frame's read to its
    // drawing.
    void frameShown(double tickMilliseconds, double ageMilliseconds);

public slots:
    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    // On: StartCamera; the lamp turns lime when the camera runs (at once if it already does).
    void ZemButton1Click(QObject* Sender);
    // Off: StopCamera; the lamp turns black.
    void ZemButton2Click(QObject* Sender);
    // Help: showHelp.
    void ZemButton3Click(QObject* Sender);
    // "start.jpg" from the working folder in the picture window titled "OpenCV1.0".
    void Button1Click(QObject* Sender);
    // "start.jpg" from the working folder drawn stretched into Image1.
    void Button2Click(QObject* Sender);
    // StartCamera and StopCamera, leaving the lamp as it is.
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    // One tick of the frame loop: the newest frame the camera's worker read and no tick has
    // shown, the vision tick with the options of the check boxes, the picture drawn stretched
    // into Image1 and Image1 repainted; the worker goes on reading meanwhile. A tick that
    // begins while another runs returns at once; without a camera, or without a new frame,
    // nothing changes; an exception ends the tick silently and the next one runs as usual.
    void Timer1Timer(QObject* Sender);

private:
    void tick();
    // What the worker of camera number `generation` found; answers of a camera since let go
    // are ignored, and the open kept for the next On is let go.
    void cameraAnswered(int generation, bool opened);
    // Timer1 runs while the camera runs and the source is not followed.
    void updateTimer();
    // A new frame was read while following: a tick now, or once 1/60 s has passed since the last.
    void followFrame();

    TM& Display;
    CameraOpener cameraOpener;
    bool timerBusy = false;
    bool opening = false;
    int cameraGeneration = 0;                 // counts the cameras asked for
    int openerGeneration = 0;                 // counts the openers chosen
    std::atomic<bool> following = false;      // read by the camera's worker too
    std::atomic<bool> followPending = false;  // a followFrame is queued for the window
    // The open left to finish by Off and the opener it runs.
    std::unique_ptr<SourceReader> pendingOpen;
    int pendingOpener = 0;
    bool running = false;  // the camera is open and read
    SourceReader::Clock readerClock;
    QElapsedTimer sinceFollowTick;
    QTimer followDelay;
    int tickInterval = 100;   // Timer1's interval once the camera opens
    bool lampOnOpen = false;  // On was pressed: the lamp turns lime once the camera opens
    bool steadyTracking = false;
    bool allMarks = false;

    TImage* Image1 = nullptr;
    TShape* ShapeOnOff = nullptr;
    TComboBox* CBoxSource = nullptr;
    TEdit* Edit1 = nullptr;
    TCheckBox* CBBinary = nullptr;
    TCheckBox* CBVFlip = nullptr;
    TCheckBox* CBLabeling = nullptr;
    TCheckBox* CBNoise = nullptr;
    TCheckBox* CBFindMark = nullptr;
    TCheckBox* CBMarkTracking = nullptr;
    TCheckBox* CBMV = nullptr;
    TTimer* Timer1 = nullptr;
};

}  // namespace camar
