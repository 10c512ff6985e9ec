#pragma once

// Range checks for enumeration properties. QObject::setProperty turns any integer into an
// enumeration, so a setter that must hold a named value checks it and refuses the others,
// keeping its old value. Such enumerations have `int` as their fixed underlying type, so that
// an unnamed value can be held long enough to be refused.

#include <QMetaEnum>

namespace camar {

// Whether `value` is one of the named values of E, a Q_ENUM type.
template <class E>
bool isEnumValue(E value) {
    return QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)) != nullptr;
}

}  // namespace camar
