/*
 * Feeds form texts to the form reader and checks either the exact error message or the objects
 * that result. A table of broken forms runs through one parameterised test, where a helper turns
 * the thrown FormError into a string to compare. The remaining tests cover files that cannot be
 * read, the order in which entries take effect, the nesting limit, very long names and the lookup
 * of a missing child. Reading fills a form that already exists, so each test builds its form first
 * and passes it in.
 */
#include "platform/test_form.h"

#include "platform/controls/standard_controls.h"
#include "platform/forms/form_error.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_syntax.h"

#include "support/qt_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <cctype>
#include <string>

namespace camar {
namespace {

struct Broken {
    const char* name;
    const char* text;     // the form
    const char* message;  // what the error says
};

// Each form breaks one rule; the message names the form, the line and the entry.
const Broken kBroken[] = {
    {"unknown class", "object F: TTestForm\n  object B: TWidget\n  end\nend\n",
     "test.dfm:2: object B: TWidget: unknown class TWidget"},
    {"unknown property", "object F: TTestForm\n  object P: TPanel\n    Colour = clRed\n  end\nend\n",
     "test.dfm:3: P.Colour: unknown property Colour of TPanel"},
    {"Qt's own property", "object F: TTestForm\n  object P: TPanel\n    geometry = 1\n  end\nend\n",
     "test.dfm:3: P.geometry: unknown property geometry of TPanel"},
    {"unknown owned property", "object F: TTestForm\n  object P: TPanel\n    Font.Colour = clRed\n  end\nend\n",
     "test.dfm:3: P.Font.Colour: unknown property Colour of TFont"},
    {"dots through a value", "object F: TTestForm\n  object P: TPanel\n    Left.Value = 1\n  end\nend\n",
     "test.dfm:3: P.Left.Value: TPanel has no object property Left"},
    {"owned object set as a value", "object F: TTestForm\n  object P: TPanel\n    Font = 1\n  end\nend\n",
     "test.dfm:3: P.Font: Font cannot be set"},
    {"unknown handler", "object F: TTestForm\n  object B: TButton\n    OnClick = Missing\n  end\nend\n",
     "test.dfm:3: B.OnClick: no handler Missing in TTestForm"},
    {"handler with other arguments", "object F: TTestForm\n  object B: TButton\n    OnClick = TakesInt\n  end\nend\n",
     "test.dfm:3: B.OnClick: handler TakesInt does not take the arguments of OnClick(QObject*)"},
    {"handler given as a string", "object F: TTestForm\n  object B: TButton\n    OnClick = 'ButtonClick'\n  end\nend\n",
     "test.dfm:3: B.OnClick: expected a handler's name"},
    {"bad Boolean", "object F: TTestForm\n  object P: TPanel\n    Visible = Yes\n  end\nend\n",
     "test.dfm:3: P.Visible: expected True or False"},
    {"string for an integer", "object F: TTestForm\n  object P: TPanel\n    Left = '10'\n  end\nend\n",
     "test.dfm:3: P.Left: expected an integer"},
    {"integer out of range", "object F: TTestForm\n  object P: TPanel\n    Left = 2147483648\n  end\nend\n",
     "test.dfm:3: P.Left: integer out of range"},
    {"unknown enumeration value", "object F: TTestForm\n  object P: TPanel\n    Align = alMiddle\n  end\nend\n",
     "test.dfm:3: P.Align: 'alMiddle' is not a value of TAlign"},
    {"unknown set member", "object F: TTestForm\n  Font.Style = [fsBold, fsHuge]\nend\n",
     "test.dfm:2: F.Font.Style: 'fsHuge' is not a value of TFontStyles"},
    {"identifier for a set", "object F: TTestForm\n  Font.Style = fsBold\nend\n",
     "test.dfm:2: F.Font.Style: expected a set [...]"},
    {"unknown colour", "object F: TTestForm\n  object P: TPanel\n    Color = clPink\n  end\nend\n",
     "test.dfm:3: P.Color: unknown colour 'clPink'"},
    {"negative colour", "object F: TTestForm\n  object P: TPanel\n    Color = -1\n  end\nend\n",
     "test.dfm:3: P.Color: colour out of range"},
    {"missing picture", "object F: TTestForm\n  object I: TImage\n    Picture = 'pictures/none.jpg'\n  end\nend\n",
     "test.dfm:3: I.Picture: cannot read picture 'pictures/none.jpg': File not found"},
    {"picture given as a number", "object F: TTestForm\n  object I: TImage\n    Picture = 1\n  end\nend\n",
     "test.dfm:3: I.Picture: expected a picture's resource path"},
    {"list for a string", "object F: TTestForm\n  Caption = ('a' 'b')\nend\n",
     "test.dfm:2: F.Caption: expected a string"},
    {"value the property does not take", "object F: TTestForm\n  object C: TComboBox\n    ItemIndex = 1\n  end\nend\n",
     "test.dfm:3: C.ItemIndex: value not taken: reads back as -1"},
    {"negative width", "object F: TTestForm\n  object P: TPanel\n    Width = -5\n  end\nend\n",
     "test.dfm:3: P.Width: value not taken: reads back as 0"},
    {"duplicate name", "object F: TTestForm\n  object B: TButton\n  end\n  object B: TPanel\n  end\nend\n",
     "test.dfm:4: object B: TPanel: the name B is taken"},
    {"control on a timer", "object F: TTestForm\n  object T: TTimer\n    object B: TButton\n    end\n  end\nend\n",
     "test.dfm:3: object B: TButton: a TButton cannot be placed on T"},
    {"form of another window", "object F: TFormHelp\nend\n",
     "test.dfm:1: object F: TFormHelp: the form describes a TFormHelp, the window is a TTestForm"},
    {"entry after a child", "object F: TTestForm\n  object P: TPanel\n  end\n  Caption = 'x'\nend\n",
     "test.dfm:4: F.Caption: entries must come before the child objects"},
    {"missing end", "object F: TTestForm\n  object P: TPanel\n  end\n", "test.dfm:4: object F: missing 'end'"},
    {"missing '='", "object F: TTestForm\n  Caption 'x'\nend\n", "test.dfm:2: F.Caption: expected '='"},
    {"missing value", "object F: TTestForm\n  Caption =\nend\n", "test.dfm:3: F.Caption: expected a value"},
    {"unterminated string", "object F: TTestForm\n  Caption = 'x\nend\n", "test.dfm:2: unterminated string"},
    {"surrogate character code", "object F: TTestForm\n  Caption = #55296\nend\n",
     "test.dfm:2: malformed character code"},
    {"malformed number", "object F: TTestForm\n  ClientWidth = 12ab\nend\n", "test.dfm:2: malformed number"},
    {"huge number", "object F: TTestForm\n  ClientWidth = 99999999999\nend\n", "test.dfm:2: number out of range"},
    {"stray character", "object F: TTestForm\n  Caption = 'x' ;\nend\n", "test.dfm:2: unexpected character ';'"},
    {"text after the end", "object F: TTestForm\nend\nobject G: TTestForm\nend\n", "test.dfm:3: text after the end"},
    {"not a form", "Caption = 'x'\n", "test.dfm:1: expected 'object'"},
    {"set without its bracket", "object F: TTestForm\n  Font.Style = [fsBold\nend\n",
     "test.dfm:3: F.Font.Style: expected ']'"},
};

// The message of the FormError `read` throws.
template <class Read>
std::string formError(Read read) {
    try {
        // Only FormError is caught. An exception of another type leaves the helper and fails the
        // test, so the reader cannot pass by throwing something else.
        read();
    } catch (const FormError& e) {
        // The text is copied into the returned string before the exception object goes away.
        return e.what();
    }
    // Returned when nothing was thrown. It matches none of the expected messages, so a form that
    // is wrongly accepted fails the comparison and the output says why.
    return "read without error";
}

// GoogleTest finds this function through the type's namespace and uses it to print the parameter.
// Without it a failure would show the raw bytes of the struct instead of the case's name.
void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.name; }

// Needs no state of its own: it only carries the table entry, and the test body makes a fresh form
// for each case.
class BrokenFormTest : public testing::TestWithParam<Broken> {};

// Compares the complete message, so a wrong line number or entry name fails as surely as a wrong
// reason. Some cases depend on the reader reading a property back after setting it: a width of -5
// comes back as 0, and ItemIndex = 1 on an empty list comes back as -1, and both are reported as
// not taken.
TEST_P(BrokenFormTest, FailsNamingFormLineAndEntry) {
    test::TTestForm form;
    EXPECT_EQ(formError([&] { readFormText(&form, QString::fromUtf8(GetParam().text), QStringLiteral("test.dfm")); }),
              GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Entries, BrokenFormTest, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<Broken>& param) {
                             // Test names may hold only letters, digits and underscores, and must
                             // be unique within the suite. Other characters become underscores, so
                             // "bad Boolean" turns into bad_Boolean; two names that differ only in
                             // punctuation would collide.
                             std::string name = param.param.name;
                             // The cast matters because std::isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(FormFileTest, MissingOrUndecodableFile) {
    QTemporaryDir dir;
    const QString notUtf8 = dir.filePath(QStringLiteral("latin1.dfm"));
    QFile file(notUtf8);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // In UTF-8 the byte C7 must be followed by one from 80 to BF. D1 is not in that range, so the
    // text cannot be decoded and the read fails before any entry is looked at.
    file.write("object F: TTestForm\n  Caption = '\xC7\xD1'\nend\n");
    // Closing writes out the buffered bytes, so the reader, which opens the file by its path, sees
    // the whole text.
    file.close();
    test::TTestForm form;
    EXPECT_EQ(formError([&] { readForm(&form, notUtf8); }), "latin1.dfm: not UTF-8 text");
    // Both messages give the file's name without its directory, which keeps them the same wherever
    // the temporary directory lies. The reason after "cannot open" is the system's own text.
    EXPECT_EQ(formError([&] { readForm(&form, dir.filePath(QStringLiteral("none.dfm"))); }),
              "none.dfm: cannot open: No such file or directory");
}

TEST(FormReaderTest, AppliesEntriesInFileOrder) {
    // The later of two entries for one property wins; ItemIndex after the items is taken.
    test::TTestForm form;
    readFormText(&form,
                 QStringLiteral("object F: TTestForm\n"
                                "  Caption = 'first'\n"
                                "  Caption = 'second'\n"
                                "  object C: TComboBox\n"
                                "    Items.Strings = ('a' 'b' 'c')\n"
                                "    ItemIndex = 2\n"
                                "    OnChange = ButtonClick\n"
                                "    OnChange = ButtonClick\n"
                                "  end\n"
                                "end\n"),
                 QStringLiteral("test.dfm"));
    // Both captions are valid entries, so the repeat is no error and the second simply replaces
    // the first.
    EXPECT_EQ(form.GetCaption(), QStringLiteral("second"));
    auto* combo = formChild<TComboBox>(&form, QStringLiteral("C"));
    // Index 2 is valid only because the three items were set by the entry before it. With the two
    // lines swapped the list would still be empty and the reader would refuse the value.
    EXPECT_EQ(combo->GetItemIndex(), 2);
    // Raises the signal by hand to count how often the form's handler runs.
    emit combo->OnChange(combo);
    EXPECT_EQ(form.clicks, 1);  // binding the same handler twice connects it once
}

// `depth` panels, each inside the one before, one object a line, on the test form.
QString nestedPanels(int depth) {
    QString text = QStringLiteral("object F: TTestForm\n");
    for (int i = 1; i <= depth; ++i) text += QStringLiteral("object P%1: TPanel\n").arg(i);
    text += QStringLiteral("end\n").repeated(depth + 1);
    return text;
}

TEST(FormReaderTest, NestingDeeperThanTheLimitFailsAtTheObjectTooDeep) {
    test::TTestForm form;
    // The limit counts the objects below the form, not the form itself, so exactly kMaxFormNesting
    // panels are still read. Looking up the innermost one shows that the reader got all the way
    // down.
    readFormText(&form, nestedPanels(kMaxFormNesting), QStringLiteral("test.dfm"));
    EXPECT_NE(formChild<TPanel>(&form, QStringLiteral("P%1").arg(kMaxFormNesting)), nullptr);

    // The first panel too deep is number kMaxFormNesting + 1, and the form's own line pushes it to
    // line kMaxFormNesting + 2.
    const std::string tooDeep = QStringLiteral("test.dfm:%1: object P%2: objects nested more than %3 deep")
                                    .arg(kMaxFormNesting + 2)
                                    .arg(kMaxFormNesting + 1)
                                    .arg(kMaxFormNesting)
                                    .toStdString();
    // One level too many and 10000 levels must give the same message, which shows that reading
    // stops at the first object over the limit however much follows.
    for (const int depth : {kMaxFormNesting + 1, 10000}) {
        // A new form for each depth keeps whatever a failed read left behind out of the next one,
        // where the same panel names come up again.
        test::TTestForm deep;
        EXPECT_EQ(formError([&] { readFormText(&deep, nestedPanels(depth), QStringLiteral("test.dfm")); }), tooDeep)
            << depth;
    }
}

TEST(FormReaderTest, AVeryLongDottedNameIsReadWholeAndRefused) {
    // Font is a real object property, but its font has no X, so the lookup fails at the second of
    // 200001 parts. The message must still repeat the full name, and reading so many parts must
    // not exhaust the stack.
    const QString name = QStringLiteral("Font") + QStringLiteral(".X").repeated(200000);
    test::TTestForm form;
    const std::string error = formError([&] {
        readFormText(&form, QStringLiteral("object F: TTestForm\n  %1 = 1\nend\n").arg(name),
                     QStringLiteral("test.dfm"));
    });
    EXPECT_EQ(error, QStringLiteral("test.dfm:2: F.%1: TFont has no object property X").arg(name).toStdString());
    // The name ends in a dot here, and the error is about the missing part and not about X. So the
    // whole name is read before its parts are looked up; the message shows it without the last
    // dot.
    EXPECT_EQ(formError([&] {
                  readFormText(&form, QStringLiteral("object F: TTestForm\n  Font.X. = 1\nend\n"),
                               QStringLiteral("test.dfm"));
              }),
              "test.dfm:2: F.Font.X: expected a name after '.'");
}

TEST(FormReaderTest, MissingChildNamesItself) {
    test::TTestForm form;
    // No form text is read in this test, so the object name that the message begins with has to be
    // set by hand.
    form.setObjectName(QStringLiteral("F"));
    try {
        formChild<TButton>(&form, QStringLiteral("Nowhere"));
        // Reached only if the lookup returns instead of throwing. Without this line a silent null
        // result would let the test pass.
        ADD_FAILURE() << "found a missing child";
    } catch (const std::runtime_error& e) {
        // The message gives the class with its namespace, and the class is part of the search:
        // formChild is asked for a TButton of that name.
        EXPECT_STREQ(e.what(), "F has no camar::TButton named Nowhere");
    }
}

}  // namespace
}  // namespace camar
