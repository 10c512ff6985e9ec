/*
 * Exercises the graphic control base through a Probe that counts the notices it receives and
 * records the shift state of each press. The fixture puts one Probe of 40 by 20 at (10, 10) in a
 * shown window, and the tests drive it with simulated mouse events, changes to the parent or
 * direct calls. Many of them compare counts before and after, so a notice that is repeated fails
 * as surely as one that is missing. Inherited settings such as font, hints and reading order are
 * checked while they follow the parent and again after being set on the control.
 */
#include "platform/controls/graphic_control.h"
#include "platform/graphics/text_drawing.h"

#include "support/qt_test_support.h"

#include <QSignalSpy>
#include <QTest>

namespace camar {
namespace {

// Records what the base tells its descendants.
class Probe : public TGraphicControl {
public:
    using TGraphicControl::ActionChange;
    using TGraphicControl::FOnClickName;
    using TGraphicControl::TGraphicControl;
    int enters = 0, leaves = 0, enabledChanges = 0, fontChanges = 0, textChanges = 0, sysColorChanges = 0;
    // Holds the shift state of each press in order, so a test can tell a plain press from one
    // marked double.
    std::vector<TShiftState> downs;

protected:
    // These overrides only count, so the tests see exactly how often the base calls them.
    void CMMouseEnter() override { ++enters; }
    void CMMouseLeave() override { ++leaves; }
    void CMEnabledChanged() override { ++enabledChanges; }
    void CMFontChanged() override { ++fontChanges; }
    void CMTextChanged() override { ++textChanges; }
    void CMSysColorChange() override { ++sysColorChanges; }
    // Records first and then passes the press on, so the base's own handling still takes place.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        downs.push_back(shift);
        TGraphicControl::MouseDown(button, shift, x, y);
    }
};

class GraphicControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        // The window is the parent and deletes the probe, so the fixture needs no clean-up of its
        // own.
        probe = new Probe(&window);
        probe->SetBounds(10, 10, 40, 20);
        window.show();
    }
    QWidget window;
    Probe* probe;
};

