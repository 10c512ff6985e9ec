/*
 * Checks the label as a component: starting values, published properties and what a form stores,
 * caption and lines, pointer tracking, style objects, the image list link and alignment.
 * Repainting is observed through a subclass that counts its paints inside a shown window. Both
 * settle() and repainted() process the pending events and set the count back to zero, so each
 * repainted() speaks for the steps since the last of these calls. Steps within a test build on one
 * another, and a change added between two checks alters the answer of the next.
 */
#include "controls/dx_label.h"
#include "platform/base/errors.h"

#include "support/qt_printers.h"
#include "support/qt_test_support.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace camar {
namespace {

using namespace ZemCompo;

// A label that counts its paints.
class PaintCountingLabel : public TDxLabel {
public:
    using TDxLabel::TDxLabel;
    // Tests ask whether this is above zero and not for an exact number, because Qt may merge
    // several update requests into one paint.
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        TDxLabel::Paint();
    }
};

// A shown window holding one label, so that repaints really happen.
class DxLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        // The window is the parent and deletes the label, so the fixture keeps a plain pointer.
        countingLabel = new PaintCountingLabel(&window);
        countingLabel->SetBounds(20, 20, 80, 40);
        window.show();
        // Showing the window paints the label; without this the first check in a test would count
        // that paint.
        settle();
    }

    // Runs the pending repaints and starts counting afresh.
    void settle() {
        QCoreApplication::processEvents();
        countingLabel->paints = 0;
    }
    // Whether the label painted since the last settle.
    bool repainted() {
        QCoreApplication::processEvents();
        const bool painted = countingLabel->paints > 0;
        // Starting again from zero lets the next call report on later steps without a settle() in
        // between.
        countingLabel->paints = 0;
        return painted;
    }

    QWidget window;
    PaintCountingLabel* countingLabel;
};

QStringList declaredNames(const QObject& object) {
    QStringList names;
    const QMetaObject* meta = object.metaObject();
    // Property indexes run from the base classes down, so starting at the offset of TDxLabel skips
    // what its bases declare. A subclass adds its own after these, so the indexes hold for
    // PaintCountingLabel too.
    for (int i = TDxLabel::staticMetaObject.propertyOffset(); i < TDxLabel::staticMetaObject.propertyCount(); ++i) {
        names << QString::fromLatin1(meta->property(i).name());
    }
    return names;
}

// The published properties a form writer would store now.
QStringList storedNames(const TDxLabel& label) {
    QStringList stored;
    for (const QString& name : declaredNames(label)) {
        // A true answer means the value equals its default and can be left out of the form. The
        // result keeps declaration order, which the expected lists below rely on.
        if (!label.IsStoredDefault(name)) {
            stored << name;
        }
    }
    return stored;
}

TEST_F(DxLabelTest, StartsWithTheConstructionValues) {
    TDxLabel label;
    EXPECT_TRUE(label.Auto());
    EXPECT_EQ(label.Version(), QStringLiteral("New Label 1.5"));
    EXPECT_FALSE(label.GetTransparent());
    EXPECT_TRUE(label.ControlStyle().testFlag(csOpaque));
    EXPECT_TRUE(label.ControlStyle().testFlag(csReplicatable));
    EXPECT_FALSE(label.EnterEnabled());
    EXPECT_FALSE(label.MouseInControl());
    EXPECT_EQ(label.BorderColor(), clBtnFace);
    EXPECT_EQ(label.BorderWidth(), 0);
    EXPECT_EQ(label.ImageList(), nullptr);
    EXPECT_EQ(label.GetCaption(), QString());
    EXPECT_EQ(label.GetText()->Count(), 0);
    EXPECT_EQ(label.GetStyle()->Alignment(), PA_CENTER);
    EXPECT_EQ(label.GetImage()->OnIndex(), -1);
    // Repeated calls must return the same owned object, or a change made through one call would be
    // lost to the next.
    EXPECT_EQ(label.GetStyle(), label.GetStyle());
    // Two separate gradients, so that setting the enter colours leaves the normal ones alone.
    EXPECT_NE(label.GetColors(), label.GetEnterColors());
}

