/*
 * Runs the camera's life and the frame loop behind the main window. StartCamera hands the opener
 * to a SourceReader, whose worker reports back through queued calls, so the camera state is
 * changed on the window's thread. Once cameraAnswered sets running, ticks come from Timer1 or,
 * when following, from followFrame, and both go through Timer1Timer into tick. Generation numbers
 * tell the answers and pending opens of an earlier camera or opener from the present ones.
 */
#include "app/window/form_main.h"

#include "app/overlay_loading.h"
#include "app/window/mat_image.h"
#include "controls/control_classes.h"
#include "help/form_resources.h"
#include "platform/controls/picture_window.h"
#include "platform/forms/form_reader.h"
#include "sources/picture_file.h"
#include "vision/tick.h"

#include <QApplication>

#include <opencv2/imgcodecs.hpp>

#include <chrono>
#include <utility>

namespace camar {
namespace {

constexpr int kDefaultInterval = 100;
// The shortest time between two ticks while following the source: 60 ticks a second at most.
constexpr qint64 kFollowPeriodNs = 1000000000 / 60;
const char* const kStartPicture = "start.jpg";

// "start.jpg" from the working folder as stored (grey or colour); empty when it cannot be read
// or is above the frame limit.
cv::Mat loadStartPicture() {
    std::string error;
    return readPicture(kStartPicture, cv::IMREAD_ANYCOLOR, error);
}

}  // namespace

TFormMain::TFormMain(TM& display, CameraOpener openCamera, QWidget* owner)
    : TForm(owner), Display(display), cameraOpener(std::move(openCamera)) {
    initFormResources();
    registerControlClasses();
    // The controls looked up by name below exist only once the form has been read.
    ReadForm(QStringLiteral(":/forms/form_main.dfm"));
    Image1 = formChild<TImage>(this, QStringLiteral("Image1"));
    ShapeOnOff = formChild<TShape>(this, QStringLiteral("ShapeOnOff"));
    CBoxSource = formChild<TComboBox>(this, QStringLiteral("CBoxSource"));
    Edit1 = formChild<TEdit>(this, QStringLiteral("Edit1"));
    CBBinary = formChild<TCheckBox>(this, QStringLiteral("CBBinary"));
    CBVFlip = formChild<TCheckBox>(this, QStringLiteral("CBVFlip"));
    CBLabeling = formChild<TCheckBox>(this, QStringLiteral("CBLabeling"));
    CBNoise = formChild<TCheckBox>(this, QStringLiteral("CBNoise"));
    CBFindMark = formChild<TCheckBox>(this, QStringLiteral("CBFindMark"));
    CBMarkTracking = formChild<TCheckBox>(this, QStringLiteral("CBMarkTracking"));
    CBMV = formChild<TCheckBox>(this, QStringLiteral("CBMV"));
    Timer1 = formChild<TTimer>(this, QStringLiteral("Timer1"));
    followDelay.setSingleShot(true);
    connect(&followDelay, &QTimer::timeout, this, &TFormMain::followFrame);
}

TFormMain::~TFormMain() { StopCamera(); }

void TFormMain::FormCreate(QObject*) { loadAnimationFrames(Display); }

void TFormMain::FormClose(QObject*) { StopCamera(); }

void TFormMain::StartCamera() {
    if (Display.capture) return;
    bool isNumber = false;
    const int interval = Edit1->GetText().toInt(&isNumber);
    // The interval is read now but applied in cameraAnswered, so editing Edit1 while the camera
    // opens changes nothing. "250" gives 250, "abc" gives 100.
    tickInterval = isNumber ? interval : kDefaultInterval;
    Display.tracks.clear();  // marks followed on the last source are not on this one
    opening = true;
    // The kept open is used only if it runs the opener chosen now and can still be reclaimed;
    // otherwise it is dropped below and a new one is started.
    if (pendingOpen && pendingOpener == openerGeneration && pendingOpen->reclaim()) {
        // Its answers carry cameraGeneration still: no camera was asked for since.
        Display.capture = std::move(pendingOpen);
        return;
    }
    pendingOpen.reset();
    // The hooks capture this number by value, so a late call from an older camera no longer
    // matches cameraGeneration.
    const int generation = ++cameraGeneration;
    SourceReader::Hooks hooks;
    hooks.opened = [this, generation](bool opened) {
        QMetaObject::invokeMethod(
            this, [this, generation, opened] { cameraAnswered(generation, opened); }, Qt::QueuedConnection);
    };
    // One call at most waits in the window's queue: frames read while it waits are shown by it.
    hooks.newFrame = [this, generation] {
        // Runs on the worker's thread, hence the atomics. While not following, the test stops
        // before the exchange and leaves the flag alone.
        if (!following || followPending.exchange(true)) return;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                // Cleared before the tick, so a frame read during it can queue the next call, and
                // cleared for an outdated camera too, or no later frame could queue one.
                followPending = false;
                if (generation == cameraGeneration) followFrame();
            },
            Qt::QueuedConnection);
    };
    hooks.clock = readerClock;
    Display.capture = std::make_unique<SourceReader>(cameraOpener, std::move(hooks), Display.workers);
}

