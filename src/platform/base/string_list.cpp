/*
 * Holds lines of text and reports changes by passing the list itself to OnChange. Put, Clear and
 * SetStrings compare first and stay silent when nothing differs, while Add and a successful Assign
 * notify each time. SetText ends in SetStrings, so replacing a whole text notifies at most once.
 */
#include "platform/base/string_list.h"

#include "platform/base/field_change.h"

#include <QRegularExpression>

namespace camar {

const QRegularExpression& lineBreak() {
    // CR LF stands first so that the pair counts as one break; after a lone CR it would yield an
    // extra empty line.
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    return kLineBreak;
}

void TStringList::checkIndex(int index) const {
    if (index < 0 || index >= Count()) {
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }
}

QString TStringList::Get(int index) const {
    checkIndex(index);
    return FLines[index];
}

void TStringList::Put(int index, const QString& value) {
    checkIndex(index);
    if (FLines[index] != value) {
        FLines[index] = value;
        changed();
    }
}

void TStringList::Add(const QString& value) {
    FLines.append(value);
    changed();
}

void TStringList::Clear() {
    if (!FLines.isEmpty()) {
        FLines.clear();
        changed();
    }
}

void TStringList::SetStrings(const QStringList& lines) {
    if (lines != FLines) {
        FLines = lines;
        changed();
    }
}

QString TStringList::Text() const {
    QString text;
    for (const QString& line : FLines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

void TStringList::SetText(const QString& text) {
    // split gives at least one piece, even for an empty text, so last() is valid. "a\n\n" gives
    // "a" and two empty pieces; one is removed and the blank line stays.
    QStringList lines = text.split(lineBreak());
    // The piece after a final break (or the whole of an empty text) is no line of its own.
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    SetStrings(lines);
}

void TStringList::Assign(const TPersistent* source) {
    const auto* list = qobject_cast<const TStringList*>(source);
    if (list == nullptr) {
        // The source may still know how to copy itself into a list; otherwise this throws.
        TPersistent::Assign(source);
        return;
    }
    FLines = list->FLines;
    changed();
}

bool TStringList::IsStoredDefault(const QString& property) const {
    return property == QLatin1String("Strings") && FLines.isEmpty();
}

void TStringList::changed() { notifyChange(OnChange, this); }

}  // namespace camar
