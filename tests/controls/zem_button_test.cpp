/*
 * Checks how a TZemButton behaves rather than how it looks: its defaults and published properties,
 * presses, hover, groups of latching buttons, the accelerator key and a linked QAction. Mouse
 * events go to the shown window for hovering and straight to a button for presses, and the results
 * are read from the button's state, signal spies and the picture on show. The window owns the
 * buttons made by the fixture; tests that build buttons in a loop delete them, so each round
 * starts without the earlier ones.
 */
#include "controls/zem_button.h"
#include "controls/button_glyph.h"

#include "support/qt_test_support.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

namespace camar {
namespace {

using test::makePicture;

class ZemButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        window.show();
        // Puts the cursor in a known place, so that no hover is left over when a test creates its
        // button.
        hoverAway();
    }
    TZemButton* button(QRect geometry = QRect(10, 10, 40, 26)) {
        auto* b = new TZemButton(&window);
        b->SetBounds(geometry.x(), geometry.y(), geometry.width(), geometry.height());
        return b;
    }
    // The picture a button shows, told apart by its width.
    static int shown(const TZemButton* b) { return b->ShownPicture()->Width(); }
    // The point is inside the 300 x 200 window, so the window gets the move, but clear of the
    // buttons, the rightmost of which ends at x = 149.
    void hoverAway() { QTest::mouseMove(&window, QPoint(290, 190)); }

    QWidget window;
};

TEST_F(ZemButtonTest, ConstructionSetsTheDocumentedValues) {
    TZemButton b;
    EXPECT_EQ(b.size(), QSize(23, 22));
    EXPECT_EQ(b.ButtonState(), bsUp);
    EXPECT_EQ(b.Spacing(), 4);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Layout(), blGlyphLeft);
    EXPECT_TRUE(b.Transparent());
    EXPECT_FALSE(b.Opaque());
    EXPECT_TRUE(b.DefaultBorder());
    EXPECT_EQ(b.DownImageOffset(), 1);
    EXPECT_EQ(b.DownImageRightOffset(), 0);
    EXPECT_EQ(b.Color(), clBtnFace);
    EXPECT_EQ(b.Author(), TZemButton::AuthorText);
    // Guards the comparison above, which an empty constant would also pass.
    EXPECT_FALSE(b.Author().isEmpty());
    EXPECT_EQ(b.GetNumGlyphs(), 1);
    EXPECT_TRUE(b.ParentFont());
    // Compared as a whole set, so a style added to the constructor fails here as well as one
    // removed.
    EXPECT_EQ(b.ControlStyle(), TControlStyle(csCaptureMouse) | csDoubleClicks | csReplicatable);
    for (const TPicture* p :
         {b.PictureNormal(), b.PictureOver(), b.PictureClick(), b.PictureDisable(), b.ShownPicture()}) {
        EXPECT_TRUE(p->Empty());
    }
}

