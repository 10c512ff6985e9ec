#pragma once

// A list of text lines that reports its changes, such as the lines a label shows. Forms store
// it as `Strings = ( 'line 1' 'line 2' )`.

#include "platform/base/errors.h"
#include "platform/base/persistent.h"

#include <QStringList>

class QRegularExpression;

namespace camar {

// A line index outside a string list.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

class TStringList : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QStringList Strings READ Strings WRITE SetStrings)

public:
    using TPersistent::TPersistent;

    int Count() const { return static_cast<int>(FLines.size()); }
    // Line `index`; an index outside the list raises EStringListError "List index out of bounds (n)".
    QString Get(int index) const;
    // Replaces line `index` (same error as Get); calls OnChange when the line differs.
    void Put(int index, const QString& value);
    void Add(const QString& value);
    void Clear();

    const QStringList& Strings() const { return FLines; }
    // Takes the lines as they are; calls OnChange when they differ.
    void SetStrings(const QStringList& lines);

    // Every line followed by a line break.
    QString Text() const;
    // Splits `text` into lines at "\r\n", "\r" and "\n"; a break at the very end starts no
    // new line, and an empty text gives no lines. Calls OnChange when the lines differ.
    void SetText(const QString& text);

    // From a TStringList: its lines, then OnChange once. Anything else, or none, raises the
    // assign error and changes nothing.
    void Assign(const TPersistent* source) override;
    // Strings is left out of a form when the list is empty.
    bool IsStoredDefault(const QString& property) const override;

    TNotifyEvent OnChange;

private:
    void checkIndex(int index) const;
    void changed();

    QStringList FLines;
};

// A line break in the texts of the class library: CR LF, a lone CR or a lone LF, as a string
// list splits its text and as drawn text breaks into lines.
const QRegularExpression& lineBreak();

}  // namespace camar
