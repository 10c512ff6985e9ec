/*
 * Compares a property's current value with the default its class declares as class info. Both
 * values pass through writeFormValue, so types without a usable equality can still be compared.
 */
#include "platform/forms/declared_default.h"

#include "platform/forms/form_registry.h"
#include "platform/forms/form_syntax.h"
#include "platform/forms/form_values.h"

#include <QMetaClassInfo>

namespace camar {

std::optional<bool> holdsDeclaredDefault(const QObject& object, const QMetaProperty& property) {
    const QMetaObject* meta = object.metaObject();
    const int index = meta->indexOfClassInfo(QByteArray("Default:").append(property.name()).constData());
    // An empty optional means "nothing declared", which callers can tell apart from false,
    // "declared but different".
    if (index < 0) {
        return std::nullopt;
    }
    const QString where = formClassName(*meta) + QStringLiteral(" default of ") + QLatin1String(property.name());
    const FormValue declared = parseFormValue(QString::fromUtf8(meta->classInfo(index).value()), where);
    return writeFormValue(property, property.read(&object)) ==
           writeFormValue(property, readFormValue(property, declared));
}

std::optional<bool> holdsDeclaredDefault(const QObject& object, const QString& property) {
    // Looks the name up in the object's runtime class, inherited properties included, then hands
    // over to the overload above.
    const int index = object.metaObject()->indexOfProperty(property.toLatin1().constData());
    if (index < 0) {
        return std::nullopt;
    }
    return holdsDeclaredDefault(object, object.metaObject()->property(index));
}

}  // namespace camar