TEST_F(DxLabelTest, PublishesItsPropertiesInDeclarationOrder) {
    // Order is part of the check, not just presence. Text stands before Caption, so a form read in
    // this order fills the lines first and then sets the caption.
    EXPECT_EQ(
        declaredNames(*countingLabel),
        QStringList({"Auto",           "Version",     "Bevel",       "Outline",     "Colors",       "EnterColors",
                     "Shadow",         "Style",       "Image",       "Text",        "EnterEnabled", "MouseInControl",
                     "BorderColor",    "BorderWidth", "Caption",     "Transparent", "ImageList",    "OnMouseEnter",
                     "OnMouseLeave",   "Align",       "Constraints", "Font",        "Enabled",      "ParentFont",
                     "ParentShowHint", "ShowHint",    "Visible",     "OnClick",     "OnDblClick",   "OnMouseDown",
                     "OnMouseMove",    "OnMouseUp"}));
    const QMetaObject* meta = countingLabel->metaObject();
    // MouseInControl reports tracking state and offers no setter through the property system.
    EXPECT_FALSE(meta->property(meta->indexOfProperty("MouseInControl")).isWritable());
}

TEST_F(DxLabelTest, AFormStoresOnlyWhatDiffersFromTheDefaults) {
    TDxLabel label;
    // A new label already differs from the declared defaults in these two properties, so they are
    // stored although nothing was set.
    EXPECT_EQ(storedNames(label), QStringList({"Auto", "Version"}));

    label.SetAuto(false);
    label.SetVersion(QString());
    EXPECT_EQ(storedNames(label), QStringList());

    label.GetStyle()->SetAlignment(PA_LEFT);
    // A change two levels down, in the margin of the image style, is enough for Image to be
    // stored.
    label.GetImage()->GetMargin()->SetTop(2);
    label.GetText()->SetText(QStringLiteral("a\nb"));
    label.SetBorderWidth(2);
    label.SetTransparent(true);
    label.SetAlign(alClient);
    label.Font()->SetHeight(-30);
    // Two names appear without a setter call of their own: Caption, because it is the first line
    // of Text, and ParentFont, because changing the label's own font stops it following the
    // parent.
    EXPECT_EQ(storedNames(label), QStringList({"Style", "Image", "Text", "BorderWidth", "Caption", "Transparent",
                                               "Align", "Font", "ParentFont"}));
    // A style object answers for its own properties in the same way, so within Style the changed
    // Alignment is stored and Layout is not.
    EXPECT_FALSE(label.GetStyle()->IsStoredDefault(QStringLiteral("Alignment")));
    EXPECT_TRUE(label.GetStyle()->IsStoredDefault(QStringLiteral("Layout")));
}

