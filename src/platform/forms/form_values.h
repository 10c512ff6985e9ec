#pragma once

#include "platform/forms/form_syntax.h"

#include <QMetaProperty>
#include <QMetaType>
#include <QVariant>

#include <functional>

namespace camar {

// How values of one property type are stored in a form. Built in: bool (True, False), int,
// QString, QStringList (a list), enumerations (an identifier) and flag sets (a set) declared
// with Q_ENUM / Q_FLAG, and TColor (an identifier such as clBtnFace, or $00BBGGRR). Pictures
// are references to resource files (form_picture.h); owned objects are dotted entries.
struct FormValueType {
    // The property value a stored value stands for. Throws std::exception with the reason when
    // the stored value does not fit.
    std::function<QVariant(const FormValue&)> read;
    // The stored text of a property value, as it stands after '='.
    std::function<QString(const QVariant&)> write;
    // True for a value that holds nothing (an empty string or list); a type without this
    // holds something in every value.
    std::function<bool(const QVariant&)> isEmpty;
};

// Makes properties of `type` storable in forms; a later call for the same type replaces it. A
// type registered here is read and written by these functions even when it is an enumeration.
void registerFormValueType(QMetaType type, FormValueType valueType);

// The value of `property` that `value` stands for. Throws std::exception with the reason.
QVariant readFormValue(const QMetaProperty& property, const FormValue& value);

// The stored text of `value`, a value of `property`. Throws std::exception for a type that
// forms cannot store.
QString writeFormValue(const QMetaProperty& property, const QVariant& value);

// True when `property` holds an owned object (a pointer to a QObject), such as a font.
bool holdsFormObject(const QMetaProperty& property);

// True when `property` of `object` holds no value: an empty string or list, a picture without
// a source (see form_picture.h). Enumerations, numbers and owned objects always hold one.
bool holdsNoFormValue(const QObject* object, const QMetaProperty& property);

}  // namespace camar