TEST_F(ZemButtonTest, PublishesItsPropertiesInOrderAndOmitsStoredDefaults) {
    // The order is part of what is checked. GroupIndex comes before Down, and SetDown has no
    // effect on an ungrouped button, so values applied in this order can latch one.
    const char* order[] = {"Action",
                           "AllowAllUp",
                           "Anchors",
                           "BiDiMode",
                           "Color",
                           "Constraints",
                           "GroupIndex",
                           "Down",
                           "Caption",
                           "Enabled",
                           "Flat",
                           "Font",
                           "Glyph",
                           "Layout",
                           "Margin",
                           "NumGlyphs",
                           "ParentFont",
                           "ParentShowHint",
                           "ParentBiDiMode",
                           "PopupMenu",
                           "ShowHint",
                           "Spacing",
                           "Transparent",
                           "Visible",
                           "OnClick",
                           "OnDblClick",
                           "OnMouseDown",
                           "OnMouseMove",
                           "OnMouseUp",
                           "PictureNormal",
                           "PictureOver",
                           "PictureClick",
                           "PictureDisable",
                           "Stretch",
                           "Center",
                           "Proportional",
                           "IncrementalDisplay",
                           "Author",
                           "CaptionMargin",
                           "DownImageOffset",
                           "DownImageRightOffset",
                           "DefaultBorder"};
    const QMetaObject& meta = TZemButton::staticMetaObject;
    // Stops the test before the loop could index past the 42 names. A new property changes this
    // number, the loop bound and the list together. Inherited properties are left out by starting
    // at propertyOffset.
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), 42);
    for (int i = 0; i < 42; ++i) {
        EXPECT_STREQ(meta.property(meta.propertyOffset() + i).name(), order[i]) << i;
    }

    TZemButton* b = button();
    std::vector<std::string> stored;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        if (!b->IsStoredDefault(QString::fromLatin1(meta.property(i).name()))) {
            stored.emplace_back(meta.property(i).name());
        }
    }
    // An untouched button still reports Color and Author as differing from the stored default,
    // although nothing has set them.
    EXPECT_EQ(stored, (std::vector<std::string>{"Color", "Author"}));

    b->SetGroupIndex(2);
    // Zero is a real setting here, since Spacing starts at 4.
    b->SetSpacing(0);
    b->SetDownImageRightOffset(1);
    b->SetDefaultBorder(false);
    b->SetTransparent(false);
    b->SetPictureOver(makePicture(3, 3, clRed).get());
    // An event property holds a handler's name as text; nothing has to be connected for it to
    // count as set.
    b->setProperty("OnClick", QStringLiteral("ZemButton1Click"));
    for (const char* name :
         {"GroupIndex", "Spacing", "DownImageRightOffset", "DefaultBorder", "Transparent", "PictureOver", "OnClick"}) {
        EXPECT_FALSE(b->IsStoredDefault(QString::fromLatin1(name))) << name;
    }
    EXPECT_EQ(b->property("OnClick").toString(), QStringLiteral("ZemButton1Click"));
}

TEST_F(ZemButtonTest, SettersIgnoreOutOfRangeValues) {
    TZemButton* b = button();
    // The lowest accepted margin is -1, so -2 leaves the value as it was.
    b->SetMargin(-2);
    EXPECT_EQ(b->Margin(), -1);
    b->SetMargin(3);
    EXPECT_EQ(b->Margin(), 3);
    // The two ends are treated differently: 7 is cut to the maximum of 4, while 0 is refused and
    // leaves the 4 in place.
    b->SetNumGlyphs(7);
    EXPECT_EQ(b->GetNumGlyphs(), 4);
    b->SetNumGlyphs(0);
    EXPECT_EQ(b->GetNumGlyphs(), 4);
    b->setProperty("Author", QStringLiteral("someone else"));
    EXPECT_EQ(b->Author(), TZemButton::AuthorText);
    // The group index is still 0, and an ungrouped button cannot be latched.
    b->SetDown(true);
    EXPECT_FALSE(b->Down());
    // The enumeration is written by key name, which Qt turns into the value.
    EXPECT_TRUE(b->setProperty("Layout", QStringLiteral("blGlyphTop")));
    EXPECT_EQ(b->Layout(), blGlyphTop);
    // With no picture set, Opaque is simply the reverse of Transparent.
    b->SetTransparent(false);
    EXPECT_TRUE(b->Opaque());
    b->SetTransparent(true);
    EXPECT_FALSE(b->Opaque());
}

