#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace camar {

// The text of a form description, before any class or property is looked up.
//
//   object FormMain: TFormMain          one object a block; nested objects are its children
//     Caption = 'CAM영상'               one entry a line: a dotted name, '=', a value
//     Font.Style = [fsBold, fsItalic]   a set of identifiers, [] when empty
//     Items.Strings = (                 a list of strings, one a line or on one line
//       'a'
//       'b')
//     Color = clBtnFace                 an identifier: enumeration value, colour, True, False
//     Left = -12                        an integer, decimal or hexadecimal ($00464646)
//     object Button1: TButton
//       ...
//     end
//   end
//
// A string is one or more parts written together: quoted text, where a quote is doubled
// ('it''s'), and #N for the character of code point N ('line 1'#10'line 2'). The file is UTF-8;
// any character but the control characters may stand inside quotes as it is.
// An object's entries come before its children. Names and keywords are case-sensitive.

struct FormValue {
    enum class Kind { String, Integer, Identifier, Set, List };
    Kind kind = Kind::Integer;
    QString text;       // String: the string; Identifier: the identifier
    qint64 number = 0;  // Integer
    QStringList items;  // Set: identifiers; List: strings
};

struct FormEntry {
    QString name;  // "Caption", "Font.Color"
    FormValue value;
    int line = 0;
};

struct FormObject {
    QString name;
    QString className;
    int line = 0;
    std::vector<FormEntry> entries;
    std::vector<FormObject> children;
};

// How deep objects may nest in a form description: the window is depth 0, its controls 1, the
// controls on a panel 2. Real forms use a handful of levels; the limit keeps a hostile file
// from exhausting the stack of the reader and of the widget tree it builds.
constexpr int kMaxFormNesting = 32;

// Parses a whole form description; `form` names it in errors. Throws FormError.
FormObject parseForm(const QString& text, const QString& form);

// Parses one value as it stands after '=' (used for the defaults classes declare). Throws
// FormError naming `where`.
FormValue parseFormValue(const QString& text, const QString& where);

// A string as a form stores it, quotes and #N codes included.
QString quoteFormString(const QString& s);

}  // namespace camar
