#include "app/window/form_main.h"
#include "app/overlay_loading.h"
#include "app/window/driven_source.h"
#include "app/window/form_main_driving.h"
#include "app/window/mat_image.h"
#include "app/window/test_clock.h"
#include "controls/zem_button.h"
#include "help/form_help.h"
#include "platform/controls/picture_window.h"
#include "platform/forms/form_reader.h"
#include "platform/graphics/bitmap.h"
#include "sources/demo_camera.h"
#include "support/temp_folder.h"
#include "vision/tick.h"

#include "support/qt_test_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace camar {
namespace {

// What a scripted camera was asked to do; it outlives the camera, which the window owns. The
// camera is opened and read on its worker's thread.
struct CameraLog {
    std::atomic<int> opens = 0;
    std::atomic<int> grabs = 0;
    std::atomic<int> queries = 0;
    std::atomic<int> releases = 0;
};

// Counts what happened on another thread, for the test to wait on.
class Signal {
public:
    void set() {
        const std::lock_guard lock(mutex);
        ++count;
        changed.notify_all();
    }
    void wait(int times = 1) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return count >= times; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
};

// Where a source that does not answer waits: it says it has arrived, then waits until the test
// lets it go.
struct Gate {
    Signal arrived;
    Signal opened;
    void pass() {
        arrived.set();
        opened.wait();
    }
};

// A camera that hands out copies of one picture for a number of frames, then nothing, as a
// camera does that is unplugged. A query can be made to throw.
class ScriptedCamera : public FrameSource {
public:
    ScriptedCamera(CameraLog& cameraLog, cv::Mat still, int frameCount)
        : log(cameraLog), picture(std::move(still)), left(frameCount) {}

    bool grab() override {
        ++log.grabs;
        return left > 0;
    }
    bool query(cv::Mat& frame) override {
        ++log.queries;
        if (log.queries == throwOnQuery) throw std::runtime_error("the camera failed");
        frame.release();
        if (left <= 0) return false;
        --left;
        picture.copyTo(frame);
        return true;
    }
    void release() override {
        ++log.releases;
        left = 0;
    }

    int throwOnQuery = 0;  // the query, counting from 1, that throws; 0 for none

private:
    CameraLog& log;
    cv::Mat picture;
    int left;
};

const cv::Scalar kFrameColour(30, 60, 90);  // B, G, R

cv::Mat plainFrame() { return cv::Mat(480, 640, CV_8UC3, kFrameColour); }

class FormMainTest : public ::testing::Test {
protected:
    // What On opens: set by each test; null means no camera.
    std::function<std::unique_ptr<FrameSource>()> camera;

    // On opens `source`, once.
    void useCamera(std::unique_ptr<FrameSource> source) {
        auto handOut = std::make_shared<std::unique_ptr<FrameSource>>(std::move(source));
        camera = [handOut] { return std::move(*handOut); };
    }
    // On opens a camera of `frames` plain frames that logs into `log`.
    ScriptedCamera* useScriptedCamera(int frames) {
        auto scripted = std::make_unique<ScriptedCamera>(log, plainFrame(), frames);
        ScriptedCamera* kept = scripted.get();
        useCamera(std::move(scripted));
        return kept;
    }

    template <class T>
    T* control(const char* name) {
        return formChild<T>(&form, QString::fromLatin1(name));
    }
    // Presses a button and waits until the camera's worker has answered and is between calls
    // of the camera.
    void click(const char* button) {
        clickAtOnce(button);
        settle();
    }
    // Presses a button: a picture button with the mouse, as the user does (the window shows
    // for that), a button of the hidden panel directly.
    void clickAtOnce(const char* button) {
        if (auto* picture = form.findChild<TZemButton*>(QString::fromLatin1(button))) {
            form.show();
            QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
        } else {
            control<TButton>(button)->Click();
        }
    }
    void waitForAnswer() { test::waitForCameraAnswer(form); }
    void settle() { test::settleCamera(form, display); }
    void tick() { test::tickOnce(form, display); }
    TColor lamp() { return control<TShape>("ShapeOnOff")->GetBrush()->GetColor(); }
    bool running() { return control<TTimer>("Timer1")->GetEnabled(); }
    // The picture Image1 shows, or a null image when it shows none.
    QImage shown() {
        TPicture* picture = control<TImage>("Image1")->GetPicture();
        return picture->Empty() ? QImage() : picture->Bitmap()->Image();
    }

