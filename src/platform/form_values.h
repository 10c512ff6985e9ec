#pragma once

#include "platform/form_syntax.h"

#include <QMetaProperty>
#include <QMetaType>
#include <QVariant>

#include <functional>

namespace camar {

// How values of one property type are stored in a form. Built in: bool (True, False), int,
// QString, QStringList (a list), enumerations (an identifier) and flag sets (a set) declared
// with Q_ENUM / Q_FLAG, FormColor (a colour name or an integer) and FormPicture (a quoted
// resource path).
struct FormValueType {
    // The property value a stored value stands for. Throws std::exception with the reason when
    // the stored value does not fit.
    std::function<QVariant(const FormValue&)> read;
    // The stored text of a property value, as it stands after '='.
    std::function<QString(const QVariant&)> write;
    // True for a value that a property without a declared default does not store (an empty
    // string, list or picture); a type without this stores every value.
    std::function<bool(const QVariant&)> isEmpty;
};

// Makes properties of `type` storable in forms; a later call for the same type replaces it.
void registerFormValueType(QMetaType type, FormValueType valueType);

// The value of `property` that `value` stands for. Throws std::exception with the reason.
QVariant readFormValue(const QMetaProperty& property, const FormValue& value);

// The stored text of `value`, a value of `property`. Throws std::exception for a type that
// forms cannot store.
QString writeFormValue(const QMetaProperty& property, const QVariant& value);

// True when `property` stores no value for `value` unless it declares a default.
bool isEmptyFormValue(const QMetaProperty& property, const QVariant& value);

}  // namespace camar
