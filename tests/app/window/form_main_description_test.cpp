/*
 * Checks the stored description of the main window by reading it into a host form and comparing
 * the outcome with expected values. The fixture reads the form anew for each test, so clicks and
 * cleared call lists in one test cannot affect another. The host keeps the names of the handlers
 * that ran in `calls`, which lets the tests prove the binding by name without the real handlers.
 * The later tests look at painted pixels and at the text written back from the form, which must
 * equal the stored text.
 */
#include "app/window/form_main_host.h"

#include "controls/control_classes.h"
#include "controls/zem_button.h"
#include "help/form_resources.h"
#include "platform/controls/standard_controls.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_writer.h"

#include "support/label_room.h"
#include "support/qt_test_support.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace camar {
namespace {

const QString kMainForm = QStringLiteral(":/forms/form_main.dfm");

// A failed open is recorded with the path but does not stop the test, because the fatal ASSERT
// macros cannot be used in a function that returns a value. The text is then empty and the
// caller's comparison fails too. UTF-8 matters here, as the captions contain Korean.
QString resourceText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Googletest builds a new fixture, and so a new form, for each TEST_F.
class MainFormTest : public testing::Test {
protected:
    void SetUp() override {
        // The form text is a resource and names its control classes, so the resources and the
        // classes are set up before ReadForm(). SetUp() runs before every test, so both calls must
        // bear being repeated within one process.
        initFormResources();
        registerControlClasses();
        form.ReadForm(kMainForm);
    }

    // The callers use the result without a null check, so the name and the type asked for must
    // both fit the stored form.
    template <class T>
    T* control(const char* name) {
        return formChild<T>(&form, QString::fromLatin1(name));
    }

    test::TFormMain form;
};

TEST_F(MainFormTest, WindowSettings) {
    EXPECT_EQ(form.objectName(), QStringLiteral("FormMain"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("CAM영상 증강현실  Ver1.0"));
    EXPECT_EQ(form.size(), QSize(912, 658));
    // Equal minimum and maximum sizes fix the window at 912 x 658, which goes with the missing
    // maximize button checked below.
    EXPECT_EQ(form.minimumSize(), QSize(912, 658));
    EXPECT_EQ(form.maximumSize(), QSize(912, 658));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.GetBorderStyle(), TForm::bsSingle);
    EXPECT_EQ(form.GetPosition(), TForm::poScreenCenter);
    EXPECT_EQ(form.GetColor(), clBtnFace);
    EXPECT_EQ(form.GetFont()->Name(), QStringLiteral("굴림"));
    // In VCL font terms a negative height is the height of the characters themselves, here 12
    // pixels, and a positive one would be that of the whole line cell.
    EXPECT_EQ(form.GetFont()->Height(), -12);
    EXPECT_EQ(form.GetFont()->Color(), clWindowText);
    EXPECT_EQ(form.GetFont()->Charset(), DEFAULT_CHARSET);
    // Reading the form must run the creation handler once and no other, so setting the stored
    // properties may not set off click or timer handlers.
    EXPECT_EQ(form.calls, QStringList{QStringLiteral("FormCreate")});
}

TEST_F(MainFormTest, ShowsCentredOnTheScreen) {
    form.show();
    // The frame geometry includes the title bar and borders, and the available geometry leaves out
    // space such as a taskbar, so it is the whole framed window that is centred in the usable
    // area.
    EXPECT_EQ(form.frameGeometry().center(), form.screen()->availableGeometry().center());
}

struct Place {
    const char* name;
    const char* className;
    const char* parent;
    // Relative to the parent, as geometry() reports it: Image1 at (0, 0) sits in the corner of
    // PanelBack, not of the window.
    QRect bounds;
    bool visible;
};

// The controls of a form: its widgets of our classes (not the Qt widgets they are made of).
QStringList formControls(const QWidget& form) {
    QStringList names;
    // findChildren() goes depth first and lists a widget ahead of its own children. That is why
    // the expected table has Image1 straight after PanelBack and before CBoxSource, which is a
    // child of Panel1.
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (QLatin1String(w->metaObject()->className()).startsWith(QLatin1String("camar::T"))) {
            names << w->objectName();
        }
    }
    return names;
}