TEST_F(GraphicControlTest, ClickEventsFireOnAReleaseInsideOnly) {
    QSignalSpy clicks(probe, &TGraphicControl::OnClick);
    QSignalSpy downs(probe, &TGraphicControl::OnMouseDown);
    QSignalSpy ups(probe, &TGraphicControl::OnMouseUp);
    QTest::mouseClick(probe, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(downs.count(), 1);
    // Arguments 1 to 4 carry the button, the shift state and the position.
    EXPECT_EQ(downs[0][1].value<TMouseButton>(), mbLeft);
    // The pressed button is itself part of the shift state, next to the keys held.
    EXPECT_EQ(downs[0][2].value<TShiftState>(), TShiftState(ssShift) | ssLeft);
    EXPECT_EQ(downs[0][3].toInt(), 5);
    EXPECT_EQ(ups.count(), 1);

    QTest::mousePress(probe, Qt::LeftButton, {}, QPoint(5, 5));
    // The control is 40 wide and covers columns 0 to 39, so 40 is the first one outside and the
    // release gives no click.
    QTest::mouseRelease(probe, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(clicks.count(), 1);

    QTest::mouseClick(probe, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    // Two left presses and one right one: the right button is reported as pressed but makes no
    // click.
    EXPECT_EQ(downs.count(), 3);
}

TEST_F(GraphicControlTest, ADoubleClickIsAPressMarkedDoubleOnlyWhenTheStyleAsksForIt) {
    QSignalSpy doubles(probe, &TGraphicControl::OnDblClick);
    QTest::mouseDClick(probe, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubles.count(), 1);
    ASSERT_EQ(probe->downs.size(), 1u);
    EXPECT_TRUE(probe->downs[0].testFlag(ssDouble));
    // Ends the press, so the second half starts with no button held and no capture left.
    QTest::mouseRelease(probe, Qt::LeftButton, {}, QPoint(5, 5));

    // Replaces the whole style, and the new set lacks the double click flag. The same input then
    // counts as an ordinary press and OnDblClick stays silent.
    probe->SetControlStyle(TControlStyle(csCaptureMouse) | csClickEvents);
    QTest::mouseDClick(probe, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubles.count(), 1);
    ASSERT_EQ(probe->downs.size(), 2u);
    EXPECT_FALSE(probe->downs[1].testFlag(ssDouble));
    QTest::mouseRelease(probe, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(GraphicControlTest, ACapturingControlHearsLeaveAndEnterAsThePressedCursorGoesOutAndBack) {
    QTest::mousePress(probe, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(TGraphicControl::CaptureControl(), probe);
    EXPECT_TRUE(TGraphicControl::MouseCaptured());
    // Earlier enters are taken as the starting point, because the cursor may already have been
    // reported as coming in.
    const int enters = probe->enters;
    QTest::mouseMove(probe, QPoint(45, 5));
    EXPECT_EQ(probe->leaves, 1);
    // Still outside, so moving on must not report a second leave.
    QTest::mouseMove(probe, QPoint(46, 5));
    EXPECT_EQ(probe->leaves, 1);
    // The last pixel inside a control of 40 by 20, which makes this the edge case for coming back.
    QTest::mouseMove(probe, QPoint(39, 19));
    EXPECT_EQ(probe->enters, enters + 1);
    QTest::mouseRelease(probe, Qt::LeftButton, {}, QPoint(39, 19));
    // Capture lasts from the press to the release, and no control holds it afterwards.
    EXPECT_EQ(TGraphicControl::CaptureControl(), nullptr);
}

TEST_F(GraphicControlTest, TheCursorComingOverTheControlIsReportedOnce) {
    // Starts from a known place outside. In window coordinates the probe covers columns 10 to 49
    // and rows 10 to 29, so (20, 20) is inside and (150, 80) is not.
    QTest::mouseMove(&window, QPoint(150, 80));
    const int enters = probe->enters;
    const int leaves = probe->leaves;
    QTest::mouseMove(&window, QPoint(20, 20));
    QTest::mouseMove(&window, QPoint(21, 20));
    EXPECT_EQ(probe->enters, enters + 1);
    QTest::mouseMove(&window, QPoint(150, 80));
    EXPECT_EQ(probe->leaves, leaves + 1);
}

TEST_F(GraphicControlTest, EnabledIsTheControlsOwnFlag) {
    probe->SetEnabled(false);
    // Setting the same value again is silent, hence one report for two calls.
    probe->SetEnabled(false);
    EXPECT_FALSE(probe->Enabled());
    EXPECT_EQ(probe->enabledChanges, 1);
    probe->SetEnabled(true);
    EXPECT_EQ(probe->enabledChanges, 2);

    window.setEnabled(false);
    // Qt treats children of a disabled window as disabled, but this flag keeps the control's own
    // setting and no change is reported.
    EXPECT_TRUE(probe->Enabled());
    EXPECT_EQ(probe->enabledChanges, 2);
    window.setEnabled(true);
}

TEST_F(GraphicControlTest, TheFontFollowsTheParentUntilItIsChanged) {
    QFont parentFont = window.font();
    parentFont.setPixelSize(17);
    window.setFont(parentFont);
    EXPECT_TRUE(probe->ParentFont());
    // A pixel size of 17 in Qt reads as a height of -17, the sign marking a character height.
    EXPECT_EQ(probe->Font()->Height(), -17);
    EXPECT_GT(probe->fontChanges, 0);

    QPalette palette = window.palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    window.setPalette(palette);
    EXPECT_EQ(probe->Font()->Color(), clYellow);

    // Changing the font object itself ends the link to the parent, without a call to
    // SetParentFont. The Qt font of the widget follows the new height.
    probe->Font()->SetHeight(-12);
    EXPECT_FALSE(probe->ParentFont());
    EXPECT_EQ(probe->font().pixelSize(), 12);
    parentFont.setPixelSize(20);
    window.setFont(parentFont);
    EXPECT_EQ(probe->Font()->Height(), -12);

    // Linking again takes the parent's present font at once: 20 pixels, set while the control
    // wasn't following.
    probe->SetParentFont(true);
    EXPECT_EQ(probe->Font()->Height(), -20);
}

TEST_F(GraphicControlTest, CaptionChangesAreReportedOnlyWhenTheTextDiffers) {
    probe->SetCaption(QStringLiteral("&Help"));
    probe->SetCaption(QStringLiteral("&Help"));
    // The second call brings an equal text and is not counted.
    EXPECT_EQ(probe->textChanges, 1);
}

TEST_F(GraphicControlTest, APaletteChangeOfTheApplicationIsASystemColourChange) {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
    EXPECT_EQ(probe->sysColorChanges, 1);

    // A palette given to the parent is not a change of the system colours.
    window.setPalette(palette);
    QCoreApplication::processEvents();
    EXPECT_EQ(probe->sysColorChanges, 1);
    // The application palette is shared by all tests in the process, so the saved one has to be
    // put back.
    QApplication::setPalette(saved);
    QCoreApplication::processEvents();
}

TEST_F(GraphicControlTest, ReadingOrderGivesTheTextFlags) {
    struct Case {
        TBiDiMode mode;
        unsigned in, out;
    };
    // Right to left mirrors the alignment: 0 means left and becomes right, while DT_RIGHT is
    // dropped, which leaves left. Centred text stays centred. The last two modes add only the
    // reading flag and keep the alignment they were given.
    const Case cases[] = {
        {bdLeftToRight, 0, 0},
        {bdLeftToRight, DT_CENTER, DT_CENTER},
        {bdRightToLeft, 0, DT_RIGHT | DT_RTLREADING},
        {bdRightToLeft, DT_RIGHT, DT_RTLREADING},
        {bdRightToLeft, DT_CENTER, DT_CENTER | DT_RTLREADING},
        {bdRightToLeftNoAlign, 0, DT_RTLREADING},
        {bdRightToLeftReadingOnly, DT_RIGHT, DT_RIGHT | DT_RTLREADING},
    };
    for (const Case& c : cases) {
        probe->SetBiDiMode(c.mode);
        // Setting a mode on the control ends its link to the parent's.
        EXPECT_FALSE(probe->ParentBiDiMode());
        EXPECT_EQ(probe->DrawTextBiDiModeFlags(c.in), c.out) << c.mode << " " << c.in;
    }
    probe->SetParentBiDiMode(true);
    // With the link restored, the mode follows the parent's layout direction each time it changes.
    window.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(probe->BiDiMode(), bdRightToLeft);
    window.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(probe->BiDiMode(), bdLeftToRight);
}

TEST_F(GraphicControlTest, HintsShowWhereTheParentSaysSoUnlessSetOnTheControl) {
    EXPECT_FALSE(probe->ShowHint());
    window.setProperty("ShowHint", true);
    EXPECT_TRUE(probe->ShowHint());
    // The value taken from the parent is true by now, so setting false has to override it and end
    // the link.
    probe->SetShowHint(false);
    EXPECT_FALSE(probe->ParentShowHint());
    EXPECT_FALSE(probe->ShowHint());
}

TEST_F(GraphicControlTest, StoredDefaultsOfTheBaseProperties) {
    const char* omitted[] = {"Tag",         "Cursor",      "Hint",           "HelpType",    "HelpKeyword",
                             "HelpContext", "Action",      "Anchors",        "BiDiMode",    "ParentBiDiMode",
                             "Color",       "Constraints", "Caption",        "Enabled",     "Font",
                             "ParentFont",  "ShowHint",    "ParentShowHint", "PopupMenu",   "Visible",
                             "OnClick",     "OnDblClick",  "OnMouseDown",    "OnMouseMove", "OnMouseUp"};
    for (const char* name : omitted) {
        EXPECT_TRUE(probe->IsStoredDefault(QString::fromLatin1(name))) << name;
    }
    // Name and bounds are never left out, and an unknown property isn't taken for a default
    // either.
    for (const char* name : {"Name", "Left", "Top", "Width", "Height", "NoSuchProperty"}) {
        EXPECT_FALSE(probe->IsStoredDefault(QString::fromLatin1(name))) << name;
    }

    probe->SetTag(3);
    probe->SetCursor(crHandPoint);
    probe->SetColor(clBtnFace);
    probe->SetCaption(QStringLiteral("x"));
    // Changes two answers below: Font no longer has its default, and ParentFont is switched off
    // along with it.
    probe->Font()->SetHeight(-30);
    probe->SetAnchors(TAnchors(akRight));
    probe->Constraints()->SetMinWidth(5);
    probe->SetEnabled(false);
    probe->SetVisible(false);
    probe->FOnClickName = QStringLiteral("ZemButton1Click");
    for (const char* name : {"Tag", "Cursor", "Color", "Caption", "Font", "ParentFont", "Anchors", "Constraints",
                             "Enabled", "Visible", "OnClick"}) {
        EXPECT_FALSE(probe->IsStoredDefault(QString::fromLatin1(name))) << name;
    }
    bool invoked = false;
    // Calls the function by name through the meta-object, which fails unless it is declared
    // invokable. The answer is false because Tag was set to 3 above.
    ASSERT_TRUE(QMetaObject::invokeMethod(probe, "IsStoredDefault", Q_RETURN_ARG(bool, invoked),
                                          Q_ARG(QString, QStringLiteral("Tag"))));
    EXPECT_FALSE(invoked);
}

TEST_F(GraphicControlTest, AnchorsMoveOrStretchTheControlWithItsParent) {
    struct Case {
        TAnchors anchors;
        QRect after;
    };
    // The parent grows by 20 and 10. Right and bottom anchors move the control by that much, to
    // (30, 20); all four stretch it to 60 by 30; none at all moves it by half, from (10, 10) to
    // (20, 15).
    const Case cases[] = {
        {TAnchors(akLeft) | akTop, QRect(10, 10, 40, 20)},
        {TAnchors(akRight) | akBottom, QRect(30, 20, 40, 20)},
        {TAnchors(akLeft) | akRight | akTop | akBottom, QRect(10, 10, 60, 30)},
        {TAnchors(), QRect(20, 15, 40, 20)},
    };
    for (const Case& c : cases) {
        window.resize(200, 100);
        // Has to follow the resize above, during which the anchors of the previous case still act
        // and move the control.
        probe->SetBounds(10, 10, 40, 20);
        probe->SetAnchors(c.anchors);
        window.resize(220, 110);
        EXPECT_EQ(probe->geometry(), c.after) << int(c.anchors);
    }
}

TEST_F(GraphicControlTest, ConstraintsLimitTheSize) {
    probe->Constraints()->SetMinWidth(50);
    probe->Constraints()->SetMaxHeight(15);
    // The limits apply as soon as they are set: the width of 40 rises to 50 and the height of 20
    // falls to 15.
    EXPECT_EQ(probe->Width(), 50);
    EXPECT_EQ(probe->Height(), 15);
    // A negative limit is ignored and the earlier one stays.
    probe->Constraints()->SetMinWidth(-1);
    EXPECT_EQ(probe->Constraints()->MinWidth(), 50);
}

TEST_F(GraphicControlTest, AControlIsVisibleUnlessHiddenAlsoAfterChangingItsParent) {
    EXPECT_TRUE(probe->Visible());
    EXPECT_TRUE(probe->isVisible());
    // Qt leaves a child added to a window already shown hidden until show() is called, but this
    // control appears without that.
    auto* late = new Probe(&window);
    EXPECT_TRUE(late->isVisible());

    QWidget other;
    other.show();
    // QWidget::setParent hides the widget, so the control has to show itself again under its new
    // parent.
    probe->setParent(&other);
    EXPECT_TRUE(probe->Visible());
    EXPECT_TRUE(probe->isVisible());
    probe->SetVisible(false);
    EXPECT_FALSE(probe->Visible());
    // A control hidden by SetVisible stays hidden through the same move, although the window is
    // shown.
    probe->setParent(&window);
    EXPECT_FALSE(probe->isVisible());
}

TEST_F(GraphicControlTest, ALinkedActionLendsItsStateAndRunsOnClick) {
    auto* action = new QAction(QStringLiteral("&Go"), &window);
    action->setToolTip(QStringLiteral("go now"));
    QSignalSpy triggered(action, &QAction::triggered);
    probe->SetAction(action);
    EXPECT_EQ(probe->Caption(), QStringLiteral("&Go"));
    EXPECT_EQ(probe->Hint(), QStringLiteral("go now"));
    action->setEnabled(false);
    EXPECT_FALSE(probe->Enabled());
    // Enabled again first, because a disabled action wouldn't be triggered by the click.
    action->setEnabled(true);
    QTest::mouseClick(probe, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(triggered.count(), 1);

    probe->SetCaption(QStringLiteral("Mine"));
    // With true as the second argument the action doesn't overwrite a caption the control has been
    // given itself.
    probe->ActionChange(action, true);
    EXPECT_EQ(probe->Caption(), QStringLiteral("Mine"));
    // The control must notice the deletion and drop its link, or Action() would return a dangling
    // pointer.
    delete action;
    EXPECT_EQ(probe->Action(), nullptr);
}

TEST_F(GraphicControlTest, CursorsMapToQtShapes) {
    probe->SetCursor(crHandPoint);
    EXPECT_EQ(probe->cursor().shape(), Qt::PointingHandCursor);
    probe->SetCursor(crDefault);
    // The default cursor clears the widget's own setting instead of storing an arrow, so the
    // parent's cursor shows through.
    EXPECT_FALSE(probe->testAttribute(Qt::WA_SetCursor));
}

}  // namespace
}  // namespace camar