TEST_F(ZemButtonTest, PressAndReleaseClickOnlyInsideWhereTheRowBelowCounts) {
    struct Case {
        QPoint release;
        int clicks;
    };
    // The button is 40 x 26, so its own pixels are columns 0 to 39 and rows 0 to 25. Row 26, just
    // below it, still counts as inside, while row 27, column 40 and column -1 do not. The width
    // gets no such extra pixel.
    const Case cases[] = {{{5, 5}, 1}, {{5, 26}, 1}, {{39, 26}, 1}, {{40, 5}, 0}, {{5, 27}, 0}, {{-1, 5}, 0}};
    for (const Case& c : cases) {
        TZemButton* b = button();
        QSignalSpy clicks(b, &TGraphicControl::OnClick);
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(b->ButtonState(), bsDown);
        EXPECT_TRUE(b->MousePressed());
        QTest::mouseMove(b, c.release);
        // While the press is held the state follows the cursor, so the button is already up before
        // a release outside.
        EXPECT_EQ(b->ButtonState(), c.clicks ? bsDown : bsUp) << c.release.x() << "," << c.release.y();
        QTest::mouseRelease(b, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(clicks.count(), c.clicks) << c.release.x() << "," << c.release.y();
        EXPECT_EQ(b->ButtonState(), bsUp);
        EXPECT_FALSE(b->MousePressed());
        delete b;
    }
}

TEST_F(ZemButtonTest, TheRightButtonPressesNothingButItsReleaseEndsALeftPress) {
    TZemButton* b = button();
    QSignalSpy clicks(b, &TGraphicControl::OnClick);
    QTest::mouseClick(b, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(b->ButtonState(), bsUp);
    EXPECT_EQ(clicks.count(), 0);

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(b, Qt::RightButton, {}, QPoint(5, 5));
    // Releasing the right button completes the left press and fires its click. The left release
    // afterwards finds no press to end, so the count stays at 1.
    QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(b->MousePressed());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ZemButtonTest, HoverShowsTheOverPictureUntilTheMouseLeaves) {
    TZemButton* b = button();
    b->SetPictureNormal(makePicture(1, 1, clRed).get());
    b->SetPictureOver(makePicture(2, 1, clRed).get());
    QSignalSpy clicks(b, &TGraphicControl::OnClick);
    hoverAway();
    EXPECT_EQ(shown(b), 1);
    QTest::mouseMove(&window, QPoint(20, 20));
    EXPECT_TRUE(b->MouseOver());
    EXPECT_EQ(shown(b), 2);
    // (10, 10) in the button is (20, 20) in the window, so the press lands where the cursor
    // already is. No PictureClick is set, which leaves the over picture in place.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(shown(b), 2);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(shown(b), 2);
    hoverAway();
    EXPECT_EQ(shown(b), 1);

    // A new PictureOver shows only at the next entry.
    QTest::mouseMove(&window, QPoint(20, 20));
    b->SetPictureOver(makePicture(3, 1, clRed).get());
    EXPECT_EQ(shown(b), 2);
    hoverAway();
    QTest::mouseMove(&window, QPoint(20, 20));
    EXPECT_EQ(shown(b), 3);
}

TEST_F(ZemButtonTest, DraggingOutAndBackKeepsThePressWithTheNormalPicture) {
    TZemButton* b = button();
    b->SetPictureNormal(makePicture(1, 1, clRed).get());
    b->SetPictureOver(makePicture(2, 1, clRed).get());
    b->SetPictureClick(makePicture(3, 1, clRed).get());
    QSignalSpy clicks(b, &TGraphicControl::OnClick);
    QTest::mouseMove(&window, QPoint(20, 20));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(shown(b), 3);
    // x = 60 is past the 40-pixel width: the button comes up and falls back to the normal picture,
    // but the press stays alive.
    QTest::mouseMove(b, QPoint(60, 10));
    EXPECT_EQ(shown(b), 1);
    EXPECT_EQ(b->ButtonState(), bsUp);
    QTest::mouseMove(b, QPoint(10, 10));
    EXPECT_EQ(b->ButtonState(), bsDown);
    // Back inside, the state is down again but the click picture is not restored; the release
    // still counts as a click.
    EXPECT_EQ(shown(b), 1);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);

    // Released outside: the normal picture, no click.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(shown(b), 1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ZemButtonTest, AFlatButtonTracksTheCursorAfterARelease) {
    TZemButton* b = button();
    b->SetFlat(true);
    b->SetPictureNormal(makePicture(1, 1, clRed).get());
    b->SetPictureOver(makePicture(2, 1, clRed).get());
    QTest::mouseMove(&window, QPoint(20, 20));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    // The flat button still counts as hovered after the release, so the over picture stays without
    // a new entry of the cursor.
    EXPECT_TRUE(b->MouseOver());
    EXPECT_EQ(shown(b), 2);

    // A framed button forgets the hover at a release and keeps its picture.
    b->SetFlat(false);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(b->MouseOver());
    EXPECT_EQ(shown(b), 2);
}

TEST_F(ZemButtonTest, DisablingShowsTheDisabledPictureIfThereIsOne) {
    TZemButton* b = button();
    b->SetPictureNormal(makePicture(1, 1, clRed).get());
    b->SetPictureOver(makePicture(2, 1, clRed).get());
    b->SetEnabled(false);
    EXPECT_EQ(shown(b), 1);
    // Setting this picture while the button is disabled changes the display at once, unlike
    // PictureOver, which waits for the next entry.
    b->SetPictureDisable(makePicture(4, 1, clRed).get());
    EXPECT_EQ(shown(b), 4);
    // Another round trip shows that the picture is also chosen on disabling, not only when it is
    // assigned.
    b->SetEnabled(true);
    b->SetEnabled(false);
    EXPECT_EQ(shown(b), 4);

    // Enabled again with the cursor over it, a framed button shows the normal picture until
    // the cursor next enters.
    hoverAway();
    QTest::mouseMove(&window, QPoint(20, 20));
    // A disabled button does not register the cursor entering, so enabling it finds no hover to
    // show.
    EXPECT_FALSE(b->MouseOver());
    b->SetEnabled(true);
    EXPECT_EQ(shown(b), 1);
    hoverAway();
    QTest::mouseMove(&window, QPoint(20, 20));
    EXPECT_EQ(shown(b), 2);

    // A disabled button takes no press.
    b->SetEnabled(false);
    QSignalSpy clicks(b, &TGraphicControl::OnClick);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(b->MousePressed());
}

TEST_F(ZemButtonTest, GroupsLatchOneButtonAtATime) {
    for (bool allowAllUp : {false, true}) {
        TZemButton* a = button(QRect(10, 10, 40, 26));
        TZemButton* b = button(QRect(60, 10, 40, 26));
        TZemButton* c = button(QRect(110, 10, 40, 26));
        for (TZemButton* x : {a, b, c}) {
            x->SetGroupIndex(1);
        }
        // Set on one button after all three have joined the group, so that the value can spread to
        // the other two.
        b->SetAllowAllUp(allowAllUp);
        EXPECT_EQ(a->AllowAllUp(), allowAllUp);
        EXPECT_EQ(c->AllowAllUp(), allowAllUp);
        QSignalSpy clicksB(b, &TGraphicControl::OnClick);

        QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(a->Down());
        EXPECT_EQ(a->ButtonState(), bsExclusive);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(b->Down());
        EXPECT_FALSE(a->Down());
        EXPECT_EQ(a->ButtonState(), bsUp);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
        // A second click on the latched b raises it only when AllowAllUp is on; otherwise the
        // group would be left with no button down. OnClick fires either way, hence the two clicks
        // counted below.
        EXPECT_EQ(b->Down(), !allowAllUp);
        EXPECT_FALSE(a->Down());
        EXPECT_FALSE(c->Down());
        EXPECT_EQ(clicksB.count(), 2);

        // Released outside, a latched button stays latched.
        a->SetDown(true);
        QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(a->ButtonState(), bsExclusive);
        QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(5, 50));
        EXPECT_TRUE(a->Down());
        EXPECT_EQ(a->ButtonState(), bsExclusive);
        // The buttons must go before the next round: left in place, they would still belong to
        // group 1 of the same window and take part in its latching.
        delete a;
        delete b;
        delete c;
    }
}