TEST_F(MainFormTest, EveryControlInItsPlaceAndOrder) {
    // The rows must stand in the order in which formControls() meets the controls, since the names
    // are compared as a list at the end. Panel2 is hidden and also starts at y = 664, below the
    // 658 pixels of the window.
    const std::vector<Place> places{
        {"Panel1", "camar::TPanel", "FormMain", {0, 0, 912, 657}, true},
        {"ImageBack", "camar::TImage", "Panel1", {96, 24, 713, 609}, true},
        {"ZemButton1", "camar::TZemButton", "Panel1", {368, 576, 40, 26}, true},
        {"ZemButton2", "camar::TZemButton", "Panel1", {504, 576, 39, 26}, true},
        {"ShapeOnOff", "camar::TShape", "Panel1", {447, 588, 13, 13}, true},
        // A pixel taller than the original 12: the substitute face paints 13 rows.
        {"Label4", "camar::TLabel", "Panel1", {816, 592, 52, 13}, true},
        {"ZemButton3", "camar::TZemButton", "Panel1", {16, 608, 57, 25}, true},
        {"PanelBack", "camar::TPanel", "Panel1", {136, 64, 640, 480}, true},
        {"Image1", "camar::TImage", "PanelBack", {0, 0, 640, 480}, true},
        {"CBoxSource", "camar::TComboBox", "Panel1", {816, 608, 81, 20}, true},
        {"Panel2", "camar::TPanel", "FormMain", {8, 664, 793, 73}, false},
        {"Button1", "camar::TButton", "Panel2", {8, 8, 153, 33}, true},
        {"Button2", "camar::TButton", "Panel2", {168, 8, 137, 33}, true},
        {"Button3", "camar::TButton", "Panel2", {312, 8, 153, 33}, true},
        {"Button4", "camar::TButton", "Panel2", {472, 8, 121, 33}, true},
        {"Label1", "camar::TLabel", "Panel2", {600, 8, 40, 12}, true},
        {"Edit1", "camar::TEdit", "Panel2", {600, 24, 41, 20}, true},
        {"CBBinary", "camar::TCheckBox", "Panel2", {8, 48, 97, 17}, true},
        {"CBVFlip", "camar::TCheckBox", "Panel2", {104, 48, 129, 17}, true},
        {"CBLabeling", "camar::TCheckBox", "Panel2", {232, 48, 105, 17}, true},
        {"CBNoise", "camar::TCheckBox", "Panel2", {336, 48, 105, 17}, true},
        {"CBFindMark", "camar::TCheckBox", "Panel2", {440, 48, 105, 17}, true},
        {"CBMarkTracking", "camar::TCheckBox", "Panel2", {552, 48, 113, 17}, true},
        {"CBMV", "camar::TCheckBox", "Panel2", {672, 48, 113, 17}, true},
    };
    // Built from the table's rows, so the last comparison also fails when the form has a control
    // that the table lacks.
    QStringList order;
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        auto* c = control<QWidget>(place.name);
        EXPECT_STREQ(c->metaObject()->className(), place.className);
        EXPECT_EQ(c->parent()->objectName(), QLatin1String(place.parent));
        EXPECT_EQ(c->geometry(), place.bounds);
        // isHidden() speaks of the control's own state, so the children of the hidden Panel2 count
        // as visible here. isVisible() would be false for every row, because this test never shows
        // the form.
        EXPECT_EQ(!c->isHidden(), place.visible);
        order << c->objectName();
    }
    // Creation order is stacking order: later controls lie above earlier ones.
    EXPECT_EQ(formControls(form), order);
}

TEST_F(MainFormTest, Panel1Settings) {
    auto* panel1 = control<TPanel>("Panel1");
    EXPECT_EQ(panel1->GetAlign(), TControl::alTop);
    EXPECT_EQ(panel1->GetBevelOuter(), TPanel::bvNone);
    // The painting test below samples this same colour at (2, 2).
    EXPECT_EQ(panel1->GetColor(), rgbColor(70, 70, 70));
}

TEST_F(MainFormTest, ImageBackSettings) {
    auto* back = control<TImage>("ImageBack");
    EXPECT_EQ(back->GetPicture()->Graphic()->SourceName, QStringLiteral("pictures/tv_background.jpg"));
    EXPECT_EQ(back->GetPicture()->Width(), 471);
    EXPECT_EQ(back->GetPicture()->Height(), 293);
    // The picture is 471 x 293 and the control 713 x 609, so without stretching it would cover
    // only part of its place.
    EXPECT_TRUE(back->GetStretch());
}

