/*
 * Drives the platform's controls through their own setters and checks what a user or a handler
 * would notice: drawn pixels, geometry, property values and signal counts. The drawing tests
 * render one control over red, so a red pixel means the control left that spot alone. Where a
 * control wraps a Qt widget or timer, the test finds the inner object with findChild and checks
 * that both sides agree. Order matters within a test, since later steps start from the state left
 * by earlier ones. The tests share no objects, only the rendering helper.
 */
#include "platform/test_form.h"

#include "platform/base/errors.h"
#include "platform/controls/standard_controls.h"
#include "platform/graphics/bitmap.h"

#include "support/qt_test_support.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

#include <limits>
#include <tuple>
#include <vector>

namespace camar {
namespace {

// `control` drawn on its own over red, so what it leaves undrawn stays red.
QImage rendered(QWidget* control) { return test::rendered(*control, clRed); }

TEST(PanelTest, FillsWithItsColourInsideItsBevel) {
    TPanel panel;
    panel.resize(20, 10);
    panel.SetColor(TColor(0x336699));
    // A TColor keeps red in its lowest byte, so 0x336699 is red 0x99, green 0x66 and blue 0x33,
    // the reverse of the QColor argument order.
    const QColor fill(0x99, 0x66, 0x33), light = colorToQColor(clBtnHighlight), dark = colorToQColor(clBtnShadow);
    struct Case {
        TPanel::TBevelCut bevel;
        QColor topLeft, bottomRight;
    };
    // On a 20 by 10 panel the bevel lies on the outermost pixels: (0, 0) and (10, 0) are on the
    // top edge, (19, 9) and (19, 4) on the right one. Lowering swaps the light and dark sides, and
    // without a bevel the fill reaches the border.
    for (const Case& c : {Case{TPanel::bvRaised, light, dark}, Case{TPanel::bvLowered, dark, light},
                          Case{TPanel::bvNone, fill, fill}}) {
        panel.SetBevelOuter(c.bevel);
        const QImage image = rendered(&panel);
        EXPECT_EQ(image.pixel(0, 0), c.topLeft.rgb()) << c.bevel;
        EXPECT_EQ(image.pixel(10, 0), c.topLeft.rgb()) << c.bevel;
        EXPECT_EQ(image.pixel(19, 9), c.bottomRight.rgb()) << c.bevel;
        EXPECT_EQ(image.pixel(19, 4), c.bottomRight.rgb()) << c.bevel;
        EXPECT_EQ(image.pixel(10, 5), fill.rgb()) << c.bevel;
    }
}

TEST(ShapeTest, DrawsEachShapeWithBrushAndPen) {
    TShape shape;
    shape.resize(21, 11);
    shape.GetBrush()->SetColor(clLime);
    shape.GetPen()->SetColor(clBlack);
    struct Case {
        TShape::TShapeType type;
        QPoint outline, inside, outside;
    };
    // The control is 21 by 11, so its middle is (10, 5). The square and the circle use the shorter
    // side, 11, and are centred: (21 - 11) / 2 = 5 puts their left edge at x = 5, which leaves (2,
    // 5) undrawn. The point (-1, -1) marks shapes that offer no outside pixel to test.
    const std::vector<Case> cases{
        {TShape::stRectangle, {0, 0}, {1, 1}, {-1, -1}},   {TShape::stEllipse, {0, 5}, {10, 5}, {0, 0}},
        {TShape::stSquare, {5, 0}, {10, 5}, {2, 5}},       {TShape::stCircle, {5, 5}, {10, 5}, {6, 0}},
        {TShape::stRoundRect, {10, 0}, {10, 5}, {-1, -1}},
    };
    for (const Case& c : cases) {
        shape.SetShape(c.type);
        const QImage image = rendered(&shape);
        EXPECT_EQ(image.pixelColor(c.outline), QColor(Qt::black)) << c.type;
        EXPECT_EQ(image.pixelColor(c.inside), QColor(Qt::green)) << c.type;
        if (c.outside.x() >= 0) {
            EXPECT_EQ(image.pixelColor(c.outside), QColor(Qt::red)) << c.type;
        }
    }
    // A pen of width 0 draws no outline, so the brush colour reaches the corner that was black
    // before. A negative width then still reads back as 0.
    shape.GetPen()->SetWidth(0);
    shape.SetShape(TShape::stRectangle);
    EXPECT_EQ(rendered(&shape).pixelColor(0, 0), QColor(Qt::green));
    shape.GetPen()->SetWidth(-1);
    EXPECT_EQ(shape.GetPen()->GetWidth(), 0);
}

TEST(LabelTest, TextInItsFontColourOnTheParentsColourUnlessTransparent) {
    TPanel panel;
    panel.resize(100, 30);
    panel.SetColor(clBlue);
    auto* label = new TLabel(&panel);
    label->SetBounds(0, 0, 100, 30);
    label->SetCaption(QStringLiteral("한글 Text"));
    label->GetFont()->SetColor(clYellow);
    label->GetFont()->SetHeight(-20);
    // Only pixels of exactly the given colour count. Smoothed glyph edges blend with the
    // background, and glyph shapes depend on the installed fonts, so the checks ask for more than
    // 20 yellow pixels and not for an exact number.
    const auto count = [](const QImage& image, QColor color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == color ? 1 : 0;
        }
        return n;
    };
    QImage image = rendered(label);
    EXPECT_EQ(image.pixelColor(99, 29), QColor(Qt::blue));
    EXPECT_GT(count(image, QColor(Qt::yellow)), 20);
    // A transparent label paints its text but no background, so the corner, away from the text,
    // shows the red of the rendering helper in place of the panel's blue.
    label->SetTransparent(true);
    image = rendered(label);
    EXPECT_EQ(image.pixelColor(99, 29), QColor(Qt::red));
    EXPECT_GT(count(image, QColor(Qt::yellow)), 20);
}

TEST(ImageTest, PlacesThePicture) {
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixelColor(0, 0, Qt::black);
    quarters.setPixelColor(1, 0, Qt::white);
    quarters.setPixelColor(0, 1, Qt::blue);
    quarters.setPixelColor(1, 1, Qt::green);
    TImage image;
    image.resize(20, 20);
    EXPECT_EQ(rendered(&image).pixelColor(10, 10), QColor(Qt::red));  // no picture: nothing drawn
    TPicture picture;
    picture.Bitmap()->SetImage(quarters);
    image.SetPicture(&picture);
    QImage shown = rendered(&image);
    // Without centring or stretching the 2 by 2 picture sits at the top left in its own size, so
    // its last pixel is at (1, 1) and (5, 5) stays undrawn.
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
    // Centring starts the picture at (20 - 2) / 2 = 9, so it covers 9 to 10 on both axes and (8,
    // 8) is just outside.
    image.SetCenter(true);
    shown = rendered(&image);
    EXPECT_EQ(shown.pixelColor(9, 9), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
    // Centring is still on here, and stretching overrides it: each picture pixel now covers about
    // a 10 by 10 quarter. The samples at 2 and 17 keep away from the middle, where scaling might
    // blend the colours.
    image.SetStretch(true);
    shown = rendered(&image);
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(17, 2), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(2, 17), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(17, 17), QColor(Qt::green));
}

TEST(ImageTest, CanvasIsAWhitePictureOfTheControlsSize) {
    TImage image;
    image.resize(30, 20);
    // Asking for the canvas of an image without a picture makes one in the control's current size,
    // 30 by 20, so the control has to be resized first. The picture starts white, and later calls
    // must return the same canvas or earlier drawing would be lost.
    TCanvas& canvas = image.Canvas();
    EXPECT_EQ(image.GetPicture()->Width(), 30);
    EXPECT_EQ(image.GetPicture()->Height(), 20);
    canvas.Brush.Color = clBlue;
    canvas.FillRect(QRect(0, 0, 10, 10));
    EXPECT_EQ(&image.Canvas(), &canvas);  // the same picture again
    const QImage shown = rendered(&image);
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(20, 15), QColor(Qt::white));
}

