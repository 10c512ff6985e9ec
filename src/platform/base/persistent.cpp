/*
 * An assignment goes first to the target's Assign and from there to the source's AssignTo; if
 * neither is overridden, the error is raised on the target, so that its message names both
 * classes.
 */
#include "platform/base/persistent.h"

#include "platform/base/errors.h"
#include "platform/forms/declared_default.h"

#include <QMetaObject>

namespace camar {

QString shortClassName(const QObject* object) {
    if (object == nullptr) {
        return QStringLiteral("nil");
    }
    const QString name = QString::fromLatin1(object->metaObject()->className());
    // Without a colon lastIndexOf gives -1 and the whole name stays; "camar::TBitmap" becomes
    // "TBitmap".
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

void TPersistent::Assign(const TPersistent* source) {
    if (source == nullptr) {
        // This throws, so the null source is not dereferenced below.
        AssignError(source);
    }
    source->AssignTo(this);
}

bool TPersistent::IsStoredDefault(const QString& property) const {
    return holdsDeclaredDefault(*this, property).value_or(false);
}

void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(shortClassName(source), shortClassName(this)));
}

}  // namespace camar