TEST_F(ZemButtonTest, OtherGroupsAndOtherParentsAreNotTouched) {
    TZemButton* a = button();
    TZemButton* b = button();
    // This parent is on the stack although the window owns it: it is destroyed before the
    // fixture's window, takes c with it and leaves the window's child list.
    QWidget otherParent(&window);
    auto* c = new TZemButton(&otherParent);
    a->SetGroupIndex(1);
    b->SetGroupIndex(2);
    // Same index as a but under another parent. A group is formed by parent and index together, so
    // latching one does not raise the other.
    c->SetGroupIndex(1);
    a->SetDown(true);
    b->SetDown(true);
    c->SetDown(true);
    EXPECT_TRUE(a->Down());
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(c->Down());
    a->SetAllowAllUp(true);
    EXPECT_FALSE(b->AllowAllUp());
    EXPECT_FALSE(c->AllowAllUp());
    // Works because AllowAllUp was turned on for a just above; without it the only latched button
    // of a group stays down.
    a->SetDown(false);
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(a->ButtonState(), bsUp);
}

TEST_F(ZemButtonTest, ADoubleClickFiresOnlyOnALatchedButton) {
    TZemButton* plain = button();
    QSignalSpy plainDoubles(plain, &TGraphicControl::OnDblClick);
    QSignalSpy plainClicks(plain, &TGraphicControl::OnClick);
    QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(plain, Qt::LeftButton, {}, QPoint(5, 5));
    // The double-click acts as another press on a plain button; the release that follows completes
    // it, which makes the second OnClick.
    EXPECT_EQ(plain->ButtonState(), bsDown);
    QTest::mouseRelease(plain, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(plainDoubles.count(), 0);
    EXPECT_EQ(plainClicks.count(), 2);

    TZemButton* latched = button();
    latched->SetGroupIndex(1);
    latched->SetAllowAllUp(true);
    QSignalSpy doubles(latched, &TGraphicControl::OnDblClick);
    QTest::mouseClick(latched, Qt::LeftButton, {}, QPoint(5, 5));
    // OnDblClick is expected only from a button that is down, so the test stops here if latching
    // failed.
    ASSERT_TRUE(latched->Down());
    QTest::mouseDClick(latched, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubles.count(), 1);
    QTest::mouseRelease(latched, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(ZemButtonTest, TheAcceleratorClicksAnEnabledVisibleButton) {
    TZemButton* b = button();
    b->SetCaption(QStringLiteral("&Help"));
    QSignalSpy clicks(b, &TGraphicControl::OnClick);
    struct Case {
        char32_t key;
        bool enabled, visible, handled;
    };
    // The key matches in either case, but only the letter after the ampersand: h and H click, e
    // does not, although the caption contains it. A disabled or a hidden button leaves the key
    // unhandled, so just the first two rows add a click.
    const Case cases[] = {
        {U'h', true, true, true},   {U'H', true, true, true},   {U'e', true, true, false},
        {U'h', false, true, false}, {U'h', true, false, false},
    };
    int expected = 0;
    for (const Case& c : cases) {
        b->SetEnabled(c.enabled);
        b->SetVisible(c.visible);
        EXPECT_EQ(b->CMDialogChar(c.key), c.handled);
        expected += c.handled ? 1 : 0;
        EXPECT_EQ(clicks.count(), expected);
    }
    b->SetEnabled(true);
    b->SetVisible(true);
    // The button's own Visible is on; being inside a hidden window is enough to refuse the key.
    window.hide();
    EXPECT_FALSE(b->CMDialogChar(U'h'));
    window.show();

    QApplication::setActiveWindow(&window);
    // The same accelerator through a key event: expected is 2 after the table, so the count
    // reaches 3, and it stays there once the caption has no ampersand.
    QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), expected + 1);
    b->SetCaption(QStringLiteral("Help"));
    QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), expected + 1);
}

