#pragma once

// The stored defaults a class declares next to its properties:
//   Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
//   Q_CLASSINFO("Default:Spacing", "4")
// the value in the text a form writes for it. A declaration holds for the class and its
// descendants; a descendant's own declaration of the same name takes precedence.

#include <QMetaProperty>
#include <QObject>
#include <QString>

#include <optional>

namespace camar {

// Whether `property` of `object` holds the stored default the class declares for it, compared
// as the text a form writes; nothing when the class declares none. Throws std::exception for a
// declaration the property cannot read (a bad text, an unknown identifier).
std::optional<bool> holdsDeclaredDefault(const QObject& object, const QMetaProperty& property);

// The same for the property named `property`; nothing also when the class publishes none of
// that name.
std::optional<bool> holdsDeclaredDefault(const QObject& object, const QString& property);

}  // namespace camar