TEST_F(DxLabelTest, CaptionIsDerivedFromText) {
    TStringList* text = countingLabel->GetText();
    int changes = 0;
    // OnChange already holds the label's own handler. The replacement counts and then passes the
    // call on, since otherwise the label would no longer repaint.
    const TNotifyEvent repaint = text->OnChange;
    text->OnChange = [&](QObject* sender) {
        ++changes;
        repaint(sender);
    };

    // While the list is empty, a caption is split into lines at \n and at \r\n, and the three
    // lines arrive as a single change.
    countingLabel->SetCaption(QStringLiteral("one\ntwo\r\nthree"));
    EXPECT_EQ(text->Strings(), QStringList({"one", "two", "three"}));
    EXPECT_EQ(countingLabel->GetCaption(), QStringLiteral("one"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(repainted());

    countingLabel->SetCaption(QStringLiteral("first\nstill first"));
    EXPECT_EQ(text->Strings(), QStringList({"first\nstill first", "two", "three"}));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(repainted());

    // Setting the caption it already has neither reports a change nor repaints.
    countingLabel->SetCaption(QStringLiteral("first\nstill first"));
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(repainted());

    // A list whose only line is empty still has a line: the caption replaces it whole.
    text->SetStrings({QString()});
    EXPECT_EQ(countingLabel->GetCaption(), QString());
    countingLabel->SetCaption(QStringLiteral("x\ny"));
    EXPECT_EQ(text->Strings(), QStringList({"x\ny"}));

    text->Clear();
    // An empty caption on an empty list must not add an empty line.
    countingLabel->SetCaption(QString());
    EXPECT_EQ(text->Count(), 0);
}

TEST_F(DxLabelTest, ReadingTextThenCaptionFromAFormKeepsTheLines) {
    // The lines include non-ASCII text, an empty line and a trailing space, all of which must come
    // through unchanged.
    const QStringList lines = {"반드시, CAM 영상 입력 장치가 있어야 합니다.", "", "두 번째 "};
    TDxLabel label;
    // Setting by property name follows the way of a form reader; setProperty returns false when no
    // such property is declared.
    ASSERT_TRUE(label.GetText()->setProperty("Strings", lines));
    ASSERT_TRUE(label.setProperty("Caption", lines.first()));
    EXPECT_EQ(label.GetText()->Strings(), lines);
}

TEST_F(DxLabelTest, BorderWidthIgnoresNegativeValues) {
    countingLabel->SetBorderWidth(3);
    EXPECT_TRUE(repainted());
    // A negative width is dropped, not clamped to 0: the 3 stays and nothing repaints.
    countingLabel->SetBorderWidth(-1);
    EXPECT_EQ(countingLabel->BorderWidth(), 3);
    EXPECT_FALSE(repainted());
    countingLabel->SetBorderWidth(0);
    EXPECT_EQ(countingLabel->BorderWidth(), 0);
    EXPECT_TRUE(repainted());
    // Both values are the ones the label already holds, so neither setter may ask for a repaint.
    countingLabel->SetBorderColor(clBtnFace);
    countingLabel->SetEnterEnabled(false);
    EXPECT_FALSE(repainted());
}

TEST_F(DxLabelTest, TransparentIsTheAbsenceOfTheOpaqueFlag) {
    countingLabel->SetTransparent(true);
    EXPECT_TRUE(countingLabel->GetTransparent());
    EXPECT_FALSE(countingLabel->ControlStyle().testFlag(csOpaque));
    // This attribute promises Qt that the widget fills its whole area. A transparent label must
    // not make that promise, or what lies behind it would not be painted first.
    EXPECT_FALSE(countingLabel->testAttribute(Qt::WA_OpaquePaintEvent));
    // Switching transparency changes one flag and must leave its neighbours set.
    EXPECT_TRUE(countingLabel->ControlStyle().testFlag(csReplicatable));
    EXPECT_TRUE(repainted());
    countingLabel->SetTransparent(true);
    EXPECT_FALSE(repainted());
    countingLabel->SetTransparent(false);
    EXPECT_TRUE(countingLabel->ControlStyle().testFlag(csOpaque));
}

TEST_F(DxLabelTest, PointerTrackingNeedsEnterEnabledOnAnOpaqueLabel) {
    QSignalSpy enters(countingLabel, &TDxLabel::OnMouseEnter);
    QSignalSpy leaves(countingLabel, &TDxLabel::OnMouseLeave);
    struct Case {
        bool enterEnabled;
        bool transparent;
        bool tracks;
    };
    // All four combinations of the two switches; tracking needs the first on and the second off.
    const Case cases[] = {{false, false, false}, {true, true, false}, {false, true, false}, {true, false, true}};
    int n = 0;
    for (const Case& c : cases) {
        countingLabel->SetEnterEnabled(c.enterEnabled);
        countingLabel->SetTransparent(c.transparent);
        QTest::mouseMove(&window, QPoint(150, 80));
        // Drops the repaints caused by the setters, so that the checks below see those of the
        // pointer alone.
        settle();

        QTest::mouseMove(&window, QPoint(50, 30));
        ++n;
        // The signals fire in each case, tracked or not; the switches govern just the state and
        // the repaint.
        EXPECT_EQ(enters.count(), n);
        EXPECT_EQ(enters.last().at(0).value<QObject*>(), countingLabel);
        EXPECT_EQ(countingLabel->MouseInControl(), c.tracks);
        EXPECT_EQ(repainted(), c.tracks);

        QTest::mouseMove(&window, QPoint(150, 80));
        EXPECT_EQ(leaves.count(), n);
        EXPECT_FALSE(countingLabel->MouseInControl());
        EXPECT_EQ(repainted(), c.tracks);
    }
}

TEST_F(DxLabelTest, TrackingStateSurvivesSwitchingEnterEnabledOrTransparent) {
    countingLabel->SetEnterEnabled(true);
    // Starting outside makes sure that the next move enters the label.
    QTest::mouseMove(&window, QPoint(150, 80));
    QTest::mouseMove(&window, QPoint(50, 30));
    ASSERT_TRUE(countingLabel->MouseInControl());
    // Neither setter clears the state, although the label would no longer start tracking with
    // these values.
    countingLabel->SetEnterEnabled(false);
    countingLabel->SetTransparent(true);
    EXPECT_TRUE(countingLabel->MouseInControl());
    // Leaving while tracking is off does not reset it either.
    QTest::mouseMove(&window, QPoint(150, 80));
    EXPECT_TRUE(countingLabel->MouseInControl());
}

TEST_F(DxLabelTest, AChangeOfAStyleObjectRepaintsOncePerChange) {
    TStylePlus* style = countingLabel->GetStyle();
    std::vector<QObject*> senders;
    // Wraps the label's handler to record the senders, and still calls it so that repainting goes
    // on.
    const TNotifyEvent repaint = style->OnChange;
    style->OnChange = [&](QObject* sender) {
        senders.push_back(sender);
        repaint(sender);
    };
    style->SetRotation(PR_90);
    EXPECT_TRUE(repainted());
    style->SetRotation(PR_90);
    EXPECT_FALSE(repainted());
    style->GetMargin()->SetLeft(4);
    EXPECT_TRUE(repainted());
    // The margin's change is reported with the style as sender, not the margin. Setting the same
    // rotation again added no entry.
    EXPECT_EQ(senders, (std::vector<QObject*>{style, style}));

    // One change for each of the other owned objects, to prove that each is connected to the
    // label.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"Bevel.Inner", [this] { countingLabel->GetBevel()->SetInner(PB_RAISED); }},
        {"Outline.Visible", [this] { countingLabel->GetOutline()->SetVisible(true); }},
        {"Colors.Vertical", [this] { countingLabel->GetColors()->SetVertical(true); }},
        {"EnterColors.StartColor", [this] { countingLabel->GetEnterColors()->SetStartColor(clRed); }},
        {"Shadow.Depth", [this] { countingLabel->GetShadow()->SetDepth(2); }},
        {"Image.OffImage", [this] { countingLabel->GetImage()->GetOffImage()->SetSize(2, 2); }},
        {"Text", [this] { countingLabel->GetText()->Add(QStringLiteral("x")); }},
    };
    for (const auto& [name, change] : changes) {
        // Removes paints left over from the previous entry, which could otherwise hide one that
        // fails to repaint.
        settle();
        change();
        EXPECT_TRUE(repainted()) << name;
    }
}

TEST_F(DxLabelTest, StyleSettersCopyAndKeepTheOwnedObject) {
    TGradientPlus given;
    given.SetStartColor(clRed);
    TGradientPlus* own = countingLabel->GetColors();
    countingLabel->SetColors(&given);
    EXPECT_EQ(countingLabel->GetColors(), own);
    EXPECT_EQ(own->StartColor(), clRed);
    EXPECT_TRUE(repainted());
    // The label copied the values, so a later change to the source does not reach it.
    given.SetEndColor(clBlue);
    EXPECT_EQ(own->EndColor(), clBtnFace);
    // The owned gradient must still notify the label after being assigned to.
    own->SetEndColor(clGreen);
    EXPECT_TRUE(repainted());

    // A null source is refused with an exception, and the checks below show that the label is left
    // unchanged and unpainted.
    EXPECT_THROW(countingLabel->SetColors(nullptr), EConvertError);
    EXPECT_THROW(countingLabel->SetText(nullptr), EConvertError);
    EXPECT_EQ(own->StartColor(), clRed);
    EXPECT_FALSE(repainted());

    TStringList lines;
    lines.SetText(QStringLiteral("a\nb"));
    countingLabel->SetText(&lines);
    EXPECT_EQ(countingLabel->GetText()->Strings(), QStringList({"a", "b"}));
    EXPECT_NE(countingLabel->GetText(), &lines);
    EXPECT_TRUE(repainted());
}

TEST_F(DxLabelTest, TheImageListLinkFollowsTheListAndEndsWithIt) {
    auto list = std::make_unique<TImageList>(8, 8);
    countingLabel->SetImageList(list.get());
    EXPECT_EQ(countingLabel->ImageList(), list.get());
    EXPECT_TRUE(repainted());
    // Unlike the value setters above, assigning the same list again does repaint.
    countingLabel->SetImageList(list.get());
    EXPECT_TRUE(repainted());

    TBitmap cells;
    cells.SetSize(8, 8);
    list->AddMasked(cells, clNone);
    EXPECT_TRUE(repainted());

    // Destroying the list clears the label's pointer to it and repaints, as the picture's source
    // is gone.
    list.reset();
    EXPECT_EQ(countingLabel->ImageList(), nullptr);
    EXPECT_TRUE(repainted());
}

TEST_F(DxLabelTest, ALabelDestroyedFirstLeavesNoSubscriptionBehind) {
    // Three links end up in different states: one label is destroyed while linked, one is unlinked
    // by hand and one stays linked.
    TImageList list(8, 8);
    auto label = std::make_unique<TDxLabel>(&window);
    label->SetImageList(&list);
    TDxLabel other(&window);
    other.SetImageList(&list);
    other.SetImageList(nullptr);
    countingLabel->SetImageList(&list);
    label.reset();
    // Clears earlier paints so that the check below can be met by the change to the list alone.
    settle();
    TBitmap cells;
    cells.SetSize(8, 8);
    // A link left behind would be called here, into the freed label: the sanitizer build
    // reports it. The links that remain must still be told.
    list.AddMasked(cells, clNone);
    EXPECT_TRUE(repainted()) << "the label still linked hears of the change";
    EXPECT_EQ(countingLabel->ImageList(), &list);
    EXPECT_EQ(other.ImageList(), nullptr);
}

TEST_F(DxLabelTest, AlignPlacesTheLabelInItsParent) {
    countingLabel->SetAlign(alTop);
    // alTop moves the label to the corner and takes the parent's width of 200, while the height of
    // 40 is kept.
    EXPECT_EQ(countingLabel->geometry(), QRect(0, 0, 200, 40));
    window.resize(300, 120);
    EXPECT_EQ(countingLabel->geometry(), QRect(0, 0, 300, 40));
    countingLabel->SetAlign(alClient);
    EXPECT_EQ(countingLabel->geometry(), QRect(0, 0, 300, 120));
    // alNone stops following the parent but does not bring back the earlier bounds: the label
    // keeps 300 x 120 when the window shrinks.
    countingLabel->SetAlign(alNone);
    window.resize(200, 100);
    EXPECT_EQ(countingLabel->geometry(), QRect(0, 0, 300, 120));
}

}  // namespace
}  // namespace camar