// Space is handed out by kind of alignment, not by order of creation: top and bottom take the full
// width, left and right share the height between them, and the client control gets the rest. It is
// made second here, yet ends up with 200 - 30 - 40 = 130 by 100 - 20 - 10 = 70.
TEST(AlignTest, AlignedControlsShareTheParentsClientArea) {
    TPanel parent;
    parent.resize(200, 100);
    parent.show();
    const auto child = [&](TControl::TAlign align, int w, int h) {
        auto* c = new TPanel(&parent);
        c->SetBounds(3, 4, w, h);
        c->SetAlign(align);
        return c;
    };
    TPanel* free = child(TControl::alNone, 5, 6);
    TPanel* client = child(TControl::alClient, 1, 1);
    TPanel* top = child(TControl::alTop, 50, 20);
    TPanel* left = child(TControl::alLeft, 30, 5);
    TPanel* bottom = child(TControl::alBottom, 50, 10);
    TPanel* right = child(TControl::alRight, 40, 5);
    TPanel* hidden = child(TControl::alTop, 50, 15);
    hidden->SetVisible(true);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 20));
    EXPECT_EQ(hidden->geometry(), QRect(0, 20, 200, 15));
    // Two top controls stack, the second starting at y = 20. Once hidden it gives up its strip, so
    // the left, right and client controls start at y = 20 and not at 35.
    hidden->SetVisible(false);
    EXPECT_EQ(free->geometry(), QRect(3, 4, 5, 6));
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 20));
    EXPECT_EQ(bottom->geometry(), QRect(0, 90, 200, 10));
    EXPECT_EQ(left->geometry(), QRect(0, 20, 30, 70));
    EXPECT_EQ(right->geometry(), QRect(160, 20, 40, 70));
    EXPECT_EQ(client->geometry(), QRect(30, 20, 130, 70));
    // Resizing the parent, or one aligned control, lays out the others again. The client's height
    // becomes 200 - 20 - 10 = 170, then 140 once the top control grows to 50.
    parent.resize(300, 200);
    EXPECT_EQ(bottom->geometry(), QRect(0, 190, 300, 10));
    EXPECT_EQ(client->geometry(), QRect(30, 20, 230, 170));
    top->SetHeight(50);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 50));
    EXPECT_EQ(client->geometry(), QRect(30, 50, 230, 140));
}