TEST_F(ZemButtonTest, LoadedPreparesTheCellAndShowsTheNormalPicture) {
    TZemButton* b = button();
    // Disabled first, because Loaded prepares the glyph cell for the state the button is in. The
    // cell for bsUp stays at -1, not yet made.
    b->SetEnabled(false);
    b->PictureNormal()->Assign(makePicture(5, 5, clRed).get());  // as a form reader fills it
    b->SetGlyph(test::makeBitmap(20, 20, clRed).get());
    // Filling the picture object directly bypasses SetPictureNormal, so nothing is shown until
    // Loaded runs.
    EXPECT_TRUE(b->ShownPicture()->Empty());
    b->Loaded();
    EXPECT_EQ(shown(b), 5);
    EXPECT_NE(b->ButtonGlyph().StateCell(bsDisabled), -1);
    EXPECT_EQ(b->ButtonGlyph().StateCell(bsUp), -1);
}

TEST_F(ZemButtonTest, ALinkedCheckableActionLatchesTheButton) {
    TZemButton* b = button();
    b->SetGroupIndex(3);
    b->SetAllowAllUp(true);
    auto* action = new QAction(QStringLiteral("&Go"), &window);
    action->setCheckable(true);
    QPixmap icon(12, 10);
    icon.fill(Qt::blue);
    action->setIcon(QIcon(icon));
    b->SetAction(action);
    // The button had no glyph before, so a width of 12 shows that it took the action's icon.
    EXPECT_EQ(b->GetGlyph()->Width(), 12);
    action->setChecked(true);
    EXPECT_TRUE(b->Down());

    TZemButton* other = button();
    other->SetGroupIndex(3);
    // Latching another button of the group raises b, and that has to travel back to the action, or
    // its check mark would disagree with the button.
    other->SetDown(true);
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(action->isChecked());
}

