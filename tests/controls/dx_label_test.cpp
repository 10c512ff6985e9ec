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
        window_.resize(200, 100);
        label_ = new PaintCountingLabel(&window_);
        label_->SetBounds(20, 20, 80, 40);
        window_.show();
        settle();
    }

    // Runs the pending repaints and starts counting afresh.
    void settle() {
        QCoreApplication::processEvents();
        label_->paints = 0;
    }
    // Whether the label painted since the last settle.
    bool repainted() {
        QCoreApplication::processEvents();
        const bool painted = label_->paints > 0;
        label_->paints = 0;
        return painted;
    }

    QWidget window_;
    PaintCountingLabel* label_;
};

QStringList declaredNames(const QObject& object) {
    QStringList names;
    const QMetaObject* meta = object.metaObject();
    for (int i = TDxLabel::staticMetaObject.propertyOffset(); i < TDxLabel::staticMetaObject.propertyCount(); ++i) {
        names << QString::fromLatin1(meta->property(i).name());
    }
    return names;
}

// The published properties a form writer would store now.
QStringList storedNames(const TDxLabel& label) {
    QStringList stored;
    for (const QString& name : declaredNames(label)) {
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
    EXPECT_EQ(label.GetStyle(), label.GetStyle());
    EXPECT_NE(label.GetColors(), label.GetEnterColors());
}

TEST_F(DxLabelTest, PublishesItsPropertiesInDeclarationOrder) {
    EXPECT_EQ(
        declaredNames(*label_),
        QStringList({"Auto",           "Version",     "Bevel",       "Outline",     "Colors",       "EnterColors",
                     "Shadow",         "Style",       "Image",       "Text",        "EnterEnabled", "MouseInControl",
                     "BorderColor",    "BorderWidth", "Caption",     "Transparent", "ImageList",    "OnMouseEnter",
                     "OnMouseLeave",   "Align",       "Constraints", "Font",        "Enabled",      "ParentFont",
                     "ParentShowHint", "ShowHint",    "Visible",     "OnClick",     "OnDblClick",   "OnMouseDown",
                     "OnMouseMove",    "OnMouseUp"}));
    const QMetaObject* meta = label_->metaObject();
    EXPECT_FALSE(meta->property(meta->indexOfProperty("MouseInControl")).isWritable());
}

TEST_F(DxLabelTest, AFormStoresOnlyWhatDiffersFromTheDefaults) {
    TDxLabel label;
    EXPECT_EQ(storedNames(label), QStringList({"Auto", "Version"}));

    label.SetAuto(false);
    label.SetVersion(QString());
    EXPECT_EQ(storedNames(label), QStringList());

    label.GetStyle()->SetAlignment(PA_LEFT);
    label.GetImage()->GetMargin()->SetTop(2);
    label.GetText()->SetText(QStringLiteral("a\nb"));
    label.SetBorderWidth(2);
    label.SetTransparent(true);
    label.SetAlign(alClient);
    label.Font()->SetHeight(-30);
    EXPECT_EQ(storedNames(label), QStringList({"Style", "Image", "Text", "BorderWidth", "Caption", "Transparent",
                                               "Align", "Font", "ParentFont"}));
    EXPECT_FALSE(label.GetStyle()->IsStoredDefault(QStringLiteral("Alignment")));
    EXPECT_TRUE(label.GetStyle()->IsStoredDefault(QStringLiteral("Layout")));
}

TEST_F(DxLabelTest, CaptionIsDerivedFromText) {
    TStringList* text = label_->GetText();
    int changes = 0;
    const TNotifyEvent repaint = text->OnChange;
    text->OnChange = [&](QObject* sender) {
        ++changes;
        repaint(sender);
    };

    label_->SetCaption(QStringLiteral("one\ntwo\r\nthree"));
    EXPECT_EQ(text->Strings(), QStringList({"one", "two", "three"}));
    EXPECT_EQ(label_->GetCaption(), QStringLiteral("one"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(repainted());

    label_->SetCaption(QStringLiteral("first\nstill first"));
    EXPECT_EQ(text->Strings(), QStringList({"first\nstill first", "two", "three"}));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(repainted());

    label_->SetCaption(QStringLiteral("first\nstill first"));
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(repainted());

    // A list whose only line is empty still has a line: the caption replaces it whole.
    text->SetStrings({QString()});
    EXPECT_EQ(label_->GetCaption(), QString());
    label_->SetCaption(QStringLiteral("x\ny"));
    EXPECT_EQ(text->Strings(), QStringList({"x\ny"}));

    text->Clear();
    label_->SetCaption(QString());
    EXPECT_EQ(text->Count(), 0);
}

TEST_F(DxLabelTest, ReadingTextThenCaptionFromAFormKeepsTheLines) {
    const QStringList lines = {"반드시, CAM 영상 입력 장치가 있어야 합니다.", "", "두 번째 "};
    TDxLabel label;
    ASSERT_TRUE(label.GetText()->setProperty("Strings", lines));
    ASSERT_TRUE(label.setProperty("Caption", lines.first()));
    EXPECT_EQ(label.GetText()->Strings(), lines);
}

TEST_F(DxLabelTest, BorderWidthIgnoresNegativeValues) {
    label_->SetBorderWidth(3);
    EXPECT_TRUE(repainted());
    label_->SetBorderWidth(-1);
    EXPECT_EQ(label_->BorderWidth(), 3);
    EXPECT_FALSE(repainted());
    label_->SetBorderWidth(0);
    EXPECT_EQ(label_->BorderWidth(), 0);
    EXPECT_TRUE(repainted());
    label_->SetBorderColor(clBtnFace);
    label_->SetEnterEnabled(false);
    EXPECT_FALSE(repainted());
}

TEST_F(DxLabelTest, TransparentIsTheAbsenceOfTheOpaqueFlag) {
    label_->SetTransparent(true);
    EXPECT_TRUE(label_->GetTransparent());
    EXPECT_FALSE(label_->ControlStyle().testFlag(csOpaque));
    EXPECT_FALSE(label_->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(label_->ControlStyle().testFlag(csReplicatable));
    EXPECT_TRUE(repainted());
    label_->SetTransparent(true);
    EXPECT_FALSE(repainted());
    label_->SetTransparent(false);
    EXPECT_TRUE(label_->ControlStyle().testFlag(csOpaque));
}

TEST_F(DxLabelTest, PointerTrackingNeedsEnterEnabledOnAnOpaqueLabel) {
    QSignalSpy enters(label_, &TDxLabel::OnMouseEnter);
    QSignalSpy leaves(label_, &TDxLabel::OnMouseLeave);
    struct Case {
        bool enterEnabled;
        bool transparent;
        bool tracks;
    };
    const Case cases[] = {{false, false, false}, {true, true, false}, {false, true, false}, {true, false, true}};
    int n = 0;
    for (const Case& c : cases) {
        label_->SetEnterEnabled(c.enterEnabled);
        label_->SetTransparent(c.transparent);
        QTest::mouseMove(&window_, QPoint(150, 80));
        settle();

        QTest::mouseMove(&window_, QPoint(50, 30));
        ++n;
        EXPECT_EQ(enters.count(), n);
        EXPECT_EQ(enters.last().at(0).value<QObject*>(), label_);
        EXPECT_EQ(label_->MouseInControl(), c.tracks);
        EXPECT_EQ(repainted(), c.tracks);

        QTest::mouseMove(&window_, QPoint(150, 80));
        EXPECT_EQ(leaves.count(), n);
        EXPECT_FALSE(label_->MouseInControl());
        EXPECT_EQ(repainted(), c.tracks);
    }
}

TEST_F(DxLabelTest, TrackingStateSurvivesSwitchingEnterEnabledOrTransparent) {
    label_->SetEnterEnabled(true);
    QTest::mouseMove(&window_, QPoint(150, 80));
    QTest::mouseMove(&window_, QPoint(50, 30));
    ASSERT_TRUE(label_->MouseInControl());
    label_->SetEnterEnabled(false);
    label_->SetTransparent(true);
    EXPECT_TRUE(label_->MouseInControl());
    // Leaving while tracking is off does not reset it either.
    QTest::mouseMove(&window_, QPoint(150, 80));
    EXPECT_TRUE(label_->MouseInControl());
}

TEST_F(DxLabelTest, AChangeOfAStyleObjectRepaintsOncePerChange) {
    TStylePlus* style = label_->GetStyle();
    std::vector<QObject*> senders;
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
    EXPECT_EQ(senders, (std::vector<QObject*>{style, style}));

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"Bevel.Inner", [this] { label_->GetBevel()->SetInner(PB_RAISED); }},
        {"Outline.Visible", [this] { label_->GetOutline()->SetVisible(true); }},
        {"Colors.Vertical", [this] { label_->GetColors()->SetVertical(true); }},
        {"EnterColors.StartColor", [this] { label_->GetEnterColors()->SetStartColor(clRed); }},
        {"Shadow.Depth", [this] { label_->GetShadow()->SetDepth(2); }},
        {"Image.OffImage", [this] { label_->GetImage()->GetOffImage()->SetSize(2, 2); }},
        {"Text", [this] { label_->GetText()->Add(QStringLiteral("x")); }},
    };
    for (const auto& [name, change] : changes) {
        settle();
        change();
        EXPECT_TRUE(repainted()) << name;
    }
}

TEST_F(DxLabelTest, StyleSettersCopyAndKeepTheOwnedObject) {
    TGradientPlus given;
    given.SetStartColor(clRed);
    TGradientPlus* own = label_->GetColors();
    label_->SetColors(&given);
    EXPECT_EQ(label_->GetColors(), own);
    EXPECT_EQ(own->StartColor(), clRed);
    EXPECT_TRUE(repainted());
    given.SetEndColor(clBlue);
    EXPECT_EQ(own->EndColor(), clBtnFace);
    own->SetEndColor(clGreen);
    EXPECT_TRUE(repainted());

    EXPECT_THROW(label_->SetColors(nullptr), EConvertError);
    EXPECT_THROW(label_->SetText(nullptr), EConvertError);
    EXPECT_EQ(own->StartColor(), clRed);
    EXPECT_FALSE(repainted());

    TStringList lines;
    lines.SetText(QStringLiteral("a\nb"));
    label_->SetText(&lines);
    EXPECT_EQ(label_->GetText()->Strings(), QStringList({"a", "b"}));
    EXPECT_NE(label_->GetText(), &lines);
    EXPECT_TRUE(repainted());
}

TEST_F(DxLabelTest, TheImageListLinkFollowsTheListAndEndsWithIt) {
    auto list = std::make_unique<TImageList>(8, 8);
    label_->SetImageList(list.get());
    EXPECT_EQ(label_->ImageList(), list.get());
    EXPECT_TRUE(repainted());
    label_->SetImageList(list.get());
    EXPECT_TRUE(repainted());

    TBitmap cells;
    cells.SetSize(8, 8);
    list->AddMasked(cells, clNone);
    EXPECT_TRUE(repainted());

    list.reset();
    EXPECT_EQ(label_->ImageList(), nullptr);
    EXPECT_TRUE(repainted());
}

TEST_F(DxLabelTest, ALabelDestroyedFirstLeavesNoSubscriptionBehind) {
    TImageList list(8, 8);
    auto label = std::make_unique<TDxLabel>(&window_);
    label->SetImageList(&list);
    TDxLabel other(&window_);
    other.SetImageList(&list);
    other.SetImageList(nullptr);
    label_->SetImageList(&list);
    label.reset();
    settle();
    TBitmap cells;
    cells.SetSize(8, 8);
    // A link left behind would be called here, into the freed label: the sanitizer build
    // reports it. The links that remain must still be told.
    list.AddMasked(cells, clNone);
    EXPECT_TRUE(repainted()) << "the label still linked hears of the change";
    EXPECT_EQ(label_->ImageList(), &list);
    EXPECT_EQ(other.ImageList(), nullptr);
}

TEST_F(DxLabelTest, AlignPlacesTheLabelInItsParent) {
    label_->SetAlign(alTop);
    EXPECT_EQ(label_->geometry(), QRect(0, 0, 200, 40));
    window_.resize(300, 120);
    EXPECT_EQ(label_->geometry(), QRect(0, 0, 300, 40));
    label_->SetAlign(alClient);
    EXPECT_EQ(label_->geometry(), QRect(0, 0, 300, 120));
    label_->SetAlign(alNone);
    window_.resize(200, 100);
    EXPECT_EQ(label_->geometry(), QRect(0, 0, 300, 120));
}

}  // namespace
}  // namespace camar