TEST(ParentFontTest, ControlsFollowTheParentsFontUntilTheirOwnChanges) {
    test::TTestForm form;
    auto* panel = new TPanel(&form);
    auto* follower = new TLabel(panel);
    auto* own = new TLabel(panel);
    // Changing a control's own font ends its following of the parent. A change that arrives from
    // the parent does not, which is why the follower still reports true after the form's font has
    // changed.
    own->GetFont()->SetColor(clRed);
    EXPECT_FALSE(own->GetParentFont());
    EXPECT_TRUE(follower->GetParentFont());

    form.GetFont()->SetName(QStringLiteral("굴림"));
    form.GetFont()->SetStyle(fsItalic);
    EXPECT_EQ(panel->GetFont()->Name(), QStringLiteral("굴림"));
    EXPECT_EQ(follower->GetFont()->Name(), QStringLiteral("굴림"));
    EXPECT_EQ(follower->GetFont()->Style(), TFontStyles(fsItalic));
    EXPECT_TRUE(follower->font().italic());
    EXPECT_NE(own->GetFont()->Name(), QStringLiteral("굴림"));
    EXPECT_TRUE(follower->GetParentFont());

    // Following again copies the parent's whole font, so the red set on this label gives way to
    // the form's clWindowText.
    own->SetParentFont(true);
    EXPECT_EQ(own->GetFont()->Name(), QStringLiteral("굴림"));
    EXPECT_EQ(own->GetFont()->Color(), clWindowText);

    // A control made on a parent takes its font at once.
    auto* late = new TButton(panel);
    EXPECT_EQ(late->GetFont()->Name(), QStringLiteral("굴림"));
    EXPECT_EQ(late->GetFont()->Style(), TFontStyles(fsItalic));
}

TEST(ComboBoxTest, ItemsStyleAndIndex) {
    TComboBox combo;
    auto* box = combo.findChild<QComboBox*>();
    EXPECT_TRUE(box->isEditable());
    combo.GetItems()->SetStrings({QStringLiteral("동영상"), QStringLiteral("JPG")});
    EXPECT_EQ(combo.GetItemIndex(), -1);
    combo.SetItemIndex(1);
    EXPECT_EQ(box->currentText(), QStringLiteral("JPG"));
    // With two items the valid indexes are 0 and 1. Both 2 and -2 are ignored and the selection
    // stays at 1; it also survives the change of style, but not the replacement of the items.
    combo.SetItemIndex(2);
    combo.SetItemIndex(-2);
    EXPECT_EQ(combo.GetItemIndex(), 1);
    combo.SetStyle(TComboBox::csDropDownList);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(combo.GetItemIndex(), 1);
    combo.GetItems()->SetStrings({QStringLiteral("a")});
    EXPECT_EQ(combo.GetItemIndex(), -1);
    QSignalSpy changes(&combo, &TComboBox::OnChange);
    // Stands in for the user picking an entry, since QComboBox emits activated on a user's choice.
    // The spy is made only now, so the changes made in code above are not counted.
    emit box->activated(0);
    EXPECT_EQ(changes.count(), 1);
}