TEST_F(MainFormTest, OnAndOffButtonSettings) {
    const std::vector<std::tuple<const char*, QString, QString>> pictureButtons{
        {"ZemButton1", QStringLiteral("pictures/button_on.bmp"), QStringLiteral("pictures/button_on_over.bmp")},
        {"ZemButton2", QStringLiteral("pictures/button_off.bmp"), QStringLiteral("pictures/button_off_over.bmp")},
    };
    for (const auto& [name, normal, over] : pictureButtons) {
        SCOPED_TRACE(name);
        auto* button = control<TZemButton>(name);
        EXPECT_EQ(button->PictureNormal()->Graphic()->SourceName, normal);
        EXPECT_EQ(button->PictureOver()->Graphic()->SourceName, over);
        // Both pictures have the same size, so the picture does not jump when the mouse moves over
        // the button.
        for (TPicture* picture : {button->PictureNormal(), button->PictureOver()}) {
            EXPECT_EQ(picture->Width(), 34);
            EXPECT_EQ(picture->Height(), 23);
        }
        EXPECT_TRUE(button->PictureClick()->Empty());
        EXPECT_TRUE(button->PictureDisable()->Empty());
        // The mouse has not touched the button yet, so the normal picture is the one on show.
        EXPECT_EQ(button->ShownPicture()->Graphic()->SourceName, normal);
        EXPECT_EQ(button->DownImageRightOffset(), 1);
        EXPECT_FALSE(button->DefaultBorder());
        EXPECT_EQ(button->Color(), clBtnFace);
        EXPECT_TRUE(button->Caption().isEmpty());
        EXPECT_TRUE(button->GetGlyph()->Empty());
    }
}

TEST_F(MainFormTest, HelpButtonSettings) {
    auto* help = control<TZemButton>("ZemButton3");
    EXPECT_EQ(help->Caption(), QStringLiteral("Help"));
    EXPECT_EQ(help->Cursor(), crHandPoint);
    // The first check reads the stored property, this one the cursor that Qt will really display.
    EXPECT_EQ(help->cursor().shape(), Qt::PointingHandCursor);
    // The button has a font of its own, so its green text does not follow the font of its parent.
    EXPECT_FALSE(help->ParentFont());
    EXPECT_EQ(help->Font()->Color(), clGreen);
    EXPECT_EQ(help->Font()->Height(), -12);
    EXPECT_EQ(help->Font()->Name(), QStringLiteral("굴림"));
    EXPECT_EQ(help->GetGlyph()->SourceName, QStringLiteral("pictures/help_glyph.bmp"));
    EXPECT_EQ(help->GetGlyph()->Width(), 20);
    EXPECT_EQ(help->GetGlyph()->Height(), 20);
    // The pixel format has to survive loading, since it belongs to the picture that the form
    // writes back.
    EXPECT_EQ(help->GetGlyph()->PixelFormat(), pf4bit);
    EXPECT_FALSE(help->DefaultBorder());
    EXPECT_EQ(help->Color(), clBtnFace);
    EXPECT_TRUE(help->PictureNormal()->Empty());
}

TEST_F(MainFormTest, ShapeOnOffSettings) {
    auto* shape = control<TShape>("ShapeOnOff");
    EXPECT_EQ(shape->GetShape(), TShape::stEllipse);
    EXPECT_EQ(shape->GetBrush()->GetColor(), clBlack);
    EXPECT_EQ(shape->GetPen()->GetColor(), clGray);
}

TEST_F(MainFormTest, Label4Settings) {
    auto* label4 = control<TLabel>("Label4");
    EXPECT_EQ(label4->GetCaption(), QStringLiteral("삽입 소스"));
    EXPECT_FALSE(label4->GetParentFont());
    EXPECT_EQ(label4->GetFont()->Color(), clYellow);
    EXPECT_EQ(label4->GetFont()->Height(), -12);
    EXPECT_EQ(label4->GetFont()->Name(), QStringLiteral("굴림"));
}

TEST_F(MainFormTest, PanelBackSettings) {
    auto* panelBack = control<TPanel>("PanelBack");
    EXPECT_EQ(panelBack->GetBevelOuter(), TPanel::bvNone);
    // This grey is what the video area shows as long as Image1 has no picture.
    EXPECT_EQ(panelBack->GetColor(), clGray);
}