TEST_F(ZemButtonTest, OneClickFiresOnClickOrRunsTheActionNeverBoth) {
    for (const bool handlerBound : {false, true}) {
        SCOPED_TRACE(handlerBound);
        TZemButton* b = button();
        // Owned by the button, so deleting b at the end of the round removes the action too.
        auto* action = new QAction(QStringLiteral("Go"), b);
        QSignalSpy triggered(action, &QAction::triggered);
        b->SetAction(action);
        int clicks = 0;
        if (handlerBound) {
            // Counted in a handler rather than by a QSignalSpy, because a spy is itself a
            // connection to OnClick and could make the unbound round look bound.
            QObject::connect(b, &TGraphicControl::OnClick, b, [&] { ++clicks; });
        }
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(clicks, handlerBound ? 1 : 0);
        EXPECT_EQ(triggered.count(), handlerBound ? 0 : 1);
        delete b;
    }
}

TEST_F(ZemButtonTest, AGroupedButtonsCheckableActionKeepsCheckedInStepWithDown) {
    TZemButton* a = button(QRect(10, 10, 40, 26));
    TZemButton* other = button(QRect(60, 10, 40, 26));
    a->SetGroupIndex(1);
    other->SetGroupIndex(1);
    auto* action = new QAction(QStringLiteral("A"), &window);
    action->setCheckable(true);
    a->SetAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    const auto clickOn = [](TZemButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5)); };

    clickOn(a);
    EXPECT_TRUE(a->Down());
    EXPECT_TRUE(action->isChecked());
    // Stops here if nothing was triggered, since last() needs a list that is not empty.
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_TRUE(triggered.last().at(0).toBool());

    clickOn(a);  // latched, AllowAllUp off: the button refuses to come up
    EXPECT_TRUE(a->Down());
    // Triggering a checkable action normally flips it, which would uncheck it here. Checked has to
    // end up on because the button is still down, and triggered has to report true as well.
    EXPECT_TRUE(action->isChecked());
    ASSERT_EQ(triggered.count(), 2);
    EXPECT_TRUE(triggered.last().at(0).toBool());

    clickOn(other);
    // The button comes up through a click on its neighbour, not through its own, and the action
    // must follow that too.
    EXPECT_FALSE(a->Down());
    EXPECT_FALSE(action->isChecked());

    // With an OnClick handler the action does not run, and Checked still follows Down.
    QObject::connect(a, &TGraphicControl::OnClick, a, [] {});
    clickOn(a);
    EXPECT_TRUE(a->Down());
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(triggered.count(), 2);
}

}  // namespace
}  // namespace camar
