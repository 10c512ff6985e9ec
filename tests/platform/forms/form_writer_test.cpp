/*
 * Checks the text form of a form in both directions: single values are quoted and parsed, and
 * whole forms are built or read, written out and read again. The writer leaves out what equals a
 * default, so the expected texts show as much by the lines they lack as by those they hold. Where
 * a written form is read into a second form and written once more, the two texts must be
 * identical, which catches a value lost in either direction. Classes outside the standard controls
 * have to be registered before a form naming them is read.
 */
#include "platform/test_form.h"

#include "platform/controls/standard_controls.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/form_syntax.h"
#include "platform/forms/form_writer.h"

#include "support/qt_test_support.h"

namespace camar {

// A control of another library, registered as such libraries do: a level with a declared
// default, a colour, a note stored only when not empty, a setting its IsStoredDefault never
// stores, an event.
class TGauge : public TControl {
    Q_OBJECT
    Q_PROPERTY(int Level READ GetLevel WRITE SetLevel)
    Q_PROPERTY(camar::vcl::TColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(QString Note READ GetNote WRITE SetNote)
    Q_PROPERTY(bool Scratch READ GetScratch WRITE SetScratch)
    Q_CLASSINFO("Default:Level", "50")
    Q_CLASSINFO("Default:Color", "clLime")

public:
    explicit TGauge(QWidget* parent = nullptr) : TControl(parent) {}

    int GetLevel() const { return level; }
    void SetLevel(int value) { level = value; }
    TColor GetColor() const { return color; }
    void SetColor(TColor value) { color = value; }
    QString GetNote() const { return note; }
    void SetNote(const QString& value) { note = value; }
    bool GetScratch() const { return scratch; }
    void SetScratch(bool value) { scratch = value; }
    // True means the property is left out of the form. Scratch is left out whatever its value;
    // other names go to the base class.
    bool IsStoredDefault(const QString& property) const override {
        return property == QLatin1String("Scratch") || TControl::IsStoredDefault(property);
    }

signals:
    void OnFull(QObject* Sender);

private:
    // This has to agree with the "50" in the class info: the writer compares with the declared
    // text, so a gauge starting at another level would be written with a Level line although
    // nobody had set it.
    int level = 50;
    TColor color = clLime;
    QString note;
    bool scratch = true;
};

namespace {

TEST(FormStringTest, QuotesAndCharacterCodes) {
    const std::vector<std::pair<QString, QString>> cases{
        {QString(), QStringLiteral("''")},
        {QStringLiteral("it's"), QStringLiteral("'it''s'")},
        {QStringLiteral("''"), QStringLiteral("''''''")},
        {QStringLiteral("a\nb"), QStringLiteral("'a'#10'b'")},
        {QStringLiteral("\r\n"), QStringLiteral("#13#10")},
        {QStringLiteral("\tx\x7F"), QStringLiteral("#9'x'#127")},
        {QStringLiteral("한글 #1"), QStringLiteral("'한글 #1'")},
        {QStringLiteral("😀"), QStringLiteral("'😀'")},
    };
    // Each text has to survive both ways. A quote inside quotes is doubled, so it's becomes
    // 'it''s', while a control character leaves the quotes and is written as its decimal code: a,
    // line feed, b becomes 'a'#10'b'. An empty text is still written, as a pair of quotes.
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(quoteFormString(text), quoted) << quoted.toStdString();
        EXPECT_EQ(parseFormValue(quoted, QStringLiteral("case")).text, text) << quoted.toStdString();
    }
    // Codes above the control range are accepted on reading as UTF-16 units, 54620 being 0xD55C
    // and 44544 being 0xAE00, although the writer puts Korean between quotes as it is.
    EXPECT_EQ(parseFormValue(QStringLiteral("#54620#44544"), QStringLiteral("codes")).text, QStringLiteral("한글"));
}

TEST(FormColorTest, NamesAndNumbersReadAndWritten) {
    // What a form may say, the colour it stands for, and how it is written back.
    struct Case {
        const char* stored;
        TColor color;
        const char* written;
    };
    // Numbers hold blue, green and red from the high byte down, so $00FFFF is red plus green, that
    // is yellow, even without its leading zeros. A number that has a name is written back by name,
    // as $80000005 is. One without a name stays a number padded to eight digits, as $00464646 and
    // the system colour index 0x63 do.
    const Case cases[] = {
        {"clWindow", clWindow, "clWindow"},
        {"$80000005", clWindow, "clWindow"},
        {"$00464646", rgbColor(70, 70, 70), "$00464646"},
        {"clMoneyGreen", clMoneyGreen, "clMoneyGreen"},
        {"$00FFFF", clYellow, "clYellow"},
        {"clNone", clNone, "clNone"},
        {"$80000063", TColor(vcl::systemColor(0x63)), "$80000063"},
    };
    for (const Case& c : cases) {
        test::TTestForm form;
        readFormText(&form,
                     QStringLiteral("object F: TTestForm\n  object P: TPanel\n    Color = %1\n  end\nend\n")
                         .arg(QLatin1String(c.stored)),
                     QStringLiteral("test.dfm"));
        auto* panel = formChild<TPanel>(&form, QStringLiteral("P"));
        EXPECT_EQ(panel->GetColor(), c.color) << c.stored;
        // The indentation and the line end are part of the search, so a longer value that merely
        // begins with the expected one does not match.
        const QString line = QStringLiteral("    Color = %1\n").arg(QLatin1String(c.written));
        EXPECT_TRUE(writeForm(&form).contains(line)) << c.stored;
    }
}

TEST(FormWriterTest, StoresWhatDiffersFromTheDefaults) {
    // The reader creates objects from the class name in the text, so TGauge has to be known before
    // the expected text is read back below.
    registerFormClass<TGauge>();
    test::TTestForm form;
    form.setObjectName(QStringLiteral("F"));
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    form.GetFont()->SetName(QStringLiteral("굴림"));
    form.GetFont()->SetHeight(-12);
    auto* plain = new TGauge(&form);
    plain->setObjectName(QStringLiteral("G1"));
    // Level, colour and note still have their defaults and the font is the form's, so the bounds
    // are all that is written for this gauge.
    plain->SetBounds(1, 2, 30, 40);
    auto* changed = new TGauge(&form);
    changed->setObjectName(QStringLiteral("G2"));
    // These bounds are already those of a bottom-aligned control 80 high in a form 200 by 100,
    // since 100 - 80 = 20, so setting alBottom below does not move it.
    changed->SetBounds(0, 20, 200, 80);
    // Zero differs from the declared default of 50 and must be written; leaving out zeros would
    // bring the gauge back at 50.
    changed->SetLevel(0);
    changed->SetColor(TColor(0x123456));
    changed->SetNote(QStringLiteral("a'b"));
    // Changed from its initial true, yet absent from the expected text because IsStoredDefault
    // answers for it.
    changed->SetScratch(false);
    changed->SetEnabled(false);
    changed->SetAlign(TControl::alBottom);
    // Changing the style alone gives the gauge a font of its own: ParentFont turns False, and the
    // height and name taken over from the form are written along with the style.
    changed->GetFont()->SetStyle(TFontStyles(fsBold) | fsUnderline);
    // A control without a name gets no object block, so its level of 7 shows up nowhere in the
    // expected text.
    auto* unnamed = new TGauge(&form);
    unnamed->SetLevel(7);
    // The shape's parent is the second gauge, so its block is nested there, after the gauge's own
    // properties.
    auto* shape = new TShape(changed);
    shape->setObjectName(QStringLiteral("S"));
    shape->SetBounds(0, 0, 10, 10);
    shape->GetPen()->SetWidth(3);
    // Black is what the pen has by default, so only Pen.Width is expected.
    shape->GetPen()->SetColor(clBlack);

    const QString expected = QStringLiteral(
        "object F: TTestForm\n"
        "  ClientHeight = 100\n"
        "  ClientWidth = 200\n"
        "  Font.Charset = DEFAULT_CHARSET\n"
        "  Font.Color = clWindowText\n"
        "  Font.Height = -12\n"
        "  Font.Name = '굴림'\n"
        "  Font.Style = []\n"
        "  object G1: TGauge\n"
        "    Left = 1\n"
        "    Top = 2\n"
        "    Width = 30\n"
        "    Height = 40\n"
        "  end\n"
        "  object G2: TGauge\n"
        "    Left = 0\n"
        "    Top = 20\n"
        "    Width = 200\n"
        "    Height = 80\n"
        "    Align = alBottom\n"
        "    Enabled = False\n"
        "    Font.Charset = DEFAULT_CHARSET\n"
        "    Font.Color = clWindowText\n"
        "    Font.Height = -12\n"
        "    Font.Name = '굴림'\n"
        "    Font.Style = [fsBold, fsUnderline]\n"
        "    ParentFont = False\n"
        "    Level = 0\n"
        "    Color = $00123456\n"
        "    Note = 'a''b'\n"
        "    object S: TShape\n"
        "      Left = 0\n"
        "      Top = 0\n"
        "      Width = 10\n"
        "      Height = 10\n"
        "      Pen.Width = 3\n"
        "    end\n"
        "  end\n"
        "end\n");
    EXPECT_EQ(writeForm(&form).toStdString(), expected.toStdString());
    test::TTestForm again;
    readFormText(&again, expected, QStringLiteral("expected"));
    EXPECT_EQ(writeForm(&again).toStdString(), expected.toStdString());
}

TEST(FormWriterTest, KoreanAndOtherTextsReadBackExactly) {
    const QString caption = QStringLiteral("마크가 인식되면 '동영상'이나 그림으로 변합니다.\n두 번째 줄\t탭 ");
    // The items include an empty one, a lone quote and one with a line break inside, which must
    // come back as one item and not as two.
    const QStringList items{QStringLiteral("동영상"), QString(), QStringLiteral("'"), QStringLiteral("a\r\nb"),
                            QStringLiteral("캠에 비추면 마크가 있는 곳에 동영상이나 지정한 그림이 나타납니다.")};
    test::TTestForm form;
    form.setObjectName(QStringLiteral("F"));
    form.SetCaption(QStringLiteral("도움말"));
    auto* label = new TLabel(&form);
    label->setObjectName(QStringLiteral("Label1"));
    label->SetCaption(caption);
    auto* combo = new TComboBox(&form);
    combo->setObjectName(QStringLiteral("Combo"));
    combo->GetItems()->SetStrings(items);
    // This is the last of five items, so losing one on the way would leave the index past the end.
    combo->SetItemIndex(4);
    auto* edit = new TEdit(&form);
    edit->setObjectName(QStringLiteral("Edit1"));
    // The text itself looks like form syntax. It has to be quoted, with both of its quotes
    // doubled, and must not come back as a line feed.
    edit->SetText(QStringLiteral("#10 ''"));

    const QString written = writeForm(&form);
    EXPECT_TRUE(written.contains(QStringLiteral("Caption = '도움말'"))) << written.toStdString();
    // The empty item keeps its own line as a pair of quotes, and the lone quote becomes four: two
    // around it and two for itself.
    EXPECT_TRUE(written.contains(QStringLiteral("    Items.Strings = (\n      '동영상'\n      ''\n      ''''\n")))
        << written.toStdString();

    test::TTestForm again;
    readFormText(&again, written, QStringLiteral("written"));
    EXPECT_EQ(again.GetCaption(), QStringLiteral("도움말"));
    EXPECT_EQ(formChild<TLabel>(&again, QStringLiteral("Label1"))->GetCaption(), caption);
    EXPECT_EQ(formChild<TComboBox>(&again, QStringLiteral("Combo"))->GetItems()->GetStrings(), items);
    EXPECT_EQ(formChild<TComboBox>(&again, QStringLiteral("Combo"))->GetItemIndex(), 4);
    EXPECT_EQ(formChild<TEdit>(&again, QStringLiteral("Edit1"))->GetText(), QStringLiteral("#10 ''"));
    EXPECT_EQ(writeForm(&again), written);
}

TEST(FormWriterTest, EventsAndRuntimePictures) {
    registerFormClass<TGauge>();
    test::TTestForm form;
    readFormText(&form,
                 QStringLiteral("object F: TTestForm\n"
                                "  object G: TGauge\n"
                                "    OnFull = ButtonClick\n"
                                "  end\n"
                                "  object I: TImage\n"
                                "    Picture = 'pictures/button_on.bmp'\n"
                                "  end\n"
                                "end\n"),
                 QStringLiteral("test.dfm"));
    auto* image = formChild<TImage>(&form, QStringLiteral("I"));
    // The size shows that the file was really loaded, not just its name kept.
    EXPECT_EQ(image->GetPicture()->Width(), 34);
    EXPECT_EQ(image->GetPicture()->Height(), 23);
    const QString written = writeForm(&form);
    // The event is written back as the handler's name, and the picture below as the path it was
    // read from.
    EXPECT_TRUE(written.contains(QStringLiteral("    OnFull = ButtonClick\n"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("    Picture = 'pictures/button_on.bmp'\n"))) << written.toStdString();

    // A picture drawn on at run time is not the file any more, and is not stored.
    image->Canvas().FillRect(QRect(0, 0, 5, 5));
    EXPECT_FALSE(writeForm(&form).contains(QStringLiteral("Picture")));
}

}  // namespace
}  // namespace camar

#include "form_writer_test.moc"
