/*
 * Drives the main window's menu by triggering its entries by name, then checks the window, the
 * display, the stored settings and the messages over the video. The fixture builds all of these on
 * a settings file in a temporary folder, and answers the file question, the device search and the
 * opening of sources itself. A test with a camera chooses a source, presses On, waits until the
 * camera has answered, and then ticks by hand. Building the window again on the same settings
 * plays the next start of the program, which shows what is remembered. The tests without the
 * fixture check the picture's fit, the file naming and the looping video directly.
 */
#include "app/window/form_main_menu.h"
#include "app/language.h"
#include "app/window/form_main_driving.h"
#include "app/window/media_paths.h"
#include "app/window/test_clock.h"
#include "app/window/video_hud.h"
#include "help/form_help.h"
#include "sources/demo_camera.h"
#include "sources/looping_video.h"
#include "support/temp_folder.h"

#include "support/qt_printers.h"
#include "support/qt_test_support.h"

#include <QContextMenuEvent>
#include <QTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <fstream>

namespace camar {
namespace {

// A video of `colours.size()` frames of 64 x 48, each filled with one colour (B, G, R), losslessly
// enough to tell the frames apart.
void writeVideo(const std::filesystem::path& path, const std::vector<cv::Scalar>& colours) {
    // Motion JPEG codes each frame by itself, so no colour bleeds in from the frame before. Size
    // takes the width first, while the Mat below takes its rows first: both mean 64 wide and 48
    // high.
    cv::VideoWriter writer(path.string(), cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 15,
                           cv::Size(64, 48));
    // A fatal assertion ends only this helper. The calling test goes on, and fails where it tries
    // to use the file.
    ASSERT_TRUE(writer.isOpened());
    // The writer finishes the file when it goes out of scope, so callers can open the video as
    // soon as this returns.
    for (const cv::Scalar& colour : colours) writer.write(cv::Mat(48, 64, CV_8UC3, colour));
}

// The colour of a picture's centre, each channel rounded to tens (JPEG frames are not exact).
cv::Vec3b centreColour(const cv::Mat& picture) {
    cv::Vec3b colour = picture.at<cv::Vec3b>(picture.rows / 2, picture.cols / 2);
    // For example 197 becomes 19.7, then 20, then 200, so a channel may be off by a few steps and
    // still compare equal. 255 would round to 260 and is held at 255, which is why the tests use
    // colours that are multiples of ten.
    for (int c = 0; c < 3; ++c) colour[c] = cv::saturate_cast<uchar>(std::lround(colour[c] / 10.0) * 10);
    return colour;
}

// What outlives a rebuild is what a test can compare across starts: the settings, the counts in
// opened, the devices and the chosen file. Display, window and menu are new after each rebuild, so
// pointers to entries or controls taken before it must not be used afterwards.
class FormMainMenuTest : public ::testing::Test {
protected:
    FormMainMenuTest() { rebuild(); }

    // A new window and menu on the same settings, as at the next start of the program.
    void rebuild(const std::string& startSource = "0", bool startSourceGiven = false) {
        // Taken down in the reverse order of building: the menu was given the window and the
        // display, and the window was given the display. Replacing the display first would leave
        // them with one that is gone.
        menu.reset();
        form.reset();
        display = std::make_unique<TM>();
        form = std::make_unique<TFormMain>(*display, openSource(startSource));
        form->setClock(time.clock());
        const FormMainMenu::SourceOpener opener = [this](const std::string& name) { return openSource(name); };
        menu = std::make_unique<FormMainMenu>(*form, *display, opener, settings, startSource, startSourceGiven);
        // These are set once the menu's constructor has run, so what the constructor restores from
        // the settings cannot use them. The lambdas read fileToChoose and devices at each call, so
        // a test changes the answer by assigning the member.
        menu->picturesFolder = QString::fromStdString((folder / "Pictures").string());
        menu->videosFolder = QString::fromStdString((folder / "Videos").string());
        menu->askFileName = [this](const QString&, const QString&) { return fileToChoose; };
        menu->findDevices = [this] { return devices; };
    }

    // The demo camera at 160 x 120 for "demo", nothing for anything else: no camera here.
    TFormMain::CameraOpener openSource(const std::string& name) {
        // The count goes up when the opener runs, not when it is made, so it tells how often a
        // source was really opened. Tests call settleCamera before they read it. Reading a name
        // that was never opened gives 0.
        return [this, name]() -> std::unique_ptr<FrameSource> {
            ++opened[name];
            if (name == "demo") return std::make_unique<DemoCamera>(cv::Size(160, 120));
            return nullptr;
        };
    }