TEST_F(MainFormTest, Image1Settings) {
    auto* image1 = control<TImage>("Image1");
    // Client alignment makes the image fill its panel, which gives the 640 x 480 bounds in the
    // table above.
    EXPECT_EQ(image1->GetAlign(), TControl::alClient);
    EXPECT_TRUE(image1->GetPicture()->Empty());
}

TEST_F(MainFormTest, CBoxSourceSettings) {
    auto* source = control<TComboBox>("CBoxSource");
    // This style allows a choice from the list but no typing, so the selection can only be one of
    // the two items below or none.
    EXPECT_EQ(source->GetStyle(), TComboBox::csDropDownList);
    EXPECT_EQ(source->GetItems()->GetStrings(), (QStringList{QStringLiteral("동영상"), QStringLiteral("JPG")}));
    EXPECT_EQ(source->GetItemIndex(), 0);
}

TEST_F(MainFormTest, PushButtonCaptions) {
    const std::vector<std::pair<const char*, QString>> buttons{
        {"Button1", QStringLiteral("별도창에 이미지 보기")},
        {"Button2", QStringLiteral("여기에 이미지 보기")},
        {"Button3", QStringLiteral("CAM 영상 보기")},
        {"Button4", QStringLiteral("CAM 영상 그만")},
    };
    for (const auto& [name, caption] : buttons) {
        EXPECT_EQ(control<TButton>(name)->GetCaption(), caption) << name;
    }
}

TEST_F(MainFormTest, Label1Settings) { EXPECT_EQ(control<TLabel>("Label1")->GetCaption(), QStringLiteral("Interval")); }

TEST_F(MainFormTest, Edit1Settings) { EXPECT_EQ(control<TEdit>("Edit1")->GetText(), QStringLiteral("66")); }

TEST_F(MainFormTest, Timer1Settings) {
    auto* timer = control<TTimer>("Timer1");
    EXPECT_FALSE(timer->GetEnabled());
    EXPECT_EQ(timer->GetInterval(), 100);
    // The component wraps a QTimer, and this looks at that inner timer to make sure that being
    // disabled really keeps it from running.
    EXPECT_FALSE(timer->findChild<QTimer*>()->isActive());
}

TEST_F(MainFormTest, OptionCheckBoxesInTheirStoredStates) {
    const std::vector<std::tuple<const char*, QString, bool>> boxes{
        {"CBBinary", QStringLiteral("CAM 이진화"), true},
        {"CBVFlip", QStringLiteral("CAM 세로 뒤집기"), false},
        {"CBLabeling", QStringLiteral("CAM 레이블링"), true},
        {"CBNoise", QStringLiteral("CAM 잡영제거"), true},
        {"CBFindMark", QStringLiteral("CAM 마크찾기"), true},
        {"CBMarkTracking", QStringLiteral("CAM 마크트래킹"), true},
        {"CBMV", QStringLiteral("동영상 입히기"), true},
    };
    for (const auto& [name, caption, checked] : boxes) {
        auto* box = control<TCheckBox>(name);
        EXPECT_EQ(box->GetCaption(), caption) << name;
        EXPECT_EQ(box->GetChecked(), checked) << name;
    }
}

TEST_F(MainFormTest, HandlersBoundByName) {
    // The window is shown first because the picture buttons get real mouse events and the close at
    // the end needs an open window.
    form.show();
    const std::vector<std::pair<const char*, const char*>> pictureButtons{
        {"ZemButton1", "ZemButton1Click"}, {"ZemButton2", "ZemButton2Click"}, {"ZemButton3", "ZemButton3Click"}};
    for (const auto& [name, handler] : pictureButtons) {
        // The list keeps growing and already holds FormCreate, so it is emptied before each
        // action. Comparing it with a single name then proves that this handler ran once and no
        // other did.
        form.calls.clear();
        auto* button = control<TZemButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(form.calls, QStringList{QLatin1String(handler)}) << name;
    }
    const std::vector<std::pair<const char*, const char*>> clicks{
        {"Button1", "Button1Click"},
        {"Button2", "Button2Click"},
        {"Button3", "Button3Click"},
        {"Button4", "Button4Click"},
    };
    for (const auto& [name, handler] : clicks) {
        form.calls.clear();
        // These buttons sit on the hidden Panel2, out of reach of a mouse. click() on the inner
        // QPushButton works all the same, as it needs the button enabled but not visible.
        control<TButton>(name)->findChild<QPushButton*>()->click();
        EXPECT_EQ(form.calls, QStringList{QLatin1String(handler)}) << name;
    }
    form.calls.clear();
    // Timer1 is disabled, so its signal is emitted by hand, which tests the binding without
    // waiting for an interval.
    emit control<TTimer>("Timer1")->OnTimer(nullptr);
    EXPECT_EQ(form.calls, QStringList{QStringLiteral("Timer1Timer")});
    form.calls.clear();
    // Closing comes last, since the steps before it work on the open window.
    form.close();
    EXPECT_EQ(form.calls, QStringList{QStringLiteral("FormClose")});
}

