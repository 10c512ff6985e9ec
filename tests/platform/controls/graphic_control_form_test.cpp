/*
 * Reads a form from text, with a small test control in it, and checks what arrives in the controls
 * and what is written back. SetUp registers the control class, reads kForm into the form and looks
 * up two buttons: Help, which sets many properties, and Plain, which has only its bounds. The same
 * text is the expected output of the round trip, so a property has to survive both directions.
 * Further tests cover the notice after loading, the click handler bound by name and pictures
 * without a resource behind them.
 */
#include "platform/test_form.h"

#include "platform/controls/graphic_control.h"
#include "platform/controls/standard_controls.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/form_writer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"

#include "support/qt_test_support.h"

#include <QTest>

namespace camar {

// A control built on the graphic control base as our picture buttons and labels are: base
// properties re-published, stored defaults answered by IsStoredDefault or declared, a bitmap and
// a picture read from resource references, the click handler's name published as a property.
class TProbeButton : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(camar::vcl::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(camar::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(camar::TBitmap* Glyph READ Glyph)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(camar::TPicture* PictureNormal READ PictureNormal)
    Q_PROPERTY(QString OnClick MEMBER FOnClickName)
    Q_CLASSINFO("Default:Margin", "-1")

public:
    // Both objects exist from the start because their properties have no WRITE function: reading a
    // form fills the existing object and never replaces it.
    explicit TProbeButton(QWidget* parent = nullptr)
        : TGraphicControl(parent), FGlyph(new TBitmap(this)), FPictureNormal(new TPicture(this)) {}

    TBitmap* Glyph() const { return FGlyph; }
    int Margin() const { return FMargin; }
    void SetMargin(int value) { FMargin = value; }
    TPicture* PictureNormal() const { return FPictureNormal; }
    QString OnClickName() const { return FOnClickName; }

    // An object has no plain value to compare with a declared default, so being empty stands for
    // the default here. Every other name, Margin included, goes on to the base class.
    bool IsStoredDefault(const QString& property) const override {
        if (property == QLatin1String("Glyph")) return FGlyph->Empty();
        if (property == QLatin1String("PictureNormal")) return FPictureNormal->Empty();
        return TGraphicControl::IsStoredDefault(property);
    }

    void Loaded() override {
        ++loads;
        // Taken at the moment of the call, since a look after reading couldn't tell whether the
        // picture came before or after this notice.
        pictureWhenLoaded = !FPictureNormal->Empty();
    }

    int loads = 0;
    bool pictureWhenLoaded = false;

private:
    TBitmap* FGlyph;
    // Has to agree with the Default:Margin entry above. Plain has no Margin line, and its written
    // form must not gain one.
    int FMargin = -1;
    TPicture* FPictureNormal;
};

namespace {

// Serves as input and as expected output, so the order of the lines and their indentation matter.
// The panel's font differs from the form's in face, colour and style, which shows whose font a
// nested control takes over.
const QString kForm = QStringLiteral(
    "object F: TTestForm\n"
    "  ClientHeight = 100\n"
    "  ClientWidth = 200\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -12\n"
    "  Font.Name = 'Sans'\n"
    "  Font.Style = []\n"
    "  object P: TPanel\n"
    "    Left = 0\n"
    "    Top = 0\n"
    "    Width = 200\n"
    "    Height = 100\n"
    "    Font.Charset = HANGEUL_CHARSET\n"
    "    Font.Color = clRed\n"
    "    Font.Height = -12\n"
    "    Font.Name = '굴림'\n"
    "    Font.Style = [fsBold]\n"
    "    ParentFont = False\n"
    "    object Help: TProbeButton\n"
    "      Left = 16\n"
    "      Top = 8\n"
    "      Width = 57\n"
    "      Height = 25\n"
    "      Cursor = crHandPoint\n"
    "      Color = clBtnFace\n"
    "      Caption = 'Help'\n"
    "      Font.Charset = DEFAULT_CHARSET\n"
    "      Font.Color = clGreen\n"
    "      Font.Height = -12\n"
    "      Font.Name = '굴림'\n"
    "      Font.Style = []\n"
    "      Glyph = 'pictures/help_glyph.bmp'\n"
    "      Margin = 3\n"
    "      ParentFont = False\n"
    "      PictureNormal = 'pictures/button_on.bmp'\n"
    "      OnClick = ButtonClick\n"
    "    end\n"
    "    object Plain: TProbeButton\n"
    "      Left = 80\n"
    "      Top = 8\n"
    "      Width = 40\n"
    "      Height = 26\n"
    "    end\n"
    "  end\n"
    "end\n");

class GraphicControlFormTest : public testing::Test {
protected:
    void SetUp() override {
        // Must come before reading, because the text names TProbeButton and the reader can create
        // only classes it knows.
        registerFormClass<TProbeButton>();
        readFormText(&form, kForm, QStringLiteral("probe.dfm"));
        // The buttons are found by name even though they sit inside the panel and not directly on
        // the form.
        help = formChild<TProbeButton>(&form, QStringLiteral("Help"));
        plain = formChild<TProbeButton>(&form, QStringLiteral("Plain"));
    }

    test::TTestForm form;
    TProbeButton* help = nullptr;
    TProbeButton* plain = nullptr;
};

TEST_F(GraphicControlFormTest, ReadsBasePropertiesFontsAndPictures) {
    EXPECT_EQ(help->geometry(), QRect(16, 8, 57, 25));
    EXPECT_EQ(help->Cursor(), crHandPoint);
    EXPECT_EQ(help->Color(), clBtnFace);
    EXPECT_EQ(help->Caption(), QStringLiteral("Help"));
    EXPECT_EQ(help->Margin(), 3);
    EXPECT_FALSE(help->ParentFont());
    EXPECT_EQ(help->Font()->Color(), clGreen);
    EXPECT_EQ(help->Font()->Name(), QStringLiteral("굴림"));
    EXPECT_EQ(help->Glyph()->Width(), 20);
    EXPECT_EQ(help->Glyph()->SourceName, QStringLiteral("pictures/help_glyph.bmp"));
    EXPECT_EQ(help->PictureNormal()->Width(), 34);
    EXPECT_EQ(help->PictureNormal()->Height(), 23);
    // The picture keeps the 4 bit format of its file instead of being widened on loading.
    EXPECT_EQ(help->Glyph()->PixelFormat(), pf4bit);

    // Everything left out keeps the control's defaults; the font is the panel's.
    EXPECT_EQ(plain->Color(), clWindow);
    EXPECT_TRUE(plain->PictureNormal()->Empty());
    EXPECT_TRUE(plain->ParentFont());
    EXPECT_EQ(plain->Font()->Name(), QStringLiteral("굴림"));
    // Red and bold come from the panel, the nearest parent, and not from the form, whose font is
    // plain and in the window text colour.
    EXPECT_EQ(plain->Font()->Color(), clRed);
    EXPECT_EQ(plain->Font()->Style(), TFontStyles(fsBold));
}

TEST_F(GraphicControlFormTest, EachControlIsToldOnceAllIsRead) {
    // One call for each control, although Help has many properties to read and Plain only four.
    EXPECT_EQ(help->loads, 1);
    EXPECT_TRUE(help->pictureWhenLoaded);
    EXPECT_EQ(plain->loads, 1);
}

TEST_F(GraphicControlFormTest, TheClickReachesTheHandlerWhoseNameTheControlHolds) {
    form.show();
    // The text gives only the name ButtonClick, and the count rises because reading tied that name
    // to the form's handler.
    QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(help->OnClickName(), QStringLiteral("ButtonClick"));
    QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(5, 5));
    // Plain names no handler, so clicking it leaves the count at 1.
    EXPECT_EQ(form.clicks, 1);
}

TEST_F(GraphicControlFormTest, WritesTheFormItWasReadFrom) {
    // Also proves that defaults stay out: Plain must come back with its four bounds lines and
    // nothing else.
    EXPECT_EQ(writeForm(&form).toStdString(), kForm.toStdString());
}

TEST_F(GraphicControlFormTest, PicturesMadeAtRunTimeAreNotStored) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    TBitmap drawn;
    drawn.SetImage(image);
    // The picture now has content but no resource it came from, so there is no reference to write.
    // It isn't empty, so IsStoredDefault alone wouldn't leave it out.
    help->PictureNormal()->Assign(&drawn);
    // Assigning null empties the bitmap, and this one is left out because IsStoredDefault then
    // answers true.
    help->Glyph()->Assign(nullptr);
    const QString written = writeForm(&form);
    EXPECT_FALSE(written.contains(QStringLiteral("PictureNormal"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("Glyph"))) << written.toStdString();
}

}  // namespace
}  // namespace camar

#include "graphic_control_form_test.moc"