    // Returns a value, so it cannot use a fatal assertion; the unknown name is at least reported
    // before the caller uses the null pointer.
    QAction* entry(const char* name) {
        QAction* found = menu->entry(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    template <class T>
    T* control(const char* name) {
        return formChild<T>(form.get(), QString::fromLatin1(name));
    }
    // Calls the button's handler directly, then waits for the camera's answer, so running() and
    // opened can be read straight after it. No tick is made here: the first frame is shown by the
    // first tick().
    void on() {
        form->ZemButton1Click(nullptr);
        test::settleCamera(*form, *display);
    }
    // A tick a frame period of the demo camera after the last, which it shows.
    void tick() {
        // The time moves before the tick because the demo camera is paced by this clock, and the
        // tick waits for the worker's read.
        time.advance();
        test::tickOnce(*form, *display);
    }
    // Tells whether Timer1 ticks, which is not the same as an open camera: while the source's
    // frames set the pace the timer is off.
    bool running() { return control<TTimer>("Timer1")->GetEnabled(); }

    test::TestClock time;  // the camera's worker paces the demo camera by it
    const test::TempFolder folder;
    // Must stay below folder, whose path it needs, and is destroyed before it.
    const test::WorkingFolder here{folder.get()};
    QSettings settings{QString::fromStdString((folder / "camar.conf").string()), QSettings::IniFormat};
    std::map<std::string, int> opened;
    QString fileToChoose;
    std::vector<VideoDevice> devices;  // the capture devices the menu finds
    // These three come last so that they are destroyed first. The openers and questions they hold
    // use the members above, which must still exist while the window and its camera are being
    // taken down.
    std::unique_ptr<TM> display;
    std::unique_ptr<TFormMain> form;
    std::unique_ptr<FormMainMenu> menu;
};

TEST_F(FormMainMenuTest, EveryChoiceStartsAsTheFormSaysAndNothingShowsOverTheVideo) {
    for (const char* off : {"steadyTracking", "allMarks", "showTiming", "followSource", "fullScreen", "record"}) {
        EXPECT_FALSE(entry(off)->isChecked()) << off;
    }
    EXPECT_TRUE(entry("animation")->isChecked());
    EXPECT_TRUE(entry("startSource")->isChecked());
    EXPECT_EQ(entry("startSource")->text(), QStringLiteral("Camera 0"));
    EXPECT_FALSE(entry("otherSource")->isVisible());
    const TickOptions options = form->readTickOptions();
    EXPECT_FALSE(options.refine || options.adaptive || options.steady || options.allMarks || options.occlusion ||
                 options.holdThrough);
    EXPECT_TRUE(settings.allKeys().isEmpty()) << "nothing is written until the user chooses";

    form->show();
    // Both grabs are of the same window without a tick in between, so a difference could come only
    // from the layer hidden for the second one.
    const QImage withLayer = form->grab().toImage();
    menu->hud()->hide();
    EXPECT_TRUE(form->grab().toImage() == withLayer) << "the layer over the video paints nothing";
}

TEST_F(FormMainMenuTest, TheMenuOpensOnTheVideoAreaAndFromTheKeyboard) {
    form->show();
    QApplication::setActiveWindow(form.get());
    auto* video = control<TImage>("Image1");
    // The event is sent, not posted, so the menu is already open when the call returns and its
    // visibility can be read at once. It is hidden again so that each request starts from a closed
    // menu.
    const auto request = [&](QWidget* target, QContextMenuEvent::Reason reason, QPoint at) {
        QContextMenuEvent event(reason, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        const bool shown = menu->menu()->isVisible();
        menu->menu()->hide();
        return shown;
    };
    EXPECT_TRUE(request(video, QContextMenuEvent::Mouse, {10, 10}));
    EXPECT_FALSE(request(control<TImage>("ImageBack"), QContextMenuEvent::Mouse, {5, 5}))
        << "a right click beside the video area";
    // The place matters only for the mouse: a keyboard request from a control outside the video
    // area opens the menu too.
    EXPECT_TRUE(request(control<TComboBox>("CBoxSource"), QContextMenuEvent::Keyboard, {0, 0})) << "the Menu key";
    QTest::keyClick(form.get(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(menu->menu()->isVisible()) << "Shift+F10";
    menu->menu()->hide();
}

TEST_F(FormMainMenuTest, TrackingEntriesSetTheOptionsAndFollowTheHiddenCheckBoxes) {
    // One entry switches five options together, and the second trigger clears the same five.
    // allMarks has an entry of its own, so it must still be off after the first trigger.
    entry("steadyTracking")->trigger();
    TickOptions options = form->readTickOptions();
    EXPECT_TRUE(options.refine && options.adaptive && options.steady && options.occlusion && options.holdThrough);
    EXPECT_FALSE(options.allMarks);
    entry("allMarks")->trigger();
    EXPECT_TRUE(form->readTickOptions().allMarks);
    entry("steadyTracking")->trigger();
    options = form->readTickOptions();
    EXPECT_FALSE(options.refine || options.adaptive || options.steady || options.occlusion || options.holdThrough);

    // Checks both directions for each box. A box that starts checked is cleared by its entry, then
    // checked again directly; the entry has to follow when the menu is about to show, which the
    // test signals itself instead of opening the menu.
    for (const char* box : {"CBBinary", "CBVFlip", "CBLabeling", "CBNoise", "CBFindMark", "CBMarkTracking", "CBMV"}) {
        auto* checkBox = control<TCheckBox>(box);
        const bool stored = checkBox->GetChecked();
        EXPECT_EQ(entry(box)->isChecked(), stored) << box;
        entry(box)->trigger();
        EXPECT_EQ(checkBox->GetChecked(), !stored) << box << ": the entry sets the box";
        checkBox->SetChecked(stored);
        emit menu->menu()->aboutToShow();
        EXPECT_EQ(entry(box)->isChecked(), stored) << box << ": the box shows in the entry";
    }
}

// Item 0 of the box is the animation and item 1 the picture. The entries must move the box, and a
// change in the box must move the check mark.
TEST_F(FormMainMenuTest, AnimationAndPictureGoWithTheSourceBoxBothWays) {
    auto* box = control<TComboBox>("CBoxSource");
    entry("picture")->trigger();
    EXPECT_EQ(box->GetItemIndex(), 1);
    entry("animation")->trigger();
    EXPECT_EQ(box->GetItemIndex(), 0);
    box->SetItemIndex(1);
    emit box->OnChange(box);  // as the user's choice in the box
    EXPECT_TRUE(entry("picture")->isChecked());
    box->SetItemIndex(0);
    emit box->OnChange(box);
    EXPECT_TRUE(entry("animation")->isChecked());
}

TEST_F(FormMainMenuTest, AChosenPictureGoesOnTheMarkAndABrokenOneChangesNothing) {
    cv::imwrite((folder / "mine.png").string(), cv::Mat(30, 40, CV_8UC3, cv::Scalar(1, 2, 3)));
    std::ofstream(folder / "broken.png") << "not a picture";

    // The broken file comes first, while no picture has been loaded, so an empty display->picture
    // proves that the failed choice left nothing behind.
    fileToChoose = QString::fromStdString((folder / "broken.png").string());
    entry("choosePicture")->trigger();
    EXPECT_TRUE(entry("animation")->isChecked());
    EXPECT_TRUE(display->picture.empty());
    EXPECT_TRUE(menu->hud()->message().startsWith(QStringLiteral("Cannot use the picture: ")))
        << menu->hud()->message().toStdString();

    fileToChoose = QString::fromStdString((folder / "mine.png").string());
    entry("choosePicture")->trigger();
    EXPECT_TRUE(entry("filePicture")->isChecked());
    EXPECT_EQ(entry("filePicture")->text(), QStringLiteral("mine.png"));
    EXPECT_EQ(control<TComboBox>("CBoxSource")->GetItemIndex(), 1);
    // The Mat was made with 30 rows and 40 columns, which is 40 x 30 as a Size. PNG loses nothing,
    // so the pixel can be compared exactly, without the rounding that the video frames need.
    ASSERT_EQ(display->picture.size(), cv::Size(40, 30));
    EXPECT_EQ(display->picture.at<cv::Vec3b>(0, 0), cv::Vec3b(1, 2, 3));
}

TEST_F(FormMainMenuTest, AChosenVideoLoopsOnTheMarkOneFrameATick) {
    const std::vector<cv::Scalar> colours{{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
    writeVideo(folder / "clip.avi", colours);
    std::ofstream(folder / "broken.avi") << "not a video";

    // The video is opened beside the window: its answer comes in the window's own turn.
    fileToChoose = QString::fromStdString((folder / "broken.avi").string());
    // The trigger only starts the opening. No message has been shown yet, so the first text that
    // appears is the answer and ends the wait below.
    entry("chooseVideo")->trigger();
    while (menu->hud()->message().isEmpty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(entry("animation")->isChecked());
    EXPECT_TRUE(menu->hud()->message().startsWith(QStringLiteral("Cannot use the video: ")));

    fileToChoose = QString::fromStdString((folder / "clip.avi").string());
    entry("chooseVideo")->trigger();
    EXPECT_TRUE(entry("animation")->isChecked()) << "not before it has opened";
    while (!entry("fileVideo")->isChecked()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(control<TComboBox>("CBoxSource")->GetItemIndex(), 1);
    // Chosen while the camera is stopped, so it is opened by On. Ticks need a running camera even
    // though this test looks only at the picture laid on the mark.
    entry("demoCamera")->trigger();
    on();
    // Seven ticks over three frames go round twice and begin a third time: ticks 0, 3 and 6 show
    // the first colour, ticks 1 and 4 the second, ticks 2 and 5 the third.
    for (int n = 0; n < 7; ++n) {
        // Without this wait the picture at a tick would depend on how far the reader had come, and
        // the colours could fall out of step with n.
        menu->overlayReader()->waitIdle();  // the video's next frame is read ahead
        tick();
        ASSERT_FALSE(display->picture.empty());
        const cv::Scalar& colour = colours[static_cast<std::size_t>(n) % colours.size()];
        EXPECT_EQ(centreColour(display->picture),
                  cv::Vec3b(cv::saturate_cast<uchar>(colour[0]), cv::saturate_cast<uchar>(colour[1]),
                            cv::saturate_cast<uchar>(colour[2])))
            << "tick " << n;
    }
}

TEST_F(FormMainMenuTest, SourcesAreChosenForOnAndSwitchedAtOnceWhileRunning) {
    entry("demoCamera")->trigger();
    EXPECT_EQ(menu->source(), "demo");
    EXPECT_EQ(opened["demo"], 0) << "stopped: On opens it";
    on();
    EXPECT_TRUE(running());
    EXPECT_EQ(opened["demo"], 1);

    // A file that cannot be opened while the demo runs: the stored no-camera behaviour.
    fileToChoose = QString::fromStdString((folder / "clip.mp4").string());
    // clip.mp4 is never written, and the fixture's opener gives nothing for its path. The source's
    // name is the whole path, while its entry shows only the file name.
    entry("openSourceFile")->trigger();
    test::settleCamera(*form, *display);
    EXPECT_EQ(opened[(folder / "clip.mp4").string()], 1);
    EXPECT_FALSE(running());
    EXPECT_EQ(form->GetCaption(), QStringLiteral("CAM을 찾을 수 없습니다."));
    EXPECT_TRUE(entry("otherSource")->isChecked());
    EXPECT_EQ(entry("otherSource")->text(), QStringLiteral("clip.mp4"));

    // The failed file has stopped the window, so the demo camera needs On again here, unlike a
    // switch made while running.
    entry("demoCamera")->trigger();
    on();
    EXPECT_TRUE(running());
    entry("startSource")->trigger();
    test::settleCamera(*form, *display);
    // The count of 1 also shows that source 0 was not opened when the window was built, only by
    // this switch.
    EXPECT_EQ(opened["0"], 1) << "switched at once";
    EXPECT_EQ(menu->source(), "0");
}

TEST_F(FormMainMenuTest, CaptureDevicesFoundWhenTheMenuOpensAreSourcesOfTheirOwn) {
    // Opens the menu, as a user does, and reads the Source entries shown, the checked one marked.
    const auto sourceEntries = [&] {
        // Opening the menu is what makes it look for devices, so each call sees the present
        // content of devices. The Source submenu has to be the first entry of the menu for this to
        // read the right list.
        menu->menu()->popup({0, 0});
        menu->menu()->hide();
        QStringList shown;
        for (QAction* source : menu->menu()->actions().front()->menu()->actions()) {
            if (source->isVisible() && !source->isSeparator()) {
                shown << (source->isChecked() ? QStringLiteral("* ") : QString()) + source->text();
            }
        }
        return shown;
    };
    const QString demo = QStringLiteral("Demo camera");
    const QString openFile = QStringLiteral("Open video or picture file...");
    EXPECT_EQ(sourceEntries(), (QStringList{QStringLiteral("* Camera 0"), demo, openFile})) << "no device found";

    // Plugged in after the start; the start camera 0 is listed under its own name.
    devices = {{"/dev/video0", 0, "Integrated Camera"}, {"/dev/video2", 2, "USB Camera"}};
    // The found device with index 0 takes the place of the plain "Camera 0" entry, so the same
    // camera is not listed twice, and it keeps the check mark.
    EXPECT_EQ(sourceEntries(), (QStringList{QStringLiteral("* Integrated Camera (/dev/video0)"),
                                            QStringLiteral("USB Camera (/dev/video2)"), demo, openFile}));

    // Only the found devices carry this object name, so at(1) is the second of them. The pointer
    // is not used after the menu opens again, because the devices are looked for anew then.
    QAction* usb = menu->findChildren<QAction*>(QStringLiteral("videoDevice")).at(1);
    ASSERT_EQ(usb->text(), QStringLiteral("USB Camera (/dev/video2)"));
    usb->trigger();
    EXPECT_EQ(menu->source(), "2");
    EXPECT_EQ(opened["2"], 0) << "stopped: On opens it";
    // The index is stored, not the device's path or name, so the choice can be kept when the
    // device is not found.
    EXPECT_EQ(settings.value(QStringLiteral("source")).toString(), QStringLiteral("2"));
    on();
    EXPECT_EQ(opened["2"], 1);
    EXPECT_FALSE(running()) << "the fake device does not open";
    EXPECT_EQ(form->GetCaption(), QStringLiteral("CAM을 찾을 수 없습니다."));

    entry("demoCamera")->trigger();
    on();
    EXPECT_TRUE(running());
    usb->trigger();
    test::settleCamera(*form, *display);
    // One opening came from On above and the second from this switch away from the running demo
    // camera.
    EXPECT_EQ(opened["2"], 2) << "a device that failed is chosen again, and switched to at once";
    EXPECT_EQ(sourceEntries(), (QStringList{QStringLiteral("Integrated Camera (/dev/video0)"),
                                            QStringLiteral("* USB Camera (/dev/video2)"), demo, openFile}));

    rebuild();
    EXPECT_EQ(sourceEntries(), (QStringList{QStringLiteral("Integrated Camera (/dev/video0)"),
                                            QStringLiteral("* USB Camera (/dev/video2)"), demo, openFile}))
        << "remembered for the next start";

    devices.clear();
    // With the device gone, its choice moves to the entry for other sources, between the demo
    // camera and the file entry, and is named by the stored index 2.
    EXPECT_EQ(sourceEntries(), (QStringList{QStringLiteral("Camera 0"), demo, QStringLiteral("* Camera 2"), openFile}))
        << "unplugged: the chosen camera stays chosen by its index";
    EXPECT_TRUE(menu->findChildren<QAction*>(QStringLiteral("videoDevice")).isEmpty());
}

TEST_F(FormMainMenuTest, ShowTimingWritesRateAndTickTimeInTheCorner) {
    entry("demoCamera")->trigger();
    on();
    for (int n = 0; n < 3; ++n) tick();
    form->show();
    const QImage before = form->grab().toImage();
    entry("showTiming")->trigger();
    EXPECT_TRUE(menu->hud()->timingText().contains(QStringLiteral(" fps  ")))
        << menu->hud()->timingText().toStdString();
    EXPECT_TRUE(menu->hud()->timingText().endsWith(QStringLiteral(" ms")));
    // Given by hand so that the text is known: 3.24 is shown with one decimal as 3.2, and 41.6 as
    // a whole number, 42.
    menu->hud()->frameShown(3.24, 41.6);
    EXPECT_TRUE(menu->hud()->timingText().endsWith(QStringLiteral("  3.2 ms  age 42 ms")))
        << "the last tick's time and the age of the frame it showed: " << menu->hud()->timingText().toStdString();
    const QImage after = form->grab().toImage();
    const QRect video(control<TImage>("Image1")->mapTo(form.get(), QPoint()), QSize(640, 480));
    const QRect corner(video.topLeft(), QSize(120, 24));
    EXPECT_FALSE(before.copy(corner) == after.copy(corner)) << "the corner shows the timing";
    // Begins 40 rows down and takes the other 440 of the 480. The strip between the 24 rows of the
    // corner and this area is not compared, nor is the part of the top rows to the right of the
    // corner.
    const QRect rest(video.left(), video.top() + 40, 640, 440);
    EXPECT_TRUE(before.copy(rest) == after.copy(rest)) << "and nothing else changes";
}

// Following the source: a tick on each new frame of the source in place of Timer1, remembered
// for the next start; off again, Timer1 ticks as stored.
TEST_F(FormMainMenuTest, FollowTheSourcesFrameRateTicksOnItsFrames) {
    entry("demoCamera")->trigger();
    on();
    ASSERT_TRUE(running());
    int framesShown = 0;
    // Connected after On and before the entry is triggered, so it counts the frames shown while
    // following. The counter is a local of the test and outlives the window it is connected to,
    // which the rebuild below destroys.
    QObject::connect(form.get(), &TFormMain::frameShown, [&] { ++framesShown; });
    entry("followSource")->trigger();
    EXPECT_TRUE(form->followSource());
    EXPECT_FALSE(running()) << "no timer: the source's frames set the pace";
    for (int frame = 1; frame <= 3; ++frame) {
        // Each advance releases one frame of the demo camera, and the wait below lets the window
        // show it before time moves again. The wait would also end on too many frames; the exact
        // count after the loop rules that out.
        time.advance();
        while (framesShown < frame) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_EQ(framesShown, 3) << "one tick a frame, without the timer";
    EXPECT_EQ(settings.value(QStringLiteral("view/followSource")).toBool(), true);

    settings.sync();
    rebuild();
    EXPECT_TRUE(entry("followSource")->isChecked());
    EXPECT_TRUE(form->followSource());
    entry("followSource")->trigger();
    EXPECT_FALSE(form->followSource());
    entry("demoCamera")->trigger();
    on();
    EXPECT_TRUE(running()) << "off: Timer1 ticks";
    EXPECT_EQ(settings.value(QStringLiteral("view/followSource")).toBool(), false);
}

TEST_F(FormMainMenuTest, FullScreenShowsTheVideoAloneUntilEscOrF11) {
    entry("demoCamera")->trigger();
    on();
    tick();
    entry("fullScreen")->trigger();
    FullScreenView* view = menu->fullScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isFullScreen());
    EXPECT_EQ(view->picture().size(), QSize(160, 120));
    const QImage plain = view->grab().toImage();
    entry("record")->trigger();  // its dot and message show over the full screen picture too
    const QImage recording = view->grab().toImage();
    // The picture is fitted into the screen and may leave bars beside it, so the recording dot is
    // looked for in the top right corner of the picture, not of the screen.
    const QRect shown = FullScreenView::pictureRect(view->picture().size(), view->rect());
    const QRect topRight(shown.right() - 30, shown.top(), 30, 30);
    EXPECT_FALSE(plain.copy(topRight) == recording.copy(topRight));
    entry("record")->trigger();
    QTest::keyClick(view, Qt::Key_Escape);
    // The closed view is deleted later, by an event. Only events of that kind are delivered here,
    // so that the view is gone before the menu is asked for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu->fullScreen(), nullptr);
    EXPECT_FALSE(entry("fullScreen")->isChecked());
}

TEST(FullScreenView, ThePictureFillsTheScreenWithItsAspectKept) {
    struct Case {
        QSize picture;
        QRect area, expected;
    };
    // The smaller of the two scales is used and the rest is split evenly. 640 x 480 in 1920 x 1080
    // could grow 3 times in width but only 2.25 in height, giving 1440 x 1080 with 240 on the
    // left. 1280 x 480 in 800 x 600 shrinks by 0.625 to 800 x 300 with 150 above. An empty picture
    // gives an empty rectangle.
    const Case cases[] = {
        {{640, 480}, {0, 0, 1920, 1080}, {240, 0, 1440, 1080}},
        {{640, 480}, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {{1280, 480}, {0, 0, 800, 600}, {0, 150, 800, 300}},
        {{0, 0}, {0, 0, 800, 600}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FullScreenView::pictureRect(c.picture, c.area), c.expected) << c.picture.width();
    }
}

TEST_F(FormMainMenuTest, ASnapshotIsThePictureShownAsAPngNamedByTime) {
    entry("saveSnapshot")->trigger();
    EXPECT_EQ(menu->hud()->message(), QStringLiteral("No picture to save yet"));
    // The folder may be missing or present, as long as no file is in it.
    EXPECT_FALSE(std::filesystem::exists(folder / "Pictures") && !std::filesystem::is_empty(folder / "Pictures"));

    entry("demoCamera")->trigger();
    on();
    tick();
    entry("saveSnapshot")->trigger();
    entry("saveSnapshot")->trigger();
    std::vector<std::filesystem::path> saved;
    for (const auto& file : std::filesystem::directory_iterator(folder / "Pictures")) saved.push_back(file.path());
    ASSERT_EQ(saved.size(), 2u) << "two snapshots, two names, even within one second";
    const QString message = menu->hud()->message();
    ASSERT_TRUE(message.startsWith(QStringLiteral("Saved "))) << message.toStdString();
    // mid(6) cuts off "Saved " and leaves the path. A folder is listed in no fixed order, so the
    // path is searched for among both files.
    EXPECT_NE(std::find(saved.begin(), saved.end(), std::filesystem::path(message.mid(6).toStdString())), saved.end())
        << message.toStdString();
    const cv::Mat written = cv::imread(saved.front().string(), cv::IMREAD_COLOR);
    ASSERT_EQ(written.size(), cv::Size(160, 120)) << "at the frame's own size";
    // No tick came between the two snapshots, so either file must hold the picture still on
    // display. The norm is the largest difference of any channel, so 0 means every pixel is equal.
    EXPECT_EQ(cv::norm(written, display->GetImage(), cv::NORM_INF), 0.0);
}

// The recording is written and finished beside the window: Record's second press returns at
// once, and the end is reported over the video once the file is finished.
TEST_F(FormMainMenuTest, RecordWritesWhatTheVideoAreaShowsUntilStopped) {
    const auto waitForMessage = [&](const QString& start) {
        while (!menu->hud()->message().startsWith(start)) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    };
    entry("record")->trigger();
    EXPECT_TRUE(menu->hud()->recording());
    entry("record")->trigger();
    EXPECT_FALSE(menu->hud()->recording());
    waitForMessage(QStringLiteral("Nothing recorded"));
    EXPECT_EQ(menu->hud()->message(), QStringLiteral("Nothing recorded: no picture was shown"));
    // is_empty throws when the folder does not exist, so this also checks that the folder was made
    // and that no empty recording was left in it.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "Videos"));

    entry("demoCamera")->trigger();
    on();
    entry("record")->trigger();
    // On shows no frame by itself and recording starts after it, so these five ticks must give
    // exactly the five frames counted at the end.
    for (int n = 0; n < 5; ++n) tick();
    entry("record")->trigger();
    EXPECT_FALSE(entry("record")->isChecked());
    // The file can be read only once it is finished, and this message is the sign of that. Looking
    // into the folder right after the second press could find it incomplete.
    waitForMessage(QStringLiteral("Saved "));
    std::vector<std::filesystem::path> saved;
    for (const auto& file : std::filesystem::directory_iterator(folder / "Videos")) saved.push_back(file.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().extension(), ".mp4");
    cv::VideoCapture video(saved.front().string(), cv::CAP_FFMPEG);
    int frames = 0;
    for (cv::Mat frame; video.read(frame); ++frames) EXPECT_EQ(frame.size(), cv::Size(160, 120));
    EXPECT_EQ(frames, 5);
}

TEST_F(FormMainMenuTest, ChoicesAreRememberedForTheNextStart) {
    cv::imwrite((folder / "mine.png").string(), cv::Mat(30, 40, CV_8UC3, cv::Scalar(1, 2, 3)));
    fileToChoose = QString::fromStdString((folder / "mine.png").string());
    entry("choosePicture")->trigger();
    entry("steadyTracking")->trigger();
    entry("allMarks")->trigger();
    // CBNoise starts checked and CBVFlip unchecked, so one trigger each turns the first off and
    // the second on. The restored options below show that both directions are stored.
    entry("CBNoise")->trigger();
    entry("CBVFlip")->trigger();
    entry("showTiming")->trigger();
    entry("demoCamera")->trigger();
    settings.sync();

    rebuild();
    EXPECT_TRUE(entry("filePicture")->isChecked());
    EXPECT_EQ(display->picture.size(), cv::Size(40, 30));
    EXPECT_EQ(control<TComboBox>("CBoxSource")->GetItemIndex(), 1);
    const TickOptions options = form->readTickOptions();
    EXPECT_TRUE(options.steady && options.allMarks && !options.CBNoise && options.CBVFlip);
    EXPECT_TRUE(menu->hud()->showTiming());
    EXPECT_TRUE(entry("demoCamera")->isChecked());
    on();
    EXPECT_EQ(opened["demo"], 1);

    // The demo camera is still in the settings here, so this shows that a source given at the
    // start goes before the remembered one.
    rebuild("1", true);
    EXPECT_EQ(menu->source(), "1") << "a source named at start wins";
    EXPECT_TRUE(entry("startSource")->isChecked());

    // Another camera or a stream remembered from an earlier start.
    const std::pair<std::string, const char*> others[] = {{"2", "Camera 2"}, {"rtsp://cam/live", "rtsp://cam/live"}};
    // A number is labelled as a camera; a stream is shown by its own address. Neither is source 0,
    // so each is expected in the entry for other sources.
    for (const auto& [remembered, label] : others) {
        settings.setValue(QStringLiteral("source"), QString::fromStdString(remembered));
        rebuild();
        EXPECT_EQ(menu->source(), remembered);
        EXPECT_TRUE(entry("otherSource")->isChecked()) << remembered;
        EXPECT_EQ(entry("otherSource")->text(), QString::fromLatin1(label));
    }
}

TEST_F(FormMainMenuTest, ARememberedFileThatHasGoneIsDroppedWithAMessage) {
    settings.setValue(QStringLiteral("overlay"), QStringLiteral("file-video"));
    settings.setValue(QStringLiteral("overlayFile"), QString::fromStdString((folder / "gone.mp4").string()));
    settings.setValue(QStringLiteral("source"), QString::fromStdString((folder / "gone.avi").string()));
    rebuild();
    EXPECT_TRUE(entry("animation")->isChecked());
    EXPECT_EQ(menu->source(), "0");
    // Checked before events are processed: the missing source is reported while the menu is being
    // built, and the failed video replaces this message later.
    EXPECT_TRUE(menu->hud()->message().contains(QStringLiteral("gone.avi")));
    EXPECT_FALSE(settings.contains(QStringLiteral("source")));
    // The video is opened beside the window: it is dropped once its open has failed.
    while (settings.contains(QStringLiteral("overlay"))) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_TRUE(menu->hud()->message().startsWith(QStringLiteral("Cannot use the video: ")));
    EXPECT_TRUE(entry("animation")->isChecked());
}

TEST_F(FormMainMenuTest, LanguageTranslatesBothWindowsAndTheMenuAtOnce) {
    // Three texts come from the form, among them all items of the box joined by a bar, and two
    // from the menu. The two groups are compared together because they behave differently in
    // Korean.
    const auto texts = [&] {
        return QStringList{form->GetCaption(), control<TLabel>("Label4")->GetCaption(),
                           control<TComboBox>("CBoxSource")->GetItems()->GetStrings().join(QLatin1Char('|')),
                           entry("saveSnapshot")->text(), entry("startSource")->text()};
    };
    const QStringList asWritten = texts();
    // Set away from the first item beforehand, so that a translation that fills the box anew and
    // loses the choice would be noticed.
    control<TComboBox>("CBoxSource")->SetItemIndex(1);

    entry("english")->trigger();
    QCoreApplication::processEvents();  // the change of language reaches the windows as an event
    EXPECT_EQ(texts(),
              (QStringList{QStringLiteral("CAM Augmented Reality  Ver1.0"), QStringLiteral("Overlay"),
                           QStringLiteral("Movie|JPG"), QStringLiteral("Save snapshot"), QStringLiteral("Camera 0")}));
    EXPECT_EQ(control<TComboBox>("CBoxSource")->GetItemIndex(), 1) << "the chosen item stays";
    EXPECT_EQ(TFormHelp().GetCaption(), QStringLiteral("Help")) << "a help window opened now";
    EXPECT_EQ(settings.value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    rebuild();
    EXPECT_TRUE(entry("english")->isChecked());

    entry("korean")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(), (QStringList{asWritten[0], asWritten[1], asWritten[2], QStringLiteral("스냅샷 저장"),
                                    QStringLiteral("카메라 0")}))
        << "the forms as written, the menu in Korean";
    EXPECT_EQ(TFormHelp().GetCaption(), QStringLiteral("도움말"));
    // The language holds for the whole program, not for this window, so it is taken off again
    // before other tests run. Form and menu then show their first texts.
    removeLanguage();
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(), asWritten);
}

TEST(NewMediaPath, NamedByTimeAndNumberedWhenTaken) {
    const test::TempFolder folder;
    const QString place = QString::fromStdString(folder.get().string());
    const QDateTime when(QDate(2026, 12, 13), QTime(4, 52, 1));
    // The function only proposes a name and creates nothing, so the test writes each file itself
    // to make the name taken. The first repeat gets -2, as the file without a number counts as the
    // first.
    const QString first = newMediaPath(place, when, QStringLiteral("png"));
    EXPECT_EQ(first, place + QStringLiteral("/camar-2026-12-13-045201.png"));
    std::ofstream(first.toStdString()) << "x";
    const QString second = newMediaPath(place, when, QStringLiteral("png"));
    EXPECT_EQ(second, place + QStringLiteral("/camar-2026-12-13-045201-2.png"));
    std::ofstream(second.toStdString()) << "x";
    EXPECT_EQ(newMediaPath(place, when, QStringLiteral("png")),
              place + QStringLiteral("/camar-2026-12-13-045201-3.png"));
}

TEST(LoopingVideo, StartsAgainAfterTheLastFrameAndRefusesWhatItCannotRead) {
    const test::TempFolder folder;
    writeVideo(folder / "two.avi", {{0, 0, 250}, {250, 0, 0}});
    std::string error;
    EXPECT_EQ(LoopingVideo::open((folder / "missing.avi").string(), error), nullptr);
    EXPECT_FALSE(error.empty());
    auto video = LoopingVideo::open((folder / "two.avi").string(), error);
    ASSERT_NE(video, nullptr) << error;
    // Five reads of a two-frame video start it again twice and end on the first frame of the third
    // round. That leaves one frame of the open file for the reads after the removal.
    const cv::Vec3b expected[] = {{0, 0, 250}, {250, 0, 0}, {0, 0, 250}, {250, 0, 0}, {0, 0, 250}};
    for (const cv::Vec3b& colour : expected) {
        cv::Mat frame;
        ASSERT_TRUE(video->next(frame));
        EXPECT_EQ(centreColour(frame), colour);
    }
    std::filesystem::remove(folder / "two.avi");
    cv::Mat frame;
    // This is the second frame of that round. The read after it has to begin the file again by its
    // path, which is gone, and so reports false.
    EXPECT_TRUE(video->next(frame)) << "the rest of the file already open";
    EXPECT_FALSE(video->next(frame)) << "the file gone: no start again";
}

}  // namespace
}  // namespace camar