TEST_F(MainFormTest, KoreanFaceDrawnWithNanumGothic) {
    // QFontInfo reports the font that is really used, while a QFont only holds the one asked for.
    // The form asks for 굴림, so the test needs NanumGothic to be available as its substitute.
    EXPECT_EQ(QFontInfo(control<TLabel>("Label4")->GetFont()->ToQFont()).family(), QStringLiteral("NanumGothic"));
    EXPECT_EQ(QFontInfo(control<TCheckBox>("CBBinary")->font()).family(), QStringLiteral("NanumGothic"));
}

TEST_F(MainFormTest, PaintsPanelsPictureShapeAndLabel) {
    // grab() renders the form into a pixmap without the window having to be on the screen.
    const QImage shot = form.grab().toImage();
    // Setting CAMAR_SHOT to a file path saves the rendered window there for a look by eye; the
    // checks run either way.
    if (const QByteArray path = qgetenv("CAMAR_SHOT"); !path.isEmpty()) {
        shot.save(QString::fromLocal8Bit(path));
    }
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(70, 70, 70));                                    // Panel1
    EXPECT_EQ(shot.pixelColor(136 + 320, 64 + 240), QColor(128, 128, 128));                  // PanelBack, no video yet
    // Panel1 is 657 pixels high and covers rows 0 to 656, so in a window of 658 rows only row 657
    // shows the form itself.
    EXPECT_EQ(shot.pixelColor(5, 657), QGuiApplication::palette().color(QPalette::Button));  // below Panel1
    // The shape is a circle in a 13 x 13 box at (447, 588). An offset of 6 each way is its middle,
    // offset 0 on the middle row meets the outline, and the corner of the box lies outside the
    // circle.
    EXPECT_EQ(shot.pixelColor(447 + 6, 588 + 6), QColor(0, 0, 0));                           // ShapeOnOff's brush
    EXPECT_EQ(shot.pixelColor(447, 588 + 6), QColor(128, 128, 128));                         // its pen
    EXPECT_NE(shot.pixelColor(447, 588), QColor(0, 0, 0));                                   // outside the ellipse:
    EXPECT_NE(shot.pixelColor(447, 588), QColor(128, 128, 128));                             // the picture behind
    // The stretched television: the dark edge of its screen just right of the video panel, its
    // frame further out.
    EXPECT_LT(shot.pixelColor(779, 400).lightness(), 15);
    // The video panel ends at 136 + 640 = 776 and ImageBack at 96 + 713 = 809, so x = 790 falls on
    // the picture between them.
    EXPECT_GT(shot.pixelColor(790, 400).lightness(), 25);
    int yellow = 0;
    for (int y = 592; y < 604; ++y) {
        for (int x = 816; x < 868; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Smoothed text has few pixels of pure yellow, so any pixel with strong red and green
            // and little blue counts. The scan covers 52 x 12 = 624 pixels and needs more than 10
            // such hits.
            yellow += c.red() > 160 && c.green() > 160 && c.blue() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 10);  // Label4's text
}

TEST_F(MainFormTest, EveryLabelHasRoomForItsText) { test::expectRoomForEveryLabel(form); }

TEST_F(MainFormTest, WrittenFormIsTheStoredForm) {
    const QString written = writeForm(&form);
    // The comparison is exact, so a changed order of properties or a different number format fails
    // as surely as a wrong value.
    EXPECT_EQ(written.toStdString(), resourceText(kMainForm).toStdString());
    // The second trip starts from the written text and not from the resource, and shows that
    // writing and reading settle on the same form.
    test::TFormMain again;
    readFormText(&again, written, QStringLiteral("written"));
    EXPECT_EQ(writeForm(&again).toStdString(), written.toStdString());
}

}  // namespace
}  // namespace camar