void TFormMain::cameraAnswered(int generation, bool opened) {
    // The generation still matches after Off, because only a new open raises it; testing opening
    // drops the answer in that case.
    if (generation != cameraGeneration || !opening) return;
    opening = false;
    if (opened) {
        running = true;
        Timer1->SetInterval(tickInterval);
        updateTimer();
        if (lampOnOpen) ShapeOnOff->GetBrush()->SetColor(clLime);
    } else {
        // StartCamera does nothing while a capture exists, so it has to go before On can try
        // again.
        Display.capture.reset();
        QApplication::beep();
        SetCaption(tr("CAM을 찾을 수 없습니다."));
    }
    lampOnOpen = false;
}

void TFormMain::StopCamera() {
    // Remembered before the flag is cleared, as it decides below whether the open is kept or the
    // reader destroyed.
    const bool wasOpening = opening;
    opening = false;
    lampOnOpen = false;
    running = false;
    followDelay.stop();
    if (!Display.capture) return;
    // Ticks are stopped before the capture goes.
    Timer1->SetEnabled(false);
    if (wasOpening) {
        Display.capture->abandon();
        pendingOpen = std::move(Display.capture);
        pendingOpener = openerGeneration;
    } else {
        Display.capture.reset();
    }
}

void TFormMain::updateTimer() { Timer1->SetEnabled(running && !following); }

void TFormMain::setFollowSource(bool value) {
    following = value;
    updateTimer();
}

void TFormMain::followFrame() {
    if (!following || !running) return;
    const qint64 since = sinceFollowTick.isValid() ? sinceFollowTick.nsecsElapsed() : kFollowPeriodNs;
    if (since < kFollowPeriodNs) {
        // Rounded up to whole milliseconds: 10 ms after the last tick 6666666 ns remain, which
        // makes 7 ms; 6 ms would fire before the period is over. A delay already running is left
        // alone, so further frames do not push the tick back.
        if (!followDelay.isActive()) followDelay.start(static_cast<int>((kFollowPeriodNs - since + 999999) / 1000000));
        return;
    }
    sinceFollowTick.start();
    Timer1Timer(this);
}

bool TFormMain::cameraOpening() const { return opening; }

void TFormMain::chooseCamera(CameraOpener openCamera) {
    const bool inUse = Display.capture != nullptr;
    // Stopped before the opener changes: an open left pending is of the old one.
    if (inUse) StopCamera();
    cameraOpener = std::move(openCamera);
    // Makes a pending open of the old opener fail the comparison in StartCamera, even if the
    // camera was stopped when the opener changed.
    ++openerGeneration;
    if (!inUse) return;
    ShapeOnOff->GetBrush()->SetColor(clBlack);
    StartCamera();
    // Set after StartCamera because StopCamera has cleared it. The camera's answer comes as a
    // queued call, so it cannot run before this line.
    lampOnOpen = true;
}

