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
    std::vector<TShiftState> downs;

protected:
    void CMMouseEnter() override { ++enters; }
    void CMMouseLeave() override { ++leaves; }
    void CMEnabledChanged() override { ++enabledChanges; }
    void CMFontChanged() override { ++fontChanges; }
    void CMTextChanged() override { ++textChanges; }
    void CMSysColorChange() override { ++sysColorChanges; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        downs.push_back(shift);
        TGraphicControl::MouseDown(button, shift, x, y);
    }
};

class GraphicControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(200, 100);
        probe_ = new Probe(&window_);
        probe_->SetBounds(10, 10, 40, 20);
        window_.show();
    }
    QWidget window_;
    Probe* probe_;
};

TEST_F(GraphicControlTest, ClickEventsFireOnAReleaseInsideOnly) {
    QSignalSpy clicks(probe_, &TGraphicControl::OnClick);
    QSignalSpy downs(probe_, &TGraphicControl::OnMouseDown);
    QSignalSpy ups(probe_, &TGraphicControl::OnMouseUp);
    QTest::mouseClick(probe_, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][1].value<TMouseButton>(), mbLeft);
    EXPECT_EQ(downs[0][2].value<TShiftState>(), TShiftState(ssShift) | ssLeft);
    EXPECT_EQ(downs[0][3].toInt(), 5);
    EXPECT_EQ(ups.count(), 1);

    QTest::mousePress(probe_, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(probe_, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(clicks.count(), 1);

    QTest::mouseClick(probe_, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(downs.count(), 3);
}

TEST_F(GraphicControlTest, ADoubleClickIsAPressMarkedDoubleOnlyWhenTheStyleAsksForIt) {
    QSignalSpy doubles(probe_, &TGraphicControl::OnDblClick);
    QTest::mouseDClick(probe_, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubles.count(), 1);
    ASSERT_EQ(probe_->downs.size(), 1u);
    EXPECT_TRUE(probe_->downs[0].testFlag(ssDouble));
    QTest::mouseRelease(probe_, Qt::LeftButton, {}, QPoint(5, 5));

    probe_->SetControlStyle(TControlStyle(csCaptureMouse) | csClickEvents);
    QTest::mouseDClick(probe_, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubles.count(), 1);
    ASSERT_EQ(probe_->downs.size(), 2u);
    EXPECT_FALSE(probe_->downs[1].testFlag(ssDouble));
    QTest::mouseRelease(probe_, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(GraphicControlTest, ACapturingControlHearsLeaveAndEnterAsThePressedCursorGoesOutAndBack) {
    QTest::mousePress(probe_, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(TGraphicControl::CaptureControl(), probe_);
    EXPECT_TRUE(TGraphicControl::MouseCaptured());
    const int enters = probe_->enters;
    QTest::mouseMove(probe_, QPoint(45, 5));
    EXPECT_EQ(probe_->leaves, 1);
    QTest::mouseMove(probe_, QPoint(46, 5));
    EXPECT_EQ(probe_->leaves, 1);
    QTest::mouseMove(probe_, QPoint(39, 19));
    EXPECT_EQ(probe_->enters, enters + 1);
    QTest::mouseRelease(probe_, Qt::LeftButton, {}, QPoint(39, 19));
    EXPECT_EQ(TGraphicControl::CaptureControl(), nullptr);
}

TEST_F(GraphicControlTest, TheCursorComingOverTheControlIsReportedOnce) {
    QTest::mouseMove(&window_, QPoint(150, 80));
    const int enters = probe_->enters;
    const int leaves = probe_->leaves;
    QTest::mouseMove(&window_, QPoint(20, 20));
    QTest::mouseMove(&window_, QPoint(21, 20));
    EXPECT_EQ(probe_->enters, enters + 1);
    QTest::mouseMove(&window_, QPoint(150, 80));
    EXPECT_EQ(probe_->leaves, leaves + 1);
}

TEST_F(GraphicControlTest, EnabledIsTheControlsOwnFlag) {
    probe_->SetEnabled(false);
    probe_->SetEnabled(false);
    EXPECT_FALSE(probe_->Enabled());
    EXPECT_EQ(probe_->enabledChanges, 1);
    probe_->SetEnabled(true);
    EXPECT_EQ(probe_->enabledChanges, 2);

    window_.setEnabled(false);
    EXPECT_TRUE(probe_->Enabled());
    EXPECT_EQ(probe_->enabledChanges, 2);
    window_.setEnabled(true);
}

TEST_F(GraphicControlTest, TheFontFollowsTheParentUntilItIsChanged) {
    QFont parentFont = window_.font();
    parentFont.setPixelSize(17);
    window_.setFont(parentFont);
    EXPECT_TRUE(probe_->ParentFont());
    EXPECT_EQ(probe_->Font()->Height(), -17);
    EXPECT_GT(probe_->fontChanges, 0);

    QPalette palette = window_.palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    window_.setPalette(palette);
    EXPECT_EQ(probe_->Font()->Color(), clYellow);

    probe_->Font()->SetHeight(-12);
    EXPECT_FALSE(probe_->ParentFont());
    EXPECT_EQ(probe_->font().pixelSize(), 12);
    parentFont.setPixelSize(20);
    window_.setFont(parentFont);
    EXPECT_EQ(probe_->Font()->Height(), -12);

    probe_->SetParentFont(true);
    EXPECT_EQ(probe_->Font()->Height(), -20);
}

TEST_F(GraphicControlTest, CaptionChangesAreReportedOnlyWhenTheTextDiffers) {
    probe_->SetCaption(QStringLiteral("&Help"));
    probe_->SetCaption(QStringLiteral("&Help"));
    EXPECT_EQ(probe_->textChanges, 1);
}

TEST_F(GraphicControlTest, APaletteChangeOfTheApplicationIsASystemColourChange) {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
    EXPECT_EQ(probe_->sysColorChanges, 1);

    // A palette given to the parent is not a change of the system colours.
    window_.setPalette(palette);
    QCoreApplication::processEvents();
    EXPECT_EQ(probe_->sysColorChanges, 1);
    QApplication::setPalette(saved);
    QCoreApplication::processEvents();
}

TEST_F(GraphicControlTest, ReadingOrderGivesTheTextFlags) {
    struct Case {
        TBiDiMode mode;
        unsigned in, out;
    };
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
        probe_->SetBiDiMode(c.mode);
        EXPECT_FALSE(probe_->ParentBiDiMode());
        EXPECT_EQ(probe_->DrawTextBiDiModeFlags(c.in), c.out) << c.mode << " " << c.in;
    }
    probe_->SetParentBiDiMode(true);
    window_.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(probe_->BiDiMode(), bdRightToLeft);
    window_.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(probe_->BiDiMode(), bdLeftToRight);
}

TEST_F(GraphicControlTest, HintsShowWhereTheParentSaysSoUnlessSetOnTheControl) {
    EXPECT_FALSE(probe_->ShowHint());
    window_.setProperty("ShowHint", true);
    EXPECT_TRUE(probe_->ShowHint());
    probe_->SetShowHint(false);
    EXPECT_FALSE(probe_->ParentShowHint());
    EXPECT_FALSE(probe_->ShowHint());
}

TEST_F(GraphicControlTest, StoredDefaultsOfTheBaseProperties) {
    const char* omitted[] = {"Tag",         "Cursor",      "Hint",           "HelpType",    "HelpKeyword",
                             "HelpContext", "Action",      "Anchors",        "BiDiMode",    "ParentBiDiMode",
                             "Color",       "Constraints", "Caption",        "Enabled",     "Font",
                             "ParentFont",  "ShowHint",    "ParentShowHint", "PopupMenu",   "Visible",
                             "OnClick",     "OnDblClick",  "OnMouseDown",    "OnMouseMove", "OnMouseUp"};
    for (const char* name : omitted) {
        EXPECT_TRUE(probe_->IsStoredDefault(QString::fromLatin1(name))) << name;
    }
    for (const char* name : {"Name", "Left", "Top", "Width", "Height", "NoSuchProperty"}) {
        EXPECT_FALSE(probe_->IsStoredDefault(QString::fromLatin1(name))) << name;
    }

    probe_->SetTag(3);
    probe_->SetCursor(crHandPoint);
    probe_->SetColor(clBtnFace);
    probe_->SetCaption(QStringLiteral("x"));
    probe_->Font()->SetHeight(-30);
    probe_->SetAnchors(TAnchors(akRight));
    probe_->Constraints()->SetMinWidth(5);
    probe_->SetEnabled(false);
    probe_->SetVisible(false);
    probe_->FOnClickName = QStringLiteral("ZemButton1Click");
    for (const char* name : {"Tag", "Cursor", "Color", "Caption", "Font", "ParentFont", "Anchors", "Constraints",
                             "Enabled", "Visible", "OnClick"}) {
        EXPECT_FALSE(probe_->IsStoredDefault(QString::fromLatin1(name))) << name;
    }
    bool invoked = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(probe_, "IsStoredDefault", Q_RETURN_ARG(bool, invoked),
                                          Q_ARG(QString, QStringLiteral("Tag"))));
    EXPECT_FALSE(invoked);
}

TEST_F(GraphicControlTest, AnchorsMoveOrStretchTheControlWithItsParent) {
    struct Case {
        TAnchors anchors;
        QRect after;
    };
    const Case cases[] = {
        {TAnchors(akLeft) | akTop, QRect(10, 10, 40, 20)},
        {TAnchors(akRight) | akBottom, QRect(30, 20, 40, 20)},
        {TAnchors(akLeft) | akRight | akTop | akBottom, QRect(10, 10, 60, 30)},
        {TAnchors(), QRect(20, 15, 40, 20)},
    };
    for (const Case& c : cases) {
        window_.resize(200, 100);
        probe_->SetBounds(10, 10, 40, 20);
        probe_->SetAnchors(c.anchors);
        window_.resize(220, 110);
        EXPECT_EQ(probe_->geometry(), c.after) << int(c.anchors);
    }
}

TEST_F(GraphicControlTest, ConstraintsLimitTheSize) {
    probe_->Constraints()->SetMinWidth(50);
    probe_->Constraints()->SetMaxHeight(15);
    EXPECT_EQ(probe_->Width(), 50);
    EXPECT_EQ(probe_->Height(), 15);
    probe_->Constraints()->SetMinWidth(-1);
    EXPECT_EQ(probe_->Constraints()->MinWidth(), 50);
}

TEST_F(GraphicControlTest, AControlIsVisibleUnlessHiddenAlsoAfterChangingItsParent) {
    EXPECT_TRUE(probe_->Visible());
    EXPECT_TRUE(probe_->isVisible());
    auto* late = new Probe(&window_);
    EXPECT_TRUE(late->isVisible());

    QWidget other;
    other.show();
    probe_->setParent(&other);
    EXPECT_TRUE(probe_->Visible());
    EXPECT_TRUE(probe_->isVisible());
    probe_->SetVisible(false);
    EXPECT_FALSE(probe_->Visible());
    probe_->setParent(&window_);
    EXPECT_FALSE(probe_->isVisible());
}

TEST_F(GraphicControlTest, ALinkedActionLendsItsStateAndRunsOnClick) {
    auto* action = new QAction(QStringLiteral("&Go"), &window_);
    action->setToolTip(QStringLiteral("go now"));
    QSignalSpy triggered(action, &QAction::triggered);
    probe_->SetAction(action);
    EXPECT_EQ(probe_->Caption(), QStringLiteral("&Go"));
    EXPECT_EQ(probe_->Hint(), QStringLiteral("go now"));
    action->setEnabled(false);
    EXPECT_FALSE(probe_->Enabled());
    action->setEnabled(true);
    QTest::mouseClick(probe_, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(triggered.count(), 1);

    probe_->SetCaption(QStringLiteral("Mine"));
    probe_->ActionChange(action, true);
    EXPECT_EQ(probe_->Caption(), QStringLiteral("Mine"));
    delete action;
    EXPECT_EQ(probe_->Action(), nullptr);
}

TEST_F(GraphicControlTest, CursorsMapToQtShapes) {
    probe_->SetCursor(crHandPoint);
    EXPECT_EQ(probe_->cursor().shape(), Qt::PointingHandCursor);
    probe_->SetCursor(crDefault);
    EXPECT_FALSE(probe_->testAttribute(Qt::WA_SetCursor));
}

}  // namespace
}  // namespace camar