    // The camera's worker paces the demo camera and recordings by a clock the test moves.
    void useTestClock() { form.setClock(time.clock()); }
    void advanceClock() { time.advance(); }

    test::TestClock time;
    CameraLog log;
    const test::TempFolder folder;
    const test::WorkingFolder here{folder.get()};
    TM display;
    TFormMain form{display, [this]() -> std::unique_ptr<FrameSource> {
                       ++log.opens;
                       return camera ? camera() : nullptr;
                   }};
};

TEST_F(FormMainTest, StartsStoppedWithTheAnimationLoaded) {
    for (const cv::Mat& frame : display.frames) {
        EXPECT_EQ(frame.size(), cv::Size(176, 176));
        EXPECT_EQ(frame.type(), CV_8UC3);
    }
    EXPECT_EQ(display.frameNo, 0);
    EXPECT_FALSE(display.capture);
    EXPECT_FALSE(running());
    EXPECT_EQ(control<TTimer>("Timer1")->GetInterval(), 100);
    EXPECT_EQ(lamp(), clBlack);
    EXPECT_EQ(form.GetCaption(), QStringLiteral("CAM영상 증강현실  Ver1.0"));
}

TEST_F(FormMainTest, WithoutACameraOnBeepsSaysSoAndStaysStopped) {
    control<TShape>("ShapeOnOff")->GetBrush()->SetColor(clLime);
    click("ZemButton1");
    EXPECT_EQ(form.GetCaption(), QStringLiteral("CAM을 찾을 수 없습니다."));
    EXPECT_FALSE(display.capture);
    EXPECT_FALSE(running());
    EXPECT_EQ(lamp(), clLime) << "the lamp stays as it was";

    click("ZemButton1");
    EXPECT_EQ(log.opens, 2) << "On tries again";
    useScriptedCamera(10);
    click("ZemButton1");
    EXPECT_TRUE(running());
}

TEST_F(FormMainTest, ACameraThatThrowsWhileOpeningIsNoCamera) {
    camera = []() -> std::unique_ptr<FrameSource> { throw std::runtime_error("no such device"); };
    click("ZemButton1");
    EXPECT_EQ(form.GetCaption(), QStringLiteral("CAM을 찾을 수 없습니다."));
    EXPECT_FALSE(display.capture);
    EXPECT_FALSE(running());
}

// A camera that does not answer while it opens (a stream that never sends a byte) leaves the
// window answering: On returns while it opens, Off and closing let it go at once, and it is
// released once it does answer, without a word to the window. On again while it still opens
// takes that open up rather than queueing another behind it.
TEST_F(FormMainTest, ACameraHangingInItsOpenHoldsNothingUp) {
    Gate gate;
    Signal released;
    struct NotifyingCamera : ScriptedCamera {
        using ScriptedCamera::ScriptedCamera;
        Signal* onRelease = nullptr;
        void release() override {
            ScriptedCamera::release();
            onRelease->set();
        }
    };
    camera = [&] {
        gate.pass();
        auto late = std::make_unique<NotifyingCamera>(log, plainFrame(), 10);
        late->onRelease = &released;
        return late;
    };
    clickAtOnce("ZemButton1");
    gate.arrived.wait();
    EXPECT_TRUE(form.cameraOpening());
    EXPECT_FALSE(running());
    EXPECT_EQ(lamp(), clBlack);
    emit control<TTimer>("Timer1")->OnTimer(nullptr);  // nothing to show, and it returns
    EXPECT_TRUE(shown().isNull());

    bool eventsRan = false;
    QTimer::singleShot(0, [&] { eventsRan = true; });
    while (!eventsRan) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    clickAtOnce("ZemButton2");
    EXPECT_FALSE(form.cameraOpening());
    EXPECT_FALSE(display.capture);
    clickAtOnce("ZemButton1");
    form.show();
    form.close();
    EXPECT_FALSE(form.cameraOpening());
    EXPECT_FALSE(display.capture);

    gate.opened.set();
    released.wait();
    EXPECT_EQ(log.opens, 1) << "the second On took up the open still pending";
    QCoreApplication::processEvents();
    EXPECT_FALSE(running());
    EXPECT_EQ(lamp(), clBlack);
    EXPECT_EQ(form.GetCaption(), QStringLiteral("CAM영상 증강현실  Ver1.0"));
}

// A slow opener that holds one lock for all opens, as FFmpeg's does: On and Off pressed again and
// again while it waits start no second open, so nothing queues up behind the lock, and the one
// open left when it answers is released.
TEST_F(FormMainTest, OnAndOffAgainAndAgainWhileASourceOpensQueueNoOpens) {
    Gate gate;
    std::mutex openLock;
    // Releases are counted in the fixture's log, which outlives every camera the window owns
    // (the last one is released as the window goes, after this body).
    camera = [&] {
        const std::lock_guard lock(openLock);
        gate.pass();
        return std::make_unique<ScriptedCamera>(log, plainFrame(), 10);
    };
    for (int n = 0; n < 200; ++n) {
        clickAtOnce("ZemButton1");
        clickAtOnce("ZemButton2");
    }
    gate.arrived.wait();
    EXPECT_EQ(display.workers.held(), 0u) << "no worker was let go while it waited";
    gate.opened.set();
    while (log.releases == 0) QCoreApplication::processEvents();
    EXPECT_EQ(log.opens, 1);
    EXPECT_FALSE(display.capture);

    clickAtOnce("ZemButton1");
    gate.arrived.wait(2);
    waitForAnswer();
    EXPECT_TRUE(running()) << "On after the open was over opens anew";
    EXPECT_EQ(log.opens, 2);
}

// The same for a camera that opens and then hangs in a read: the ticks show nothing new and
// return, Off answers at once, and On opens a new camera while the old one is still stuck.
TEST_F(FormMainTest, ACameraHangingInARead) {
    Gate gate;
    Signal released;
    struct HangingCamera : FrameSource {
        Gate* gate = nullptr;
        Signal* onRelease = nullptr;
        bool grab() override { return true; }
        bool query(cv::Mat&) override {
            gate->pass();
            return false;
        }
        void release() override { onRelease->set(); }
    };
    auto hanging = std::make_unique<HangingCamera>();
    hanging->gate = &gate;
    hanging->onRelease = &released;
    useCamera(std::move(hanging));
    clickAtOnce("ZemButton1");
    gate.arrived.wait();
    waitForAnswer();
    EXPECT_TRUE(running());
    EXPECT_EQ(lamp(), clLime);
    for (int n = 0; n < 3; ++n) emit control<TTimer>("Timer1")->OnTimer(nullptr);
    EXPECT_TRUE(shown().isNull());

    clickAtOnce("ZemButton2");
    EXPECT_FALSE(running());
    EXPECT_FALSE(display.capture);
    EXPECT_EQ(lamp(), clBlack);

    useScriptedCamera(10);
    click("ZemButton1");
    tick();
    EXPECT_EQ(test::pixelAt(shown(), 320, 240), rgbColor(90, 60, 30));

    gate.opened.set();
    released.wait();
    EXPECT_TRUE(running()) << "the old camera's end is not the new one's";
}

TEST_F(FormMainTest, OnWithTheDemoShowsTheFrameWithTheOverlay) {
    camera = [] { return std::make_unique<DemoCamera>(); };
    useTestClock();
    click("ZemButton1");
    ASSERT_TRUE(running());
    EXPECT_EQ(control<TTimer>("Timer1")->GetInterval(), 66);
    EXPECT_EQ(lamp(), clLime);

    // The same camera and overlay outside the window give the picture Image1 must show.
    DemoCamera twin;
    OverlayState twinOverlay;
    ASSERT_TRUE(loadAnimationFrames(twinOverlay));
    TickResult expected;
    cv::Mat frame;
    for (int n = 0; n < 10; ++n) {
        tick();
        ASSERT_TRUE(twin.query(frame));
        expected = runTick(frame, TickOptions{}, twinOverlay);
        advanceClock();  // the demo camera plays in real time: its next frame a period later
    }
    ASSERT_TRUE(expected.mark && expected.mark->ordered) << "the mark is in view with the overlay on it";
    EXPECT_EQ(display.frameNo, twinOverlay.frameNo);
    EXPECT_GT(display.frameNo, 0);
    EXPECT_TRUE(shown() == viewOfMat(expected.display).convertToFormat(shown().format()));
}

TEST_F(FormMainTest, OnTwiceOpensOnceAndKeepsTheInterval) {
    useScriptedCamera(10);
    click("ZemButton1");
    control<TEdit>("Edit1")->SetText(QStringLiteral("200"));
    click("ZemButton1");
    EXPECT_EQ(log.opens, 1);
    EXPECT_EQ(control<TTimer>("Timer1")->GetInterval(), 66);
    EXPECT_EQ(lamp(), clLime);
}

TEST_F(FormMainTest, TheIntervalIsEditOnesNumberOrAHundred) {
    const std::pair<const char*, int> cases[] = {
        {"66", 66}, {"250", 250}, {"abc", 100}, {"", 100}, {"6.5", 100},
    };
    for (const auto& [text, interval] : cases) {
        useScriptedCamera(10);
        control<TEdit>("Edit1")->SetText(QString::fromLatin1(text));
        click("Button3");
        EXPECT_EQ(control<TTimer>("Timer1")->GetInterval(), interval) << text;
        click("Button4");
    }
}

TEST_F(FormMainTest, OffWhileStoppedOnlyBlackensTheLamp) {
    control<TShape>("ShapeOnOff")->GetBrush()->SetColor(clLime);
    click("ZemButton2");
    EXPECT_EQ(lamp(), clBlack);
    EXPECT_EQ(log.opens, 0);
    EXPECT_FALSE(running());
}

TEST_F(FormMainTest, OffStopsTheTimerThenReleasesTheCamera) {
    // A camera that notes whether the timer still ran when it was released (by its worker,
    // while Off waits for it: the worker was between calls).
    struct ReleaseProbe : FrameSource {
        std::function<void()> onRelease;
        bool grab() override { return false; }
        bool query(cv::Mat&) override { return false; }
        void release() override { onRelease(); }
    };
    auto probe = std::make_unique<ReleaseProbe>();
    bool timerRanAtRelease = true;
    probe->onRelease = [&] { timerRanAtRelease = running(); };
    useCamera(std::move(probe));
    click("ZemButton1");
    EXPECT_TRUE(running());
    click("ZemButton2");
    EXPECT_FALSE(timerRanAtRelease) << "no tick can start once the camera is gone";
    EXPECT_FALSE(display.capture);
    EXPECT_FALSE(running());
    EXPECT_EQ(lamp(), clBlack);
}

TEST_F(FormMainTest, TheHiddenButtonsStartAndStopLeavingTheLamp) {
    useScriptedCamera(10);
    click("Button3");
    EXPECT_TRUE(running());
    EXPECT_EQ(lamp(), clBlack);
    click("Button4");
    EXPECT_FALSE(running());
    EXPECT_EQ(log.releases, 1);
    EXPECT_EQ(lamp(), clBlack);
}

TEST_F(FormMainTest, ClosingWhileRunningReleasesTheCamera) {
    useScriptedCamera(10);
    click("ZemButton1");
    form.show();
    form.close();
    EXPECT_EQ(log.releases, 1);
    EXPECT_FALSE(display.capture);
    EXPECT_FALSE(running());
}

TEST_F(FormMainTest, ATickShowsTheFrameStretchedIntoImageOne) {
    useScriptedCamera(10);
    click("ZemButton1");
    EXPECT_EQ(log.queries, 11) << "a live camera is read continuously, beside the ticks, until it gives none";
    EXPECT_EQ(log.grabs, 0);
    tick();
    const QImage picture = shown();
    ASSERT_EQ(picture.size(), QSize(640, 480));
    EXPECT_EQ(test::pixelAt(picture, 0, 0), rgbColor(90, 60, 30));
    EXPECT_EQ(test::pixelAt(picture, 639, 479), rgbColor(90, 60, 30));
}

TEST_F(FormMainTest, ATickThatBeginsInsideAnotherReturnsAtOnce) {
    test::Drive drive;
    drive.frameOf = [](long long) { return plainFrame(); };
    camera = [&] { return std::make_unique<test::DrivenSource>(drive); };
    clickAtOnce("ZemButton1");
    waitForAnswer();
    int framesShown = 0;
    QObject::connect(&form, &TFormMain::frameShown, [&] { ++framesShown; });
    // A frame made and read: a read waits for the next once it has kept it.
    const auto newFrame = [&] {
        const int reads = drive.readCount();
        drive.make();
        drive.waitForReads(reads + 1);
    };
    drive.waitForReads(1);
    newFrame();
    // A tick nested in the drawing of the outer one, with a fresh frame ready for it.
    TPicture* picture = control<TImage>("Image1")->GetPicture();
    const TNotifyEvent repaint = picture->OnChange;
    int nested = 0;
    picture->OnChange = [&](QObject* sender) {
        repaint(sender);
        if (nested++ == 0) {
            newFrame();
            form.Timer1Timer(nullptr);
        }
    };
    form.Timer1Timer(nullptr);
    EXPECT_GT(nested, 0);
    EXPECT_EQ(framesShown, 1) << "the nested tick showed nothing";
    picture->OnChange = repaint;
    form.Timer1Timer(nullptr);
    EXPECT_EQ(framesShown, 2) << "the flag is clear again: the fresh frame is shown";
    drive.fail();
    settle();
    click("ZemButton2");
}

TEST_F(FormMainTest, AnExceptionEndsOnlyItsOwnTick) {
    useScriptedCamera(10);
    click("ZemButton1");
    bool throwOnce = true;
    QObject::connect(&form, &TFormMain::tickStarting, [&] {
        if (std::exchange(throwOnce, false)) throw std::runtime_error("the overlay failed");
    });
    tick();
    EXPECT_TRUE(shown().isNull());
    useScriptedCamera(10);
    click("ZemButton2");
    click("ZemButton1");
    tick();
    EXPECT_EQ(test::pixelAt(shown(), 320, 240), rgbColor(90, 60, 30));
    EXPECT_TRUE(running());
}

// A read that throws counts as a failed read: the camera gives no more frames, the window runs on.
TEST_F(FormMainTest, ACameraThatThrowsInARead) {
    ScriptedCamera* scripted = useScriptedCamera(10);
    scripted->throwOnQuery = 1;
    click("ZemButton1");
    tick();
    EXPECT_TRUE(shown().isNull());
    EXPECT_EQ(log.queries, 1);
    EXPECT_TRUE(running());
}

TEST_F(FormMainTest, ACameraThatStopsGivingFramesLeavesTheLastPictureAndOffWorks) {
    useScriptedCamera(2);
    click("ZemButton1");
    for (int n = 0; n < 5; ++n) tick();
    EXPECT_EQ(log.queries, 3) << "both frames read, then the one that was not there";
    EXPECT_EQ(test::pixelAt(shown(), 320, 240), rgbColor(90, 60, 30));
    EXPECT_TRUE(running());
    click("ZemButton2");
    EXPECT_EQ(log.releases, 1);
    EXPECT_FALSE(running());
    tick();
    EXPECT_EQ(log.queries, 3) << "a tick without a camera does nothing";
}

TEST_F(FormMainTest, TheOptionsAreTheCheckBoxesAndTheSourceBox) {
    const TickOptions stored = form.readTickOptions();
    EXPECT_TRUE(stored.CBBinary && !stored.CBVFlip && stored.CBLabeling && stored.CBNoise && stored.CBFindMark &&
                stored.CBMarkTracking && stored.CBMV);
    EXPECT_EQ(stored.CBoxSource, 0);

    const std::pair<const char*, bool TickOptions::*> boxes[] = {
        {"CBBinary", &TickOptions::CBBinary},
        {"CBVFlip", &TickOptions::CBVFlip},
        {"CBLabeling", &TickOptions::CBLabeling},
        {"CBNoise", &TickOptions::CBNoise},
        {"CBFindMark", &TickOptions::CBFindMark},
        {"CBMarkTracking", &TickOptions::CBMarkTracking},
        {"CBMV", &TickOptions::CBMV},
    };
    for (const auto& [name, field] : boxes) {
        auto* box = control<TCheckBox>(name);
        box->SetChecked(!box->GetChecked());
        EXPECT_EQ(form.readTickOptions().*field, !(stored.*field)) << name;
        box->SetChecked(!box->GetChecked());
    }
    control<TComboBox>("CBoxSource")->SetItemIndex(1);
    EXPECT_EQ(form.readTickOptions().CBoxSource, 1);
}

TEST_F(FormMainTest, TheStartPictureInItsOwnWindowAndInImageOne) {
    click("Button1");
    click("Button2");
    EXPECT_EQ(PictureWindow::Find(QStringLiteral("OpenCV1.0")), nullptr) << "no start.jpg: nothing happens";
    EXPECT_TRUE(shown().isNull());

    cv::Mat start(240, 320, CV_8UC3, cv::Scalar(0, 0, 255));
    start(cv::Rect(160, 0, 160, 240)).setTo(cv::Scalar(255, 0, 0));
    cv::imwrite("start.png", start);
    std::filesystem::rename("start.png", "start.jpg");  // lossless pixels under the program's name
    click("Button1");
    PictureWindow* window = PictureWindow::Find(QStringLiteral("OpenCV1.0"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Picture().size(), QSize(320, 240));
    EXPECT_EQ(test::pixelAt(window->Picture(), 10, 10), clRed);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    click("Button2");
    const QImage picture = shown();
    ASSERT_EQ(picture.size(), QSize(640, 480));
    EXPECT_EQ(test::pixelAt(picture, 319, 479), clRed);
    EXPECT_EQ(test::pixelAt(picture, 320, 0), clBlue);
}

TEST_F(FormMainTest, HelpShowsTheHelpWindowOwnedByTheMainWindow) {
    click("ZemButton3");  // nothing to show yet
    QWidget* owner = nullptr;
    form.showHelp = [&](QWidget* o) { owner = o; };
    click("ZemButton3");
    EXPECT_EQ(owner, &form);
}

// Once `ready` holds while a help window is shown modally, runs `inspect` on that window and
// closes it. A single-shot timer looks again until then.
void closeHelpWhen(const std::function<bool()>& ready, const std::function<void(TFormHelp*)>& inspect) {
    QTimer::singleShot(5, [=] {
        auto* help = qobject_cast<TFormHelp*>(QApplication::activeModalWidget());
        if (help == nullptr || !ready()) {
            closeHelpWhen(ready, inspect);
            return;
        }
        inspect(help);
        help->close();
    });
}

TEST_F(FormMainTest, HelpTwiceShowsTwoWindowsOneAfterTheOther) {
    form.showHelp = showHelpWindow;
    std::vector<QPointer<TFormHelp>> shownWindows;
    const auto inspect = [&](TFormHelp* help) {
        shownWindows.emplace_back(help);
        EXPECT_EQ(help->parentWidget(), &form);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(form.findChildren<TFormHelp*>().size(), 1u) << "never two at once";
    };
    for (int press = 1; press <= 2; ++press) {
        closeHelpWhen([] { return true; }, inspect);
        click("ZemButton3");
        ASSERT_EQ(shownWindows.size(), std::size_t(press)) << "Help returns once its window is closed";
        EXPECT_TRUE(shownWindows.back().isNull()) << "and the window is destroyed";
    }
    EXPECT_TRUE(form.findChildren<TFormHelp*>().empty());
}

TEST_F(FormMainTest, TheCameraPictureKeepsUpdatingBehindTheHelpWindow) {
    camera = [] { return std::make_unique<DemoCamera>(cv::Size(160, 120)); };
    click("ZemButton1");
    ASSERT_TRUE(running());
    form.showHelp = showHelpWindow;
    int framesShown = 0;
    QObject::connect(&form, &TFormMain::frameShown, [&] { ++framesShown; });
    closeHelpWhen([&] { return framesShown >= 3; }, [](TFormHelp*) {});
    click("ZemButton3");
    EXPECT_GE(framesShown, 3);
    EXPECT_TRUE(running());
}

// Thousands of ticks on the demo camera: the heap in use does not grow (the sanitizer build
// adds its leak check at exit). OpenCV's pool runs on two threads meanwhile: each of its worker
// threads keeps buffers of its own from the first part of a call it runs, and on a machine with
// many cores its threads come to their first parts over thousands of frames.
TEST_F(FormMainTest, ThousandsOfTicksHoldNoMoreMemory) {
    const int threads = cv::getNumThreads();
    cv::setNumThreads(std::min(threads, 2));
    camera = [] { return std::make_unique<DemoCamera>(cv::Size(320, 240)); };
    useTestClock();
    click("ZemButton1");
    ASSERT_TRUE(running());
    const auto nextTick = [&] {
        advanceClock();
        tick();
    };
    for (int n = 0; n < 100; ++n) nextTick();
    const std::size_t before = mallinfo2().uordblks;
    for (int n = 0; n < 2000; ++n) nextTick();
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_LE(after, before + 64 * 1024) << before << " -> " << after << " bytes";
    EXPECT_GT(display.frameNo, 0);
    click("ZemButton2");
    cv::setNumThreads(threads);
}

}  // namespace
}  // namespace camar