TickOptions TFormMain::readTickOptions() const {
    TickOptions options;
    options.CBBinary = CBBinary->GetChecked();
    options.CBVFlip = CBVFlip->GetChecked();
    options.CBLabeling = CBLabeling->GetChecked();
    options.CBNoise = CBNoise->GetChecked();
    options.CBFindMark = CBFindMark->GetChecked();
    options.CBMarkTracking = CBMarkTracking->GetChecked();
    options.CBMV = CBMV->GetChecked();
    options.CBoxSource = CBoxSource->GetItemIndex();
    options.refine = options.adaptive = options.steady = options.occlusion = options.holdThrough = steadyTracking;
    options.allMarks = allMarks;
    return options;
}

void TFormMain::ZemButton1Click(QObject*) {
    StartCamera();
    if (running) {
        ShapeOnOff->GetBrush()->SetColor(clLime);
    } else if (opening) {
        // Also covers an open started earlier without the lamp, as by Button3: pressing On then
        // asks for the lamp as well.
        lampOnOpen = true;
    }
}

void TFormMain::ZemButton2Click(QObject*) {
    StopCamera();
    ShapeOnOff->GetBrush()->SetColor(clBlack);
}

void TFormMain::ZemButton3Click(QObject*) {
    if (showHelp) showHelp(this);
}

void TFormMain::Button1Click(QObject*) {
    const cv::Mat picture = loadStartPicture();
    if (picture.empty()) return;
    // copy() gives the window pixels of its own, since `picture` ends with this handler.
    PictureWindow::Show(QStringLiteral("OpenCV1.0"), viewOfMat(picture).copy());
}

void TFormMain::Button2Click(QObject*) {
    const cv::Mat picture = loadStartPicture();
    if (picture.empty()) return;
    CvvImage shown;
    shown.CopyOf(picture, -1);
    shown.DrawToHDC(Image1->Canvas(), Image1->rect());
}

void TFormMain::Button3Click(QObject*) { StartCamera(); }

void TFormMain::Button4Click(QObject*) { StopCamera(); }

void TFormMain::Timer1Timer(QObject*) {
    // A slot of the tick's signals may run an event loop in which Timer1 fires again; the flag
    // keeps that tick from starting inside this one. The catch below makes sure it is reset.
    if (timerBusy) return;
    timerBusy = true;
    if (Display.capture) {
        try {
            tick();
        } catch (...) {
            // A failed tick shows nothing new; the next one starts afresh.
        }
    }
    timerBusy = false;
}

void TFormMain::tick() {
    std::optional<ReaderFrame> taken = Display.capture->takeFrame();
    if (!taken) return;
    cv::Mat& frame = taken->image;
    const QRect viewRect = Image1->rect();
    // Emitted before the options are read and the clock is started, so changes made by its slots
    // count for this frame and their time is not measured.
    emit tickStarting();
    QElapsedTimer tickClock;
    tickClock.start();
    const TickResult result = runTick(frame, readTickOptions(), Display);
    const double tickMilliseconds = static_cast<double>(tickClock.nsecsElapsed()) / 1e6;
    // Nothing drawn leaves the last picture on screen, and frameShown is not emitted.
    if (!result.drawn) return;
    Display.CopyOf(result.display, -1);
    Display.DrawToHDC(Image1->Canvas(), viewRect);
    Image1->update();
    // The age has to be taken on the clock that stamped readAt, so a clock given by setClock is
    // used here too.
    const auto now = readerClock ? readerClock() : std::chrono::steady_clock::now();
    emit frameShown(tickMilliseconds, std::chrono::duration<double, std::milli>(now - taken->readAt).count());
}

}  // namespace camar