// Through setProperty any integer reaches an enumeration property: one that names no value is
// refused and the property keeps the value it had; a named one is taken.
TEST(EnumerationPropertyTest, RefusesIntegersThatNameNoValue) {
    test::TTestForm form;
    TPanel panel(&form);
    TShape shape(&form);
    TComboBox combo(&form);
    const std::vector<std::tuple<QObject*, const char*, int>> cases = {
        {&panel, "Align", TControl::alTop},           {&panel, "BevelOuter", TPanel::bvLowered},
        {&combo, "Style", TComboBox::csDropDownList}, {&shape, "Shape", TShape::stCircle},
        {&form, "BorderStyle", TForm::bsDialog},      {&form, "Position", TForm::poScreenCenter},
    };
    for (const auto& [object, name, named] : cases) {
        SCOPED_TRACE(name);
        // Setting a named value first gives each property a known value to keep. Among the refused
        // integers, 256 and the smallest int would turn into 0 if they were narrowed to one byte
        // before the check.
        ASSERT_TRUE(object->setProperty(name, named));
        for (const int unnamed : {-1, 6, 255, 256, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
            object->setProperty(name, unnamed);
            EXPECT_EQ(object->property(name).toInt(), named) << unnamed;
        }
    }
}

TEST(CheckBoxAndEditTest, EventsOnEveryChange) {
    TCheckBox box;
    QSignalSpy clicks(&box, &TCheckBox::OnClick);
    // Setting the state it already has is no change, so three calls give two clicks. The signal
    // carries the control itself as its argument.
    box.SetChecked(true);
    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0).at(0).value<QObject*>(), &box);

    TEdit edit;
    QSignalSpy changes(&edit, &TEdit::OnChange);
    edit.SetText(QStringLiteral("66"));
    // Text put into the inner line edit goes around SetText, yet must still raise OnChange and
    // show up in GetText.
    edit.findChild<QLineEdit*>()->setText(QStringLiteral("100"));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(edit.GetText(), QStringLiteral("100"));
}

TEST(PersistentsTest, CopyTheirOwnKindReportingOnceAndRefuseOthers) {
    TShapePen pen, other;
    other.SetColor(clRed);
    other.SetWidth(3);
    int changes = 0;
    pen.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &pen);
        ++changes;
    };
    // Assign copies colour and width but reports a single change, and the second call finds
    // nothing different and reports none. A source of another kind, or null, throws EConvertError.
    pen.Assign(&other);
    pen.Assign(&other);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pen.GetColor(), clRed);
    EXPECT_EQ(pen.GetWidth(), 3);

    TStrings lines;
    TShapeBrush brush;
    EXPECT_THROW(lines.Assign(&brush), EConvertError);
    EXPECT_THROW(brush.Assign(nullptr), EConvertError);
    TStrings source;
    source.SetStrings({QStringLiteral("a"), QStringLiteral("b")});
    lines.Assign(&source);
    EXPECT_EQ(lines.GetStrings(), source.GetStrings());
}

TEST(TimerTest, RunsWhileEnabledWithAnInterval) {
    TTimer timer;
    const QTimer* inner = timer.findChild<QTimer*>();
    EXPECT_TRUE(inner->isActive());
    EXPECT_EQ(inner->interval(), 1000);
    timer.SetEnabled(false);
    EXPECT_FALSE(inner->isActive());
    // A new interval must not start a disabled timer; it is kept until the timer is enabled. A
    // negative interval is refused and leaves 66 in place, while 0 is accepted and stops the timer
    // though it remains enabled.
    timer.SetInterval(66);
    EXPECT_FALSE(inner->isActive());
    timer.SetEnabled(true);
    EXPECT_TRUE(inner->isActive());
    EXPECT_EQ(inner->interval(), 66);
    timer.SetInterval(-5);
    EXPECT_EQ(timer.GetInterval(), 66);
    timer.SetInterval(0);
    EXPECT_FALSE(inner->isActive());
}

TEST(FormWindowTest, FrameStyles) {
    test::TTestForm form;
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // A dialog frame fixes the size by setting minimum and maximum to the current one. A later
    // SetClientWidth has to move those limits too, because Qt holds a widget's size within them.
    form.SetBorderStyle(TForm::bsDialog);
    EXPECT_EQ(form.minimumSize(), QSize(300, 200));
    EXPECT_EQ(form.maximumSize(), QSize(300, 200));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    form.SetClientWidth(320);
    EXPECT_EQ(form.size(), QSize(320, 200));
    form.SetBorderStyle(TForm::bsSingle);
    form.SetBorderIcons({});
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // clGreen is the half-bright green (0, 128, 0), unlike Qt::green, which is (0, 255, 0) and
    // matches clLime.
    form.SetColor(clGreen);
    EXPECT_EQ(rendered(&form).pixelColor(5, 5), QColor(0, 128, 0));
}

TEST(FormWindowTest, CentresOverItsOwner) {
    test::TTestForm owner;
    owner.setGeometry(40, 60, 400, 300);
    owner.show();
    test::TTestForm form;
    // The window flags are passed along because setParent with a parent alone would turn the form
    // into a child widget inside the owner. The size and position mode are set before show, so
    // they are in place when the form appears.
    form.setParent(&owner, form.windowFlags());
    form.SetClientWidth(100);
    form.SetClientHeight(50);
    form.SetPosition(TForm::poOwnerFormCenter);
    form.show();
    EXPECT_EQ(form.frameGeometry().center(), owner.frameGeometry().center());
}

}  // namespace
}  // namespace camar
